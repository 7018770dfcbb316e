/*
 * Shows which modes are open, sets the one to play and offers an ad to unlock a locked one. The
 * record keeps unlocked modes as a list of number texts, which OnEnable reads to take the locks
 * off. Pressing a lock leads through the message box to the ad, whose reward adds an entry and
 * runs OnEnable again.
 */
#include "ui/ModeSelection.h"

#include "core/Analytics.h"
#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "ui/UIManager.h"

#include <charconv>

namespace game {

void ModeSelection::OnEnable() {
    if (const PlayerPrefData* data = GameManager::Data()) {
        // A copy: switching the locks off runs their code, which must not meet a record in use.
        const std::vector<std::string> unlocked = data->modeSelection;
        for (const std::string& entry : unlocked) {
            engine().log().Info("mode string is {}", entry);
            int v = 0;
            const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), v);
            // Only a text that is a number from start to end counts; a bad entry is logged and
            // skipped, and the rest are still read.
            if (ec != std::errc() || end != entry.data() + entry.size()) {
                engine().log().Info("mode entry '{}' is not a number", entry);
                continue;
            }
            // Modes count from 1 and the buttons from 0, so entry "2" hides the lock at index 1.
            // Values outside the list are ignored, and a repeated entry just hides the same lock
            // again.
            if (v >= 1 && v <= static_cast<int>(UnlockModeButtons.size()))
                if (auto* lock = UnlockModeButtons[static_cast<size_t>(v - 1)].get())
                    lock->gameObject().SetActive(false);
        }
    }
    if (AnalyticsManager::instance) DesignEvent(engine(), "Main_Screen_Opened");
    // On the menu manager, which stays up: a screen left within the 2 s would stop the routine
    // and leave the panel over every screen.
    if (auto ui = UIManager::instance) ui->RunFakeLoadingScreen();
}

void ModeSelection::SelectMode(Modes modes) {
    if (auto gm = GameManager::instance) gm->CurrentMode = modes;
    DesignEvent(engine(), "Mode_Selected_" + ModeName(modes) + " ");
}

void ModeSelection::OnLockButtonClick(int32_t modeId) {
    if (auto ui = UIManager::instance) {
        // The screen may be gone by the time the box is answered or the ad ends, so both callbacks
        // check this handle first.
        engine::Handle<ModeSelection> self(this);
        ui->DisplayMessageBox(MessageBoxType::Message, "Watch ad to unlock this mode", true, true,
                              false, [self, modeId] {
                                  auto* screen = self.get();
                                  auto ads = AdsManager::instance;
                                  if (!screen || !ads) return;
                                  // Kept in a field because UnlockSeletedMode takes no argument
                                  // and reads it when the reward comes.
                                  screen->UnlockSelectionID = modeId;
                                  ads->RewardUser.Set([self] {
                                      if (auto* s = self.get()) s->UnlockSeletedMode();
                                  });
                                  ads->ShowRewardedAd();
                              });
    }
    DesignEvent(engine(), "Mode_lock_Button_Clicked_" + ModeName(modeId));
}

void ModeSelection::UnlockSeletedMode() {
    engine().log().Info("Unlock this mode {}", UnlockSelectionID);
    const std::string entry = std::to_string(UnlockSelectionID);
    // When the edit fails the screen stays as it is. Otherwise OnEnable reads the longer list and
    // hides the new lock, and it also repeats the screen report and the loading panel.
    if (!GameManager::Edit([&](PlayerPrefData& d) { d.modeSelection.push_back(entry); })) return;
    OnEnable();
}

void PlayerSelection::MaleSelected() {
    engine().settings().SetInt("CharacterSelected", 0);
}

void PlayerSelection::FemaleSelected() {
    engine().settings().SetInt("CharacterSelected", 1);
}

void ModeSelection::ModeUnlocked(int32_t mode) {
    GameManager::UnlockMode(mode);
}

}  // namespace game
