// The saved game record: its JSON form, older and unreadable saved texts, and where the live
// record comes from before and after the first save.
#include "core/GameManager.h"
#include "data/PlayerPrefData.h"
#include "spine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace game;

namespace {

// Follows the player's record from its JSON text through loading and saving to a restart of the
// game. GameManager::LoadData takes the record from the text under kSaveKey when it can be read,
// and otherwise points playerPrefData at the authored asset's own record. A text that cannot be
// read is moved to kUnreadableKey, with a line in the log, and SaveData then writes a normal save
// again. The fixture tests use a lone manager and call LoadData themselves; the last test boots
// the whole game twice on one data folder.
int LinesContaining(engine::Engine& eng, std::string_view sub) {
    const auto& lines = eng.log().Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(sub) != std::string::npos;
    }));
}

}  // namespace

TEST(SpineSavedRecord, WritesEveryMemberInOrderWithModesAsNumbers) {
    PlayerPrefData d;
    d.PlayerLevelsList = {{Modes::Story, 2, 5}, {Modes::Tank, 0, 5}};
    // The whole text is compared, so renaming, moving or adding a member fails here. LevelMode is
    // written as a number, Tank as 3, while modeSelection holds its numbers as strings.
    EXPECT_EQ(
        engine::ToJsonText(d),
        R"({"modeSelection":["1"],"firstTimeLoaded":1,"Music":true,"Sound":true,"Quality":0,)"
        R"("Coins":30,"Cash":30,"ShowLevel":1,"DayCount":1,"InventoryData":"","ShopData":"",)"
        R"("BagData":"","PlayerLevelsList":[{"LevelMode":1,"Level":2,"TotalLevels":5},)"
        R"({"LevelMode":3,"Level":0,"TotalLevels":5}],"PlayerPrefList":[],"OwnedItemsData":""})");
}

TEST(SpineSavedRecord, OlderTextKeepsTheDefaultsOfMembersItLacks) {
    PlayerPrefData d;
    // An unknown member and one of the wrong type do not make the read fail; it still returns true
    // and fills in the rest.
    ASSERT_TRUE(engine::FromJsonText(
        R"({"modeSelection":["1","3"],"Coins":7,"Music":false,"NotAField":1,"ShowLevel":"x"})", d));
    // The list in the text replaces the default one, which already holds "1", and is not appended
    // to it.
    EXPECT_EQ(d.modeSelection, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(d.Coins, 7);
    EXPECT_FALSE(d.Music);
    EXPECT_TRUE(d.Sound);
    EXPECT_EQ(d.ShowLevel, 1);  // wrong type: default kept
    EXPECT_EQ(d.DayCount, 1);
    EXPECT_TRUE(d.PlayerLevelsList.empty());
    EXPECT_EQ(d.OwnedItemsData, "");
}

TEST(SpineSavedRecord, FirstRunAssetHasFiveLevelsPerModeStoryFirst) {
    engine::Engine eng(spine_test::Config());
    auto asset = eng.resources().LoadAsset<PlayerPrefScriptibal>("PlayerPrefScriptibal");
    ASSERT_TRUE(asset);
    const auto& d = asset->playerPrefData;
    EXPECT_EQ(d.modeSelection, (std::vector<std::string>{"1"}));
    ASSERT_EQ(d.PlayerLevelsList.size(), 3u);
    const Modes modes[] = {Modes::Story, Modes::Sniper, Modes::Tank};
    for (size_t i = 0; i < 3; ++i) {
        // Modes are compared by position and not looked up, because the order of the list is part
        // of what is promised.
        EXPECT_EQ(d.PlayerLevelsList[i].LevelMode, modes[i]);
        EXPECT_EQ(d.PlayerLevelsList[i].Level, 0);
        EXPECT_EQ(d.PlayerLevelsList[i].TotalLevels, 5);
    }
}

// A game manager on its own, with an authored first-run record.
struct SpineRecord : ::testing::Test {
    engine::Engine eng{spine_test::Config()};
    std::shared_ptr<PlayerPrefScriptibal> asset = std::make_shared<PlayerPrefScriptibal>();
    // The object belongs to the world inside eng, so it is not deleted here and is valid only as
    // long as eng.
    GameManager* gm = nullptr;

    void SetUp() override {
        asset->playerPrefData.PlayerLevelsList = {{Modes::Story, 0, 5}};
        gm = &eng.world().CreateObject("GameManager").AddComponent<GameManager>();
        // The asset is assigned only after the component exists, so each test calls LoadData once
        // the asset is in place.
        gm->PlayerPrefDataObject = asset;
    }
    std::string Saved() { return eng.settings().GetString(GameManager::kSaveKey); }
};

TEST_F(SpineRecord, WithoutASaveTheAuthoredRecordItselfIsLiveUntilSaved) {
    gm->LoadData();
    // Addresses are compared, not values: the live record is the asset's own member, which is why
    // the next write shows up in both.
    ASSERT_EQ(gm->playerPrefData.get(), &asset->playerPrefData);
    gm->playerPrefData->Coins = 99;  // a change before the first save lands in the asset
    EXPECT_EQ(asset->playerPrefData.Coins, 99);
    EXPECT_FALSE(eng.settings().HasKey(GameManager::kSaveKey));

    gm->SaveData();
    std::string first = Saved();
    EXPECT_NE(first.find("\"Coins\":99"), std::string::npos);

    // From now on the saved text is the record; reloading and saving again changes nothing.
    gm->LoadData();
    // A separate object now, so changes to the live record no longer reach the asset.
    EXPECT_NE(gm->playerPrefData.get(), &asset->playerPrefData);
    gm->SaveData();
    EXPECT_EQ(Saved(), first);

    // An unsaved change is lost at the next reload.
    gm->playerPrefData->Coins = 1;
    gm->LoadData();
    EXPECT_EQ(gm->playerPrefData->Coins, 99);
}

TEST_F(SpineRecord, UnreadableSaveStartsFromTheFirstRunRecordAndKeepsTheText) {
    struct Case {
        const char* name;
        std::function<void(engine::SettingsStore&)> write;
        // The text expected under kUnreadableKey after the load.
        std::string kept;
    };
    const Case cases[] = {
        {"cut-off JSON", [](auto& s) { s.SetString("GameData", R"({"Coins":5,)"); },
         R"({"Coins":5,)"},
        {"not JSON", [](auto& s) { s.SetString("GameData", "garbage"); }, "garbage"},
        {"JSON but no object", [](auto& s) { s.SetString("GameData", "[1,2]"); }, "[1,2]"},
        {"empty text", [](auto& s) { s.SetString("GameData", ""); }, ""},
        {"a number, not a text", [](auto& s) { s.SetInt("GameData", 7); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A text already kept is never replaced, so the one from the previous case has to go
        // first. The log is cleared for the same reason: the count below must cover this case
        // alone.
        eng.settings().DeleteKey(GameManager::kUnreadableKey);
        eng.log().Clear();
        c.write(eng.settings());

        gm->LoadData();
        EXPECT_EQ(gm->playerPrefData.get(), &asset->playerPrefData);
        EXPECT_EQ(eng.settings().GetString(GameManager::kUnreadableKey, "<none>"), c.kept);
        // Removing the bad text from the save key is what keeps the next LoadData from reporting
        // it again.
        EXPECT_FALSE(eng.settings().HasKey(GameManager::kSaveKey));
        EXPECT_EQ(LinesContaining(eng, "could not be read"), 1);

        // Later reloads are quiet and the game saves normally again.
        gm->LoadData();
        gm->SaveData();
        gm->LoadData();
        EXPECT_EQ(LinesContaining(eng, "could not be read"), 1);
        // The single entry is the Story one from SetUp, which shows that the save was made from
        // the authored record and not from an empty one.
        EXPECT_EQ(gm->playerPrefData->PlayerLevelsList.size(), 1u);
        eng.settings().DeleteKey(GameManager::kSaveKey);
    }
}

TEST_F(SpineRecord, ALaterUnreadableSaveNeverReplacesTheKeptText) {
    eng.settings().SetString(GameManager::kSaveKey, "first bad");
    gm->LoadData();
    gm->SaveData();
    eng.settings().SetString(GameManager::kSaveKey, "second bad");
    gm->LoadData();
    // The older text wins: the second bad text is given up and the log says so.
    EXPECT_EQ(eng.settings().GetString(GameManager::kUnreadableKey), "first bad");
    EXPECT_EQ(gm->playerPrefData.get(), &asset->playerPrefData);
    EXPECT_TRUE(eng.log().Contains("An earlier unreadable text stays"));
}

TEST(SpineSavedRecordOnDisk, SurvivesARestartOfTheGameUnchanged) {
    auto dir = spine_test::PrivateDataDir("sm-spine-record-restart");
    // Clears what an earlier run may have left, since a failed ASSERT returns before the removal
    // at the end.
    std::filesystem::remove_all(dir);
    auto cfg = spine_test::Config();
    cfg.dataDir = dir;
    std::string before;
    {
        // The inner scope ends this engine before the second one opens the same folder, so the two
        // never share it.
        engine::Engine eng(cfg);
        game::Boot(eng);
        spine_test::Advance(eng, 0.5f);
        auto gm = GameManager::instance;
        ASSERT_TRUE(gm);
        // at() throws on an empty list, where an index would be undefined behaviour.
        gm->playerPrefData->PlayerLevelsList.at(0).Level = 3;
        gm->playerPrefData->modeSelection.push_back("2");
        gm->SaveData();
        before = eng.settings().GetString(GameManager::kSaveKey);
        eng.Shutdown();
    }
    {
        engine::Engine eng(cfg);
        game::Boot(eng);
        spine_test::Advance(eng, 1.f);
        // The second game has already run for a second, so this also shows that starting up does
        // not rewrite the save with anything different.
        EXPECT_EQ(eng.settings().GetString(GameManager::kSaveKey), before);
        ASSERT_TRUE(GameManager::instance);
        EXPECT_EQ(GameManager::instance->playerPrefData->PlayerLevelsList.at(0).Level, 3);
        eng.Shutdown();
    }
    std::filesystem::remove_all(dir);
}
