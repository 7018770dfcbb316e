#include "checkout/CashierStation.h"

#include "checkout/ItemScanner.h"
#include "player/FirstPersonController.h"
#include "player/PlayerContent.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiEvents.h"
#include "platform/scene/Physics.h"

namespace game {

FirstPersonController* CashierStation::Player() const {
    // Asked every frame: the player found once is kept while it stays the active one.
    FirstPersonController* p = player_.get();
    if (!p || !p->isActiveAndEnabled()) {
        p = FindPlayer(world());
        player_ = engine::Handle<FirstPersonController>(p);
    }
    return p;
}

bool CashierStation::PlayerAtCounter() const {
    const engine::GameObject* spot = PlayerSpot.get();
    FirstPersonController* player = Player();
    if (!spot || !player) return false;
    glm::vec3 d = player->transform().position() - spot->transform().position();
    d.y = 0.f;
    return glm::length(d) <= Radius;
}

void CashierStation::Use() {
    FirstPersonController* player = Player();
    const engine::GameObject* spot = PlayerSpot.get();
    if (!player || !spot) return;
    player->Teleport(spot->transform().position());
    if (const engine::GameObject* target = LookAt.get())
        player->AimAt(target->transform().position());
}

void CashierStation::Update() {
    const std::optional<glm::vec2> tap = engine().input().TapStarted();
    if (!tap) return;
    const glm::vec2 at = *tap;
    if (auto* events = engine::ui::EventSystem::Of(engine()); events && events->IsPointerOverUI(at))
        return;
    engine::Camera* cam = engine::Camera::main(world());
    engine::RaycastHit hit;
    if (!cam || !engine::Physics::ScreenRaycast(*cam, at, hit) || !hit.gameObject) return;
    if (auto* good = hit.gameObject->GetComponentInParent<ItemScanBehaviour>()) good->SetMove();
}

void CashierStation::LateUpdate() {
    const bool at = PlayerAtCounter();
    // Stepping onto the spot faces the counter: from here on the pointer taps, not looks.
    if (at && !wasAtCounter_)
        if (const engine::GameObject* target = LookAt.get())
            if (FirstPersonController* player = Player())
                player->AimAt(target->transform().position());
    wasAtCounter_ = at;
    // After the menu manager's per-frame choice: at the counter the pointer taps, not looks.
    if (at) engine().app().pointerLocked = false;
}

}  // namespace game
