#include "ui/ModeSelection.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/RunWideCalls.h"
#include "platform/engine/Engine.h"
#include "ui/UIManager.h"

#include <charconv>

namespace game {

void ModeSelection::OnEnable() {
    auto gm = GameManager::instance;
    if (gm) gm->LoadData();
    if (gm && gm->playerPrefData) {
        for (const std::string& entry : gm->playerPrefData->modeSelection) {
            engine().log().Info("mode string is {}", entry);
            int v = 0;
            const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), v);
            if (ec != std::errc() || end != entry.data() + entry.size()) {
                engine().log().Info("mode entry '{}' is not a number", entry);
                continue;
            }
            if (v >= 1 && v <= static_cast<int>(UnlockModeButtons.size()))
                if (auto* lock = UnlockModeButtons[static_cast<size_t>(v - 1)].get())
                    lock->gameObject().SetActive(false);
        }
    }
    if (AnalyticsManager::instance) runwide::DesignEvent(engine(), "Main_Screen_Opened");
    if (auto ui = UIManager::instance) StartCoroutine(ui->ShowFakeLoadingScreen());
}

void ModeSelection::SelectMode(Modes modes) {
    if (auto gm = GameManager::instance) gm->CurrentMode = modes;
    runwide::DesignEvent(engine(), "Mode_Selected_" + ModeName(modes) + " ");
}

void ModeSelection::OnLockButtonClick(int32_t modeId) {
    if (auto ui = UIManager::instance) {
        engine::Handle<ModeSelection> self(this);
        ui->DisplayMessageBox(MessageBoxType::Message, "Watch ad to unlock this mode", true, true,
                              false, [self, modeId] {
                                  auto* screen = self.get();
                                  auto ads = AdsManager::instance;
                                  if (!screen || !ads) return;
                                  screen->UnlockSelectionID = modeId;
                                  ads->RewardUser.Set([self] {
                                      if (auto* s = self.get()) s->UnlockSeletedMode();
                                  });
                                  ads->ShowRewardedAd();
                              });
    }
    runwide::DesignEvent(engine(), "Mode_lock_Button_Clicked_" + ModeName(modeId));
}

void ModeSelection::UnlockSeletedMode() {
    engine().log().Info("Unlock this mode {}", UnlockSelectionID);
    auto gm = GameManager::instance;
    if (!gm) return;
    if (!gm->playerPrefData) gm->LoadData();
    gm->playerPrefData->modeSelection.push_back(std::to_string(UnlockSelectionID));
    gm->SaveData();
    OnEnable();
}

void PlayerSelection::MaleSelected() {
    engine().settings().SetInt("CharacterSelected", 0);
}

void PlayerSelection::FemaleSelected() {
    engine().settings().SetInt("CharacterSelected", 1);
}

void ModeSelection::ModeUnlocked(int32_t mode) {
    auto gm = GameManager::instance;
    if (!gm) return;
    gm->engine().log().Info("mode to unlock is {}", mode);
    if (!gm->playerPrefData) gm->LoadData();
    gm->playerPrefData->modeSelection.push_back(std::to_string(mode));
    gm->SaveData();
    runwide::ModeSelectionSound();
    runwide::DesignEvent(gm->engine(), "Mode_unlocked_" + ModeName(mode));
}

}  // namespace game
