// Scene flow and level outcome on the booted game: loading behind the loading screen, one load
// at a time, the level template of the level being played, completion with its batch wrap and
// mode unlocks, failure, and the run-wide managers staying single across scene loads.
#include "checkout/Cashier.h"
#include "core/GameManager.h"
#include "core/GamePlayManager.h"
#include "core/LevelManager.h"
#include "economy/EconomySystemManager.h"
#include "spine_fixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;
using spine_test::Advance;

namespace {

// Each test gets its own fixture object, so the BootedGame base boots a new game into the main
// menu before the test body and shuts it down afterwards. The accessors read the static instances
// on every call instead of keeping pointers, and the tests move time on themselves through
// Advance.
struct SpineFlow : ::testing::Test, spine_test::BootedGame {
    GameManager& gm() { return *GameManager::instance; }
    UIManager& ui() { return *UIManager::instance; }
    // The first entry of the type decides. A type without an entry, or an entry without an object,
    // counts as not shown, and so does a popup whose parent is hidden.
    bool Shown(Popups p) {
        for (auto& e : ui()._Popups)
            if (e.Type == p) return e.Popup && e.Popup->activeInHierarchy();
        return false;
    }
    bool Shown(Menus m) {
        for (auto& e : ui()._Menus)
            if (e.Type == m) return e.Menu && e.Menu->activeInHierarchy();
        return false;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int LogLines(std::string_view sub) {
        const auto& l = eng->log().Lines();
        return static_cast<int>(std::count_if(
            l.begin(), l.end(), [&](auto& x) { return x.find(sub) != std::string::npos; }));
    }
    // Plays `level` of `mode`: chooses them as the menus do and loads the mode's scene.
    void Play(Modes mode, int level) {
        // A failed ASSERT leaves only this helper, not the test that called it. PlayLevel itself
        // runs the 5.2 seconds that cover the loading screen.
        ASSERT_TRUE(spine_test::PlayLevel(*eng, mode, level))
            << "the scene of " << static_cast<int>(mode) << " is active";
    }
    // The live record in memory; tests that care about what was saved parse the stored text
    // instead.
    PlayerLevels& Progress(Modes mode) { return *gm().playerPrefData->LevelsOf(mode); }
    // The index is the level index reached after a completion, not the level just completed. at()
    // throws when the table has no such entry.
    void SetUnlockEntry(int index, Modes mode) {
        EconomySystemManager::instance->Economy->ModeUnlockLevels.at(static_cast<size_t>(index))
            .mode = mode;
    }
    // Modes::MainMenu stands for "unlocks nothing" here, so with every entry set to it a
    // completion goes straight to the level-complete popup.
    void ClearUnlockEntries() {
        for (auto& e : EconomySystemManager::instance->Economy->ModeUnlockLevels)
            e.mode = Modes::MainMenu;
    }
};

}  // namespace

TEST_F(SpineFlow, TwoQuickRequestsStartOneLoadBehindTheLoadingScreen) {
    gm().CurrentMode = Modes::Story;
    gm().LoadNextLevel();
    gm().LoadNextLevel();
    EXPECT_EQ(eng->audio().CountOneShots("Tap_Sound"), 2);  // the sound plays for each request
    EXPECT_TRUE(gm().isLoading);
    EXPECT_TRUE(ui().LoadingScreen->activeInHierarchy());
    EXPECT_EQ(gm().TempMode, Modes::Story);

    // 4.9 s is 294 frames, just short of the wait; the next 0.3 s adds 18 and passes it.
    Advance(*eng, 4.9f);
    EXPECT_EQ(eng->world().activeSceneIndex(), 0);  // still the five-second wait
    Advance(*eng, 0.3f);
    EXPECT_EQ(eng->world().activeSceneIndex(), 1);
    EXPECT_FALSE(gm().isLoading);
    EXPECT_FALSE(ui().LoadingScreen->activeInHierarchy());
    EXPECT_FALSE(ui().TopBar->activeInHierarchy());
    for (auto& m : ui()._Menus) {
        if (m.Type != Menus::None) {
            EXPECT_FALSE(m.Menu->activeInHierarchy()) << m.Name;
        }
    }

    // Longer than a whole load, so a second one that had been queued would have finished and
    // logged its own line by now.
    Advance(*eng, 6.f);
    EXPECT_EQ(LogLines("Scene 1 (Story) loaded"), 1);
}

// The three later calls differ in target and entry point, yet the first request wins: Sniper is
// scene 2, and a main menu load that got through would end in scene 0.
TEST_F(SpineFlow, RequestsDuringALoadAreDroppedWhateverTheirKind) {
    gm().CurrentMode = Modes::Sniper;
    gm().LoadGamePlayScene();
    gm().LoadMainMenu(Menus::MainStore);
    gm().Restart();
    Advance(*eng, 5.2f);
    EXPECT_EQ(eng->world().activeSceneIndex(), 2);
    Advance(*eng, 6.f);
    EXPECT_EQ(eng->world().activeSceneIndex(), 2);
}

TEST_F(SpineFlow, TheLevelBeingPlayedIsPlacedNotTheFurthestReached) {
    struct Case {
        Modes mode;
        int level;
        const char* path;
    };
    // Levels count from 0 and the templates from 1, so Story level 3 is placed from Level4.
    const Case cases[] = {{Modes::Story, 3, "Levels/Story/Level4"},
                          {Modes::Sniper, 1, "Levels/Sniper/Level2"},
                          {Modes::Tank, 0, "Levels/Tank/Level1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Drops the lines of the previous case, so the check below sees this load alone.
        eng->log().Clear();
        Play(c.mode, c.level);  // saved progress stays at level 0 of every mode
        // With the saved level at 0 and level 3 chosen, placing by progress would give Level1
        // instead of Level4.
        EXPECT_EQ(Progress(Modes::Story).Level, 0);
        EXPECT_TRUE(eng->log().Contains(std::string("Loaded level data : ") + c.path));
        // Keeps what follows the last slash: "Levels/Story/Level4" becomes "Level4", the name of
        // the placed object.
        std::string name = std::string(c.path).substr(std::string(c.path).rfind('/') + 1);
        auto* placed = eng->world().Find(name);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->parent(), nullptr);  // at the scene root
        // Exactly one, so the level of the previous case must have gone with its scene.
        EXPECT_EQ(eng->world().FindObjectsOfType<LevelManager>().size(), 1u);
        gm().LoadMainMenu(Menus::MainMenu);
        Advance(*eng, 5.2f);
    }
}

TEST_F(SpineFlow, ALevelIndexWithoutLevelDataPlacesNothing) {
    // The scene still loads, which Play asserts; only the placing of a level is skipped.
    Play(Modes::Story, 7);
    EXPECT_TRUE(eng->log().Contains("No level data for level 7"));
    EXPECT_FALSE(eng->log().Contains("Loaded level data"));
}

TEST_F(SpineFlow, CompletingALevelAdvancesAndSavesTheProgress) {
    ClearUnlockEntries();
    struct Case {
        int level;
        int next;
        bool batch;
    };
    // A batch has five levels: completing index 3 moves to 4, while completing index 4 wraps to 0
    // and writes the batch key.
    for (auto c : {Case{0, 1, false}, Case{3, 4, false}, Case{4, 0, true}}) {
        SCOPED_TRACE(c.level);
        // Makes sure that a key found below was written in this pass.
        eng->settings().DeleteKey("Batch1");
        Play(Modes::Story, c.level);
        GamePlayManager::instance->OnLevelComplete();
        EXPECT_EQ(Constant::CurrentSelectedLevel, c.next);
        auto text = eng->settings().GetString(GameManager::kSaveKey);
        // Parsed from the store and not read from the manager, which proves the progress was saved
        // and not just changed in memory.
        PlayerPrefData record;
        ASSERT_TRUE(engine::FromJsonText(text, record));
        EXPECT_EQ(record.LevelsOf(Modes::Story)->Level, c.next);
        EXPECT_EQ(eng->settings().HasKey("Batch1"),
                  c.batch);  // the batch badge hangs on BatchUnlocked
        EXPECT_FALSE(ui().shownMessage());

        // The level-complete popup follows two seconds later.
        Advance(*eng, 1.9f);
        EXPECT_FALSE(Shown(Popups::LevelComplete));
        Advance(*eng, 0.2f);
        EXPECT_TRUE(Shown(Popups::LevelComplete));
        EXPECT_TRUE(eng->log().Contains("its called complete"));
        // The UI manager outlives scene loads, so the popup is put away before the next pass
        // expects it hidden.
        ui().LoadPopup(Popups::None);
        gm().LoadMainMenu(Menus::MainMenu);
        Advance(*eng, 5.2f);
    }
}

TEST_F(SpineFlow, AModeUnlockEntryAsksToPlayTheNewModeInsteadOfThePopup) {
    ClearUnlockEntries();
    SetUnlockEntry(0, Modes::Sniper);  // consulted after the batch's last level, which wraps to 0
    Play(Modes::Story, 4);
    GamePlayManager::instance->OnLevelComplete();
    EXPECT_EQ(ui().shownMessage(), "New mode Unlocked , Do You want To Play");
    auto& box = *ui().messageBox();
    EXPECT_TRUE(box.Yes->activeInHierarchy());
    EXPECT_TRUE(box.No->activeInHierarchy());
    // Without Close, the question can only be answered with Yes or No.
    EXPECT_FALSE(box.Close->activeInHierarchy());
    // The list holds mode numbers as text: "1" is Story, there from the start, and "2" is the
    // Sniper mode just appended.
    EXPECT_EQ(gm().playerPrefData->modeSelection, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(eng->log().Contains("mode to unlock is 2"));
    EXPECT_EQ(eng->audio().CountOneShots("Selection_Sound"), 1);
    // Past the two seconds after which the popup would have come, so the question really holds it
    // back.
    Advance(*eng, 3.f);
    EXPECT_FALSE(Shown(Popups::LevelComplete));

    // No: the level-complete popup two seconds later.
    box.ActionButtonOK_Close();
    Advance(*eng, 1.9f);
    EXPECT_FALSE(Shown(Popups::LevelComplete));
    Advance(*eng, 0.2f);
    EXPECT_TRUE(Shown(Popups::LevelComplete));
}

TEST_F(SpineFlow, YesToTheNewModeGoesToTheModeScreen) {
    ClearUnlockEntries();
    // Entry 2, because completing level 1 moves the selected level to 2 before the table is
    // consulted.
    SetUnlockEntry(2, Modes::Tank);
    Play(Modes::Story, 1);
    GamePlayManager::instance->OnLevelComplete();
    // Unlocking is appended and saved even when the mode is already there.
    GamePlayManager::instance->OnLevelComplete();  // index 3 now, no unlock there
    // Back to level 1, so the third completion reaches entry 2 again and appends the second "3".
    Constant::CurrentSelectedLevel = 1;
    GamePlayManager::instance->OnLevelComplete();
    EXPECT_EQ(gm().playerPrefData->modeSelection, (std::vector<std::string>{"1", "3", "3"}));
    ui().messageBox()->ActionButtonYes();
    Advance(*eng, 5.2f);
    EXPECT_EQ(eng->world().activeSceneIndex(), 0);
    EXPECT_TRUE(Shown(Menus::ModeSelection));
    EXPECT_TRUE(ui().TopBar->activeInHierarchy());
    EXPECT_FALSE(gm().isPlaying);
}

TEST_F(SpineFlow, TheLevelEventsReachTheGameplayManagerOnlyWhileItIsThere) {
    ClearUnlockEntries();
    std::string before = eng->settings().GetString(GameManager::kSaveKey);
    EventsManager::OnLevelCompleted.Invoke();  // main menu: nobody listens
    EventsManager::OnLevelFailed.Invoke();
    // Longer than the popup's two-second delay, so a late reaction would show up too.
    Advance(*eng, 2.5f);
    EXPECT_FALSE(Shown(Popups::LevelComplete));
    EXPECT_FALSE(Shown(Popups::LevelFail));
    EXPECT_EQ(eng->settings().GetString(GameManager::kSaveKey), before);
    EXPECT_EQ(Constant::CurrentSelectedLevel, 0);

    Play(Modes::Story, 0);
    EventsManager::OnLevelFailed.Invoke();
    // No frame has run since the event: the fail popup opens at once, unlike the delayed
    // level-complete one.
    EXPECT_TRUE(Shown(Popups::LevelFail));
    EventsManager::OnLevelCompleted.Invoke();
    EXPECT_EQ(Progress(Modes::Story).Level, 1);
    GamePlayManager::instance->OnRoundFail();
    EXPECT_TRUE(Shown(Popups::RoundFail));

    gm().LoadMainMenu(Menus::MainMenu);
    Advance(*eng, 5.2f);
    // The gameplay manager's listeners must go with its scene; one left behind would still be
    // called by the events of the next level.
    EXPECT_EQ(EventsManager::OnLevelCompleted.count(), 0);
    EXPECT_EQ(EventsManager::OnLevelFailed.count(), 0);
}

TEST_F(SpineFlow, RunWideManagersStaySingleAcrossSceneLoads) {
    // Raw pointers, kept to compare identity: a manager that was replaced during a load would
    // still leave a count of one.
    auto* first = GameManager::instance.get();
    auto* firstUi = UIManager::instance.get();
    Play(Modes::Story, 0);
    gm().LoadMainMenu(Menus::MainStore);
    Advance(*eng, 5.2f);
    EXPECT_EQ(eng->world().activeSceneIndex(), 0);
    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_EQ(UIManager::instance.get(), firstUi);
    EXPECT_EQ(eng->world().FindObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(eng->world().FindObjectsOfType<UIManager>(true).size(), 1u);
    EXPECT_TRUE(Shown(Menus::MainStore));
    EXPECT_EQ(gm().TempMode, Modes::MainMenu);
}

// The window takes the mouse for looking around only while nothing but the HUD is over the store.
TEST_F(SpineFlow, MouseLookIsAskedForOnlyWhileWalkingTheStore) {
    // The lock is read after three frames, which gives the change made just before the call time
    // to take effect.
    auto asked = [&] {
        Advance(*eng, 0.05f);
        return eng->app().pointerLocked;
    };
    EXPECT_FALSE(asked()) << "main menu";
    Play(Modes::Story, 0);
    // The level opens with its first mission's instruction; OK leaves the HUD alone.
    Advance(*eng, 0.5f);
    EXPECT_TRUE(Shown(Popups::Instruction));
    ui().LoadPopup(Popups::HUD);
    EXPECT_TRUE(asked()) << "nothing over the store";
    ui().LoadPopup(Popups::Instruction);
    EXPECT_FALSE(asked()) << "instruction";
    ui().LoadPopup(Popups::HUD);
    EXPECT_TRUE(asked());
    ui().DisplayMessageBox(MessageBoxType::Message, "hello", false, false, true);
    EXPECT_FALSE(asked()) << "message box";
    ui().messageBox()->ActionButtonOK_Close();
    EXPECT_TRUE(asked());
    ui().LoadPopup(Popups::Pause);
    EXPECT_FALSE(asked()) << "pause";
    ui().LoadPopup(Popups::HUD);
    POS* pos = eng->world().FindObjectOfType<POS>(true);
    ASSERT_NE(pos, nullptr);
    pos->ShowPos();
    // The HUD was the last popup loaded, so the terminal has to release the mouse by itself.
    EXPECT_FALSE(asked()) << "the card terminal's keys";
    pos->DisablePos();
    EXPECT_TRUE(asked());
    ui().LoadPopup(Popups::HUD);
    gm().LoadMainMenu(Menus::MainMenu);
    // Three frames into the five-second wait the store scene is still active, so it is the loading
    // that releases the mouse, not the change of scene.
    EXPECT_FALSE(asked()) << "loading";
}
