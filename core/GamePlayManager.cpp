/*
 * Turns level-completed and level-failed events into saved progress, mode unlocks, popups and
 * analytics. Completion advances the shared Constant::CurrentSelectedLevel, saves it through
 * GameManager::Edit, then checks for a mode unlock and ends in either the delayed level-complete
 * popup or a yes/no question. The event handlers are attached only while the component is enabled.
 */
#include "core/GamePlayManager.h"

#include "core/Analytics.h"
#include "core/Constant.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "core/RunWideCalls.h"
#include "core/Singleton.h"
#include "platform/engine/Engine.h"

#include <fmt/format.h>

namespace game {

namespace {

Modes CurrentMode() {
    auto gm = GameManager::instance;
    // Without a game manager the mode reads as MainMenu, so a level id can still be built.
    return gm ? gm->CurrentMode : Modes::MainMenu;
}

}  // namespace

std::string GamePlayManager::LevelId(int level) {
    return fmt::format("-{}-{}", ModeName(CurrentMode()), level);
}

void GamePlayManager::Awake() {
    ClaimInstance(*this, instance, false);
}

void GamePlayManager::OnEnable() {
    EventsManager::OnLevelCompleted.Add(this, &GamePlayManager::OnLevelComplete);
    EventsManager::OnLevelFailed.Add(this, &GamePlayManager::OnLevelFail);
}

void GamePlayManager::OnDisable() {
    EventsManager::OnLevelCompleted.Remove(this, &GamePlayManager::OnLevelComplete);
    EventsManager::OnLevelFailed.Remove(this, &GamePlayManager::OnLevelFail);
}

void GamePlayManager::Start() {
    runwide::LevelStarted(LevelId(Constant::CurrentSelectedLevel));
}

void GamePlayManager::OnLevelComplete() {
    runwide::LevelCompleteSound();
    auto gm = GameManager::instance;

    // Kept because the shared index moves on before the analytics call at the end: finishing level
    // 2 saves 3 but reports 2.
    int finished = Constant::CurrentSelectedLevel;
    Constant::CurrentSelectedLevel += 1;

    const PlayerPrefData* data = GameManager::Data();
    const PlayerLevels* entry = gm && data ? data->LevelsOf(gm->CurrentMode) : nullptr;
    if (entry) {
        // Indexes are zero-based, so with a TotalLevels of 5, finishing level 4 gives 5 and wraps
        // to 0.
        if (Constant::CurrentSelectedLevel >= entry->TotalLevels) {
            Constant::CurrentSelectedLevel = 0;
            BatchUnlocked.Invoke();  // may write the record itself: `entry` is not used after
        }
        const int32_t next = Constant::CurrentSelectedLevel;
        const Modes mode = gm->CurrentMode;
        // The entry is looked up again by mode inside the edit, because BatchUnlocked listeners
        // may have changed the record since the first lookup.
        GameManager::Edit([&](PlayerPrefData& d) {
            if (PlayerLevels* lv = d.LevelsOf(mode)) lv->Level = next;
        });
    } else {
        engine().log().Info("No level progress for mode {}; the completed level is not recorded",
                            ModeName(CurrentMode()));
    }

    // Must follow the advance above: the unlock is looked up for the next level's index, or for 0
    // after a wrap.
    NewModeUnlockCheck();
    runwide::LevelCompleted(LevelId(finished));
}

void GamePlayManager::NewModeUnlockCheck() {
    auto mode = runwide::ModeUnlockAt(Constant::CurrentSelectedLevel);
    // An entry of MainMenu counts as no unlock and takes the same path as a missing one.
    if (!mode || *mode == Modes::MainMenu) {
        StartCoroutine(levelCompleteDelay());
        return;
    }
    GameManager::UnlockMode(static_cast<int32_t>(*mode));
    // The answer can arrive after this component is gone; the weak handle then makes "no" do
    // nothing.
    auto self = handle<GamePlayManager>();
    runwide::Ask(
        "New mode Unlocked , Do You want To Play",
        [] {
            if (auto gm = GameManager::instance) gm->LoadMainMenu(Menus::ModeSelection);
        },
        [self] {
            if (auto me = self.get()) me->StartCoroutine(me->levelCompleteDelay());
        });
}

engine::Routine GamePlayManager::levelCompleteDelay() {
    engine().log().Info("its called complete");
    co_await engine::WaitForSeconds(2.f);
    runwide::LoadPopup(Popups::LevelComplete);
    DesignEvent(engine(), "LevelComplete_Opened");
}

void GamePlayManager::OnLevelFail() {
    runwide::LevelFailScreen();
    runwide::LevelFailed(LevelId(Constant::CurrentSelectedLevel));
}

// Reports the same level-failed id as OnLevelFail, but opens the RoundFail popup instead of the
// fail screen.
void GamePlayManager::OnRoundFail() {
    runwide::LoadPopup(Popups::RoundFail);
    runwide::LevelFailed(LevelId(Constant::CurrentSelectedLevel));
    DesignEvent(engine(), "LevelFail_Opened");
}

}  // namespace game
