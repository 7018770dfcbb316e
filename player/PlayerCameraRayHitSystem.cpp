#include "player/PlayerCameraRayHitSystem.h"

#include "audio/AudioManager.h"
#include "market/RackSystem.h"
#include "player/CheckClickTrigger.h"
#include "player/PickableObjectBehaviour.h"
#include "player/ShelfGoods.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Vehicle.h"
#include "ui/UIManager.h"

namespace game {

namespace {

void PlaySound(void (AudioManager::*sound)()) {
    if (AudioManager* audio = AudioManager::instance.get()) (audio->*sound)();
}

}  // namespace

void PlayerCameraRayHitSystem::Awake() {
    engine::SetActive(DropButton, false);
}

void PlayerCameraRayHitSystem::Update() {
    if (!gameObject().GetComponent<engine::Camera>()) return;
    const engine::Input& input = engine().input();

    const engine::Transform& t = transform();
    engine::RaycastHit hit;
    const bool hitSomething = engine::Physics::Raycast(
        engine(), engine::Ray{t.position(), t.forward()}, hit, maxDistance);
    lookedAt_ = hitSomething ? engine::Handle<engine::GameObject>(hit.gameObject) : nullptr;

    if (hitSomething && hit.gameObject) {
        engine::GameObject& obj = *hit.gameObject;
        // The tests are independent: a take can make the rack test apply in the same frame.
        if (auto* trigger = obj.GetComponent<CheckClickTrigger>(); trigger && !inHand) {
            engine::SetActive(ActionButton, true);
            if (input.GetButtonDown("Action")) Take(obj, *trigger);
        }
        if (auto* car = obj.GetComponent<engine::VehicleController>(); car && !inHand) {
            engine::SetActive(ActionButton, true);
            if (input.GetButtonDown("Action")) car->StartDriving();
        }
        if (inHand) {
            // A fixture on a rack (a price tag on a shelf edge) is part of the rack; the goods
            // on it are not.
            auto* rack = obj.GetComponent<RackSystem>();
            if (!rack && !obj.GetComponent<PickableObjectBehaviour>())
                rack = obj.GetComponentInParent<RackSystem>();
            if (rack) {
                engine::SetActive(PlaceButton, true);
                if (input.GetButtonDown("Place")) TryPlace(*rack);
            }
        }
    } else {
        engine::SetActive(PlaceButton, false);
        engine::SetActive(ActionButton, false);
    }

    if (input.GetButtonDown("Drop") && inHand) Drop();
}

void PlayerCameraRayHitSystem::Take(engine::GameObject& obj, CheckClickTrigger& trigger) {
    CurrentObjectHit = engine::Handle<engine::GameObject>(&obj);
    engine::Handle<PlayerCameraRayHitSystem> self(this);
    trigger.OnEventComplete.Set([self] {
        if (PlayerCameraRayHitSystem* ray = self.get()) ray->OnButtonClickedComplete();
    });
    trigger.CallEventOnClick.Invoke();
    PlaySound(&AudioManager::PickupItem);
}

void PlayerCameraRayHitSystem::TryPlace(RackSystem& rack) {
    engine::GameObject* carried = CurrentObjectHit.get();
    if (!carried) return;
    auto* pick = carried->GetComponent<PickableObjectBehaviour>();
    if (pick && pick->RackID == rack.RackID) {
        // A full rack calls nothing back: the piece stays in the hand, the button stays up.
        rack.GetEmptyCell([this](RackCells& cell) { PlaceInCell(cell); });
        return;
    }
    if (UIManager* ui = UIManager::instance.get())
        ui->DisplayMessageBox(MessageBoxType::Message, kCantPlaceText, false, false, true);
}

void PlayerCameraRayHitSystem::PlaceInCell(RackCells& cell) {
    engine::GameObject* carried = CurrentObjectHit.get();
    if (!carried) return;
    // The piece is stock again: the cell records it and the ledger registers it like a
    // laid-out piece, so customers find it and a sale frees its cell.
    PutOnShelf(*carried, cell);
    OnPlaceObjectComplete();
    if (auto* trigger = carried->GetComponent<CheckClickTrigger>())
        trigger->CallEventOnPlace.Invoke();
    engine::SetActive(PlaceButton, false);
    PlaySound(&AudioManager::DropItem);
}

void PlayerCameraRayHitSystem::Drop() {
    if (engine::GameObject* carried = CurrentObjectHit.get())
        if (auto* trigger = carried->GetComponent<CheckClickTrigger>())
            trigger->CallEventOnDrop.Invoke();
    engine::SetActive(DropButton, false);
    // With the hand empty Place can do nothing: it goes with the piece (a rack in view would
    // otherwise keep showing it until the ray leaves the rack).
    engine::SetActive(PlaceButton, false);
    inHand = false;
}

void PlayerCameraRayHitSystem::OnButtonClickedComplete() {
    engine::SetActive(ActionButton, false);
    engine::SetActive(DropButton, true);
    inHand = true;
}

void PlayerCameraRayHitSystem::OnPlaceObjectComplete() {
    engine::SetActive(PlaceButton, false);
    engine::SetActive(ActionButton, false);
    engine::SetActive(DropButton, false);
    // With the hand empty Place can do nothing: it goes with the piece (a rack in view would
    // otherwise keep showing it until the ray leaves the rack).
    engine::SetActive(PlaceButton, false);
    inHand = false;
}

// ---- tap variant ----

void PlayerClickRayHitSystem::Update() {
    const std::optional<glm::vec2> tap = engine().input().TapStarted();
    if (!tap) return;
    const glm::vec2 at = *tap;
    engine::Camera* cam = HitCamera.get();
    if (!cam) return;
    engine::RaycastHit hit;
    if (engine::Physics::ScreenRaycast(*cam, at, hit) && hit.gameObject) {
        if (auto* trigger = hit.gameObject->GetComponent<CheckClickTrigger>())
            trigger->CallEventOnClick.Invoke();
        engine().log().Info("Hit: {}", hit.gameObject->name());
        engine().log().Info("Hit Point: ({:.2f}, {:.2f}, {:.2f})", hit.point.x, hit.point.y,
                            hit.point.z);
    } else {
        engine().log().Info("No hit detected.");
    }
}

}  // namespace game
