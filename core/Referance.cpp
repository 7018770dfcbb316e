/*
 * Claims two instances that survive scene loads, and polls the network state to show or hide the
 * notice.
 */
#include "core/Referance.h"

#include "core/Singleton.h"
#include "platform/engine/Engine.h"

namespace game {

void Referance::Awake() {
    ClaimInstance(*this, instance, true);
}

void InternetCheckManager::Awake() {
    ClaimInstance(*this, instance, true);
}

void InternetCheckManager::Start() {
    // A copy that lost the claim in Awake stops here, so only the live instance polls.
    if (instance.get() != this) return;
    if (auto* panel = InterNetCheckPanel.get()) panel->SetActive(false);
    // The first check comes after five seconds; until then the notice stays hidden even when
    // offline.
    InvokeRepeating(&InternetCheckManager::CheckNetwork, kCheckSeconds, kCheckSeconds);
}

void InternetCheckManager::CheckNetwork() {
    if (auto* panel = InterNetCheckPanel.get()) panel->SetActive(!engine().app().networkReachable);
}

}  // namespace game
