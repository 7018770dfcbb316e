// One owner of the saved record: writers from every corner of the game (sound switches, mode
// unlocks, the wallet's owned items, the shop level, level completions) interleaved with reloads
// of the record, and none of their changes is lost.
#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/GamePlayManager.h"
#include "economy/EconomySystemManager.h"
#include "spine_fixture.h"
#include "ui/ModeSelection.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;

namespace {

struct RecordOwner : ::testing::Test, spine_test::BootedGame {
    GameManager& gm() { return *GameManager::instance; }
    EconomySystemManager& wallet() { return *EconomySystemManager::instance; }
    // The record as the store holds it: what the next run starts from.
    PlayerPrefData Saved() {
        PlayerPrefData d;
        EXPECT_TRUE(engine::FromJsonText(eng->settings().GetString(GameManager::kSaveKey), d));
        return d;
    }
    void Play(Modes mode, int level) { ASSERT_TRUE(spine_test::PlayLevel(*eng, mode, level)); }
    void NoModeUnlocks() {
        for (auto& e : wallet().Economy->ModeUnlockLevels) e.mode = Modes::MainMenu;
    }
    // Every change the steps below make, checked on one record.
    static void ExpectAllChanges(const PlayerPrefData& d, int storyLevel) {
        EXPECT_FALSE(d.Sound);
        EXPECT_FALSE(d.Music);
        EXPECT_NE(std::find(d.modeSelection.begin(), d.modeSelection.end(), "3"),
                  d.modeSelection.end());
        EXPECT_NE(d.OwnedItemsData.find("Fridge"), std::string::npos);
        EXPECT_EQ(d.ShowLevel, 2);
        EXPECT_EQ(d.DayCount, 2);
        ASSERT_NE(d.LevelsOf(Modes::Story), nullptr);
        EXPECT_EQ(d.LevelsOf(Modes::Story)->Level, storyLevel);
    }
};

}  // namespace

TEST_F(RecordOwner, InterleavedWritersAndReloadsLoseNoChange) {
    NoModeUnlocks();
    // Each writer runs with a reload of the record just before it, as a script's LoadData or
    // another manager waking may do.
    const std::vector<std::pair<const char*, std::function<void()>>> writers = {
        {"sound switch", [] { AudioManager::instance->SoundToggle(false); }},
        {"mode unlock", [] { ModeSelection::ModeUnlocked(3); }},
        {"owned item",
         [this] {
             ItemCost fridge;
             fridge.ID = "Fridge";
             fridge.Coin = 250;
             wallet().playerBoughtItems.StoreItem.push_back(fridge);
             wallet().EncodeInventoryToJson();
         }},
        {"shop level", [this] { wallet().ShopLevel(true); }},
        {"day count", [this] { wallet().DayCount(true); }},
        {"music switch", [] { AudioManager::instance->MusicToggle(false); }},
    };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        gm().LoadData();
        write();
    }
    ExpectAllChanges(gm().playerPrefData ? *gm().playerPrefData : PlayerPrefData{}, 0);
    ExpectAllChanges(Saved(), 0);

    // Into a store (every manager wakes and starts again) and a level completed there.
    Play(Modes::Story, 0);
    EventsManager::OnLevelCompleted.Invoke();
    ExpectAllChanges(*GameManager::Data(), 1);
    ExpectAllChanges(Saved(), 1);
    gm().LoadData();  // what the next run reads
    ExpectAllChanges(*GameManager::Data(), 1);
}

TEST_F(RecordOwner, ALevelCompletionKeepsWhatItsBatchListenersWrite) {
    NoModeUnlocks();
    Play(Modes::Story, 4);  // the batch's last level: completing it wraps to 0 and earns the badge
    // A listener of the batch reloads the record and writes to it before the level is recorded.
    GamePlayManager::instance->BatchUnlocked.AddListener([] {
        GameManager::instance->LoadData();
        AudioManager::instance->SoundToggle(false);
    });
    GamePlayManager::instance->OnLevelComplete();
    for (const PlayerPrefData& d : {*GameManager::Data(), Saved()}) {
        EXPECT_FALSE(d.Sound);
        EXPECT_EQ(d.LevelsOf(Modes::Story)->Level, 0);
    }
    GameManager::instance->LoadData();
    EXPECT_EQ(GameManager::Data()->LevelsOf(Modes::Story)->Level, 0);
    EXPECT_FALSE(GameManager::Data()->Sound);
}

TEST_F(RecordOwner, EditAppliesAndSavesInOneCallAndFailsWithoutAManager) {
    EXPECT_TRUE(GameManager::Edit([](PlayerPrefData& d) { d.Coins = 77; }));
    EXPECT_EQ(GameManager::Data()->Coins, 77);
    EXPECT_EQ(Saved().Coins, 77);

    eng->Shutdown();  // every manager gone
    EXPECT_EQ(GameManager::Data(), nullptr);
    EXPECT_FALSE(GameManager::Edit([](PlayerPrefData& d) { d.Coins = 1; }));
    EXPECT_EQ(Saved().Coins, 77);
}
