#include "ui/ModeSelection.h"

#include "core/GameManager.h"
#include "core/RunWideCalls.h"
#include "platform/engine/Engine.h"

namespace game {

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
