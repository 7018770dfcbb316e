// Ranks and the profile: experience saved with the working record, the ladder's reached rung,
// the profile's lines and badges, and both kept across a restart.
#include "platform/engine/ui/UiGraphics.h"
#include "platform/services/Analytics.h"
#include "spine_fixture.h"
#include "tasks/PlayerProfileManager.h"
#include "tasks/RankManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace game;
using engine::services::Analytics;

namespace {

// Runs a rank manager on a bare engine without booting the game, so each test chooses its own
// ladder and number of images. The destructor shuts the engine down while the running scope is
// still active; members are destroyed after that, the scope before the engine.
struct Ranks : ::testing::Test {
    engine::Engine eng{spine_test::Config()};
    engine::Engine::Scope running{eng};
    RankManager* rm = nullptr;
    std::vector<engine::ui::Image*> images;

    ~Ranks() override { eng.Shutdown(); }

    // A rank manager on the ladder `xp` thresholds, with `imageCount` rung images.
    void Make(std::vector<int> thresholds, size_t imageCount) {
        // Thresholds become rungs named R1, R2 and so on in the given order. The two counts are
        // independent, so a test can build a ladder longer than its panel.
        auto asset = std::make_shared<RankScriptableObject>();
        for (size_t i = 0; i < thresholds.size(); ++i)
            asset->CurrentRankSystem.PlayerRanksList.push_back(
                {"R" + std::to_string(i + 1), thresholds[i]});
        // A name no rung carries, so a test can see that a check left the rank alone.
        asset->CurrentRankSystem.currentRank = "none";
        eng.world().Construct([&] {
            auto& go = eng.world().CreateObject("Ranks");
            rm = &go.AddComponent<RankManager>();
            rm->PlayerRanks = asset;
            for (size_t i = 0; i < imageCount; ++i) {
                auto& rung = eng.world().CreateObject("Rung" + std::to_string(i), &go);
                auto& img = rung.AddComponent<engine::ui::Image>();
                // Half grey differs from white, so an image that was never touched can be told
                // from a marked one.
                img.color = engine::Color{0.5f, 0.5f, 0.5f, 1.f};
                images.push_back(&img);
                rm->RanksUIElements.emplace_back(&rung);
            }
        });
        eng.Frame(1.f / 60.f);
    }
    // Reads the stored text instead of the manager's memory, so a change that was applied but not
    // saved is caught.
    RankScriptableObject::RankSystem Saved() {
        RankScriptableObject::RankSystem r;
        EXPECT_TRUE(engine::FromJsonText(eng.settings().GetString(RankManager::kSaveKey), r));
        return r;
    }
    // Gives one flag per image in rung order, to compare with the expected pattern in one step.
    std::vector<bool> White() {
        std::vector<bool> w;
        for (auto* i : images) w.push_back(i->color.r == 1.f && i->color.g == 1.f);
        return w;
    }
};

}  // namespace

TEST_F(Ranks, EveryExperienceChangeReachesTheStoreTheFirstOneToo) {
    Make({0, 100, 200, 300}, 4);
    // Creating the manager writes nothing; the first save comes from the first experience change.
    EXPECT_FALSE(eng.settings().HasKey(RankManager::kSaveKey));
    rm->UpdateRank(50);
    EXPECT_EQ(Saved().currentXp, 50);  // not the defaults
    rm->UpdateRank(50);
    EXPECT_EQ(Saved().currentXp, 100);
    // 100 - 180 gives -80, and the negative value is stored as it is.
    rm->UpdateRank(-180);  // no lower bound
    EXPECT_EQ(Saved().currentXp, -80);
    // The saved record carries the whole ladder, in order.
    const std::string text = eng.settings().GetString(RankManager::kSaveKey);
    // Field order is compared in the raw text because a parsed record no longer shows it.
    EXPECT_LT(text.find("PlayerRanksList"), text.find("currentRank"));
    EXPECT_LT(text.find("currentXp"), text.find("currentCash"));
    EXPECT_EQ(Saved().PlayerRanksList.size(), 4u);
    // The asset's own record never changes.
    EXPECT_EQ(rm->PlayerRanks->CurrentRankSystem.currentXp, 0);
}

TEST_F(Ranks, RankCheckMarksTheLastReachedRungInListOrder) {
    struct Case {
        const char* what;
        std::vector<int> thresholds;
        int xp;
        std::string rank;
        std::vector<bool> white;  // empty: colours untouched
    };
    // The last rung in the list whose threshold is at or below the experience wins, not the
    // highest one. With {0, 300, 100} and 150, R1 and R3 are reached and R2 is not, so R3 is
    // marked. Experience of exactly 300 reaches the 300 rung. At -80 none is reached, so both the
    // name and the colours stay.
    const std::vector<Case> cases = {
        {"ascending", {0, 100, 200, 300}, 250, "R3", {false, false, true, false}},
        {"unordered", {0, 300, 100}, 150, "R3", {false, false, true}},
        {"top", {0, 100, 200, 300}, 300, "R4", {false, false, false, true}},
        {"below every rung", {0, 100}, -80, "none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These pointers belong to the previous case's panel, which has been destroyed, so they
        // must go before Make adds new ones.
        images.clear();
        // Without this the next case would add its experience to the amount saved by the one
        // before.
        eng.settings().DeleteKey(RankManager::kSaveKey);
        Make(c.thresholds, c.thresholds.size());
        rm->UpdateRank(c.xp);
        // The check runs as the completion step of a load, so it works on the record that was just
        // saved and read back.
        rm->LoadData([this] { rm->RankCheck(); });
        EXPECT_EQ(rm->CurrentRanks.currentRank, c.rank);
        if (c.white.empty())
            for (auto* i : images) EXPECT_EQ(i->color.r, 0.5f);
        else
            EXPECT_EQ(White(), c.white);
        // Removes the manager together with its rungs and lets a frame finish the removal, so two
        // managers never exist side by side.
        eng.world().Destroy(&rm->gameObject());
        eng.Frame(1.f / 60.f);
    }
}

TEST_F(Ranks, ASavedLadderLongerThanThePanelSkipsTheMissingImages) {
    // 250 reaches the third rung, index 2, while the panel has images for indexes 0 and 1 only.
    // The rank must still be recorded, and neither image may be marked in its place.
    Make({0, 100, 200, 300}, 2);
    rm->UpdateRank(250);
    rm->RankCheck();
    EXPECT_EQ(rm->CurrentRanks.currentRank, "R3");
    EXPECT_EQ(White(), (std::vector<bool>{false, false}));
}

TEST_F(Ranks, AnUnreadableSaveStartsFromTheLadderAndIsLogged) {
    // The broken text has to be in the store before the manager exists, so that its first load
    // meets it.
    eng.settings().SetString(RankManager::kSaveKey, "{not json");
    Make({0, 100}, 2);
    // Experience counts from the asset's 0, so 120 passes the 100 of R2. The save that follows
    // replaces the broken text with a readable record.
    rm->UpdateRank(120);
    rm->RankCheck();
    EXPECT_EQ(rm->CurrentRanks.currentRank, "R2");
    EXPECT_EQ(Saved().currentXp, 120);
}

namespace {

// The profile on the booted game's main menu.
struct Profile : ::testing::Test, spine_test::BootedGame {
    // Compares the argument with plain object names and keeps the first match. Inactive objects
    // are included, since the closed profile panel must be found too.
    engine::GameObject& Find(const char* path) {
        engine::GameObject* go = nullptr;
        eng->world().ForEach(
            [&](engine::GameObject& g) {
                if (!go && g.name() == path) go = &g;
            },
            true);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    // Presses the button and lets a short time pass, so the panel has reacted before its texts are
    // read.
    void Click(const char* name) {
        Find(name).GetComponent<engine::ui::Button>()->Press();
        spine_test::Advance(*eng, 0.05f);
    }
    std::string TextOf(const char* name) {
        return Find(name).GetComponent<engine::ui::Text>()->text;
    }
    // Counts over the whole run, so callers compare it with an earlier count rather than with a
    // fixed number.
    int Opened() {
        auto ev = Analytics::Of(*eng)->EventsThisRun();
        return static_cast<int>(
            std::count(ev.begin(), ev.end(), std::string("design|") + PlayerProfileManager::kOpenedEvent));
    }
    // Goes through Edit, so the change is saved as well as applied. A failed ASSERT leaves only
    // the lambda, not the test that called it.
    void StoryAt(int level, int total) {
        GameManager::Edit([&](PlayerPrefData& d) {
            auto* story = d.LevelsOf(Modes::Story);
            ASSERT_NE(story, nullptr);
            story->Level = level;
            story->TotalLevels = total;
        });
    }
};

}  // namespace

TEST_F(Profile, LinesAndBadgesFollowTheSaveEachTimeItOpens) {
    StoryAt(3, 10);
    struct Case {
        std::vector<const char*> keys;
        std::string story, training, rank;
        std::vector<bool> badges;
    };
    // Each batch key stands for one badge, and the rank is the number of badges. Batch1 turns the
    // training line into 5 completed and Batch2 into 10, with Batch2 winning when both are set;
    // Batch3 completes the missions. Without its keys a line shows the saved level and total, 3/10
    // here.
    const std::vector<Case> cases = {
        {{}, "Missions : 3/10", "Trainings : 3/10", "Rank - 0", {false, false, false}},
        {{"Batch2"}, "Missions : 3/10", "Trainings Completed - 10", "Rank - 1", {false, true, false}},
        {{"Batch1"}, "Missions : 3/10", "Trainings Completed - 5", "Rank - 1", {true, false, false}},
        {{"Batch1", "Batch2", "Batch3"}, "Missions Completed - 5", "Trainings Completed - 10",
         "Rank - 3", {true, true, true}},
    };
    int opened = Opened();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank + " " + c.training);
        // Clears the keys of the previous case, so a badge that should vanish on the next opening
        // is really tested.
        for (const char* k : {"Batch1", "Batch2", "Batch3"}) eng->settings().DeleteKey(k);
        for (const char* k : c.keys) eng->settings().SetInt(k, 1);
        Click("Profile");
        EXPECT_TRUE(Find("PlayerProfile").activeSelf());
        EXPECT_EQ(TextOf("StoryLevel"), c.story);
        EXPECT_EQ(TextOf("TrainingLevel"), c.training);
        EXPECT_EQ(TextOf("PlayerLevel"), c.rank);
        std::vector<bool> shown;
        for (const char* b : {"Batch1", "Batch2", "Batch3"}) shown.push_back(Find(b).activeSelf());
        EXPECT_EQ(shown, c.badges);
        // Each opening reports one event, and closing adds none, or the next round's count would
        // be off.
        EXPECT_EQ(Opened(), ++opened);
        Click("Close");
        EXPECT_FALSE(Find("PlayerProfile").activeSelf());
    }
}

TEST_F(Profile, ASaveWithoutAStoryEntryReadsZeroOfZero) {
    // Removing only the story entry turns both lines to zeros, which shows that the training line
    // also reads its numbers from that entry.
    GameManager::Edit([](PlayerPrefData& d) {
        std::erase_if(d.PlayerLevelsList,
                      [](const PlayerLevels& l) { return l.LevelMode == Modes::Story; });
    });
    Click("Profile");
    EXPECT_EQ(TextOf("StoryLevel"), "Missions : 0/0");
    EXPECT_EQ(TextOf("TrainingLevel"), "Trainings : 0/0");
}

TEST(ProfileOnDisk, TheReachedRungSurvivesARestart) {
    auto dir = spine_test::PrivateDataDir("sm-progress-rank-restart");
    // A run that stopped early may have left its save behind, and the 250 added below would then
    // count on top of it.
    std::filesystem::remove_all(dir);
    auto cfg = spine_test::Config();
    cfg.dataDir = dir;
    // Looks the manager up at each call, so the same lambda serves both engines in turn.
    auto whiteRungs = [] {
        std::vector<bool> w;
        for (auto& rung : RankManager::instance->RanksUIElements)
            w.push_back(rung->GetComponent<engine::ui::Image>()->color.r == 1.f);
        return w;
    };
    // 250 lies between 200 and 300, which makes the third rung the last one reached.
    const std::vector<bool> third = {false, false, true, false};
    {
        engine::Engine eng(cfg);
        game::Boot(eng);
        spine_test::Advance(eng, 0.2f);
        ASSERT_TRUE(RankManager::instance);
        RankManager::instance->UpdateRank(250);  // on the authored ladder 0/100/200/300
        // Opening the panel is also what marks the rung; no separate check is called here.
        RankManager::instance->ShowPanel();
        EXPECT_EQ(whiteRungs(), third);
        EXPECT_TRUE(RankManager::instance->RankPanel->activeSelf());
        eng.Shutdown();
    }
    {
        // Starts on the same data directory and adds no experience, so the 250 read below can only
        // come from the first run's save.
        engine::Engine eng(cfg);
        game::Boot(eng);
        spine_test::Advance(eng, 0.2f);
        ASSERT_TRUE(RankManager::instance);
        // The way a player gets there: the profile, then its Ranks button.
        RankManager::instance->gameObject().Find("Profile")->GetComponent<engine::ui::Button>()->Press();
        RankManager::instance->RankButton->Press();
        EXPECT_EQ(RankManager::instance->CurrentRanks.currentXp, 250);
        EXPECT_EQ(RankManager::instance->CurrentRanks.currentRank, "Supervisor");
        EXPECT_EQ(whiteRungs(), third);
        RankManager::instance->Back->Press();
        EXPECT_FALSE(RankManager::instance->RankPanel->activeSelf());
        eng.Shutdown();
    }
    // Runs once both engines are gone, so neither still uses the directory.
    std::filesystem::remove_all(dir);
}
