/*
 * Works out the time scale afresh from the PausesTime components in the world on each enable and
 * disable, so there is no running count to keep balanced.
 */
#include "core/PausesTime.h"

#include "core/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace game {

void PausesTime::OnEnable() {
    // With InStoreOnly set, the gameplay manager is looked for only at this moment; one that
    // appears later has no effect until the next enable.
    Paused = !InStoreOnly || GamePlayManager::instance;
    Refresh();
}

void PausesTime::OnDisable() {
    // Cleared before Refresh so that the scan no longer counts this one.
    Paused = false;
    Refresh();
}

void PausesTime::Refresh() {
    const auto all = world().FindObjectsOfType<PausesTime>(true);
    const bool still = std::any_of(all.begin(), all.end(), [](const PausesTime* p) {
        return p->Paused && p->isActiveAndEnabled();
    });
    engine().time().timeScale = still ? 0.f : 1.f;
}

}  // namespace game
