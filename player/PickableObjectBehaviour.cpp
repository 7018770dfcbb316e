/*
 * Switches a carryable object between the hand and the world, and snaps tagged objects into
 * trigger zones. One toggle serves both click and drop, choosing its branch by isPicked, while
 * placing on a rack has its own path without a toss. WireCarryable ties these methods to the
 * object's click trigger, so the look ray raises events and needs no direct call. Placement runs
 * apart from that, on trigger callbacks and the object's tag.
 */
#include "player/PickableObjectBehaviour.h"

#include "core/Tags.h"
#include "player/CheckClickTrigger.h"
#include "player/ShelfGoods.h"
#include "platform/engine/World.h"
#include "platform/scene/Physics.h"

namespace game {

void PickableObjectBehaviour::Awake() {
    DefaultTag = gameObject().tag;
}

engine::Collider* PickableObjectBehaviour::collider() const {
    return gameObject().GetComponent<engine::Collider>();
}

void PickableObjectBehaviour::ObjectPickAction() {
    auto* body = gameObject().GetComponent<engine::Rigidbody>();
    if (!isPicked) {
        if (body) body->SetKinematic(true);
        // A zone that accepts the object's usual tag ignores it from here on, since Placement
        // compares tags.
        gameObject().tag = "Untagged";
        if (auto* c = collider()) c->setEnabled(false);
        transform().setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        isPicked = true;
        return;
    }
    if (auto* c = collider()) c->setEnabled(true);
    gameObject().tag = DefaultTag;
    gameObject().SetParent(nullptr, true);
    if (body) {
        // Dynamic before the impulse, as a force does not move a kinematic body. Forward (0, 0, 1)
        // gives (0, 3, 1) * 1.5 = (0, 4.5, 1.5); with no player found the toss is straight up, (0,
        // 4.5, 0).
        body->SetKinematic(false);
        glm::vec3 forward(0.f);
        if (engine::GameObject* player = world().FindWithTag(Tags::Player))
            forward = player->transform().forward();
        body->AddForce((forward + glm::vec3(0.f, kTossUp, 0.f)) * kTossScale,
                       engine::ForceMode::Impulse);
    }
    isPicked = false;
}

// Leaves the body's kinematic state and the tag untouched, unlike a drop. With isPicked cleared,
// the next click takes the pick-up branch again.
void PickableObjectBehaviour::PlaceObject() {
    gameObject().SetParent(nullptr, true);
    isPicked = false;
    if (auto* c = collider()) c->setEnabled(true);
}

bool WireCarryable(engine::GameObject& object) {
    auto* trigger = object.GetComponent<CheckClickTrigger>();
    auto* pick = object.GetComponent<PickableObjectBehaviour>();
    if (!trigger || !pick) return false;
    // Order matters: the hand parents the object first, so the pick-up resets its rotation
    // within the hand cell.
    trigger->CallEventOnClick.AddPersistentListener(trigger, &CheckClickTrigger::PlayerHandAction);
    trigger->CallEventOnClick.AddPersistentListener(pick,
                                                    &PickableObjectBehaviour::ObjectPickAction);
    trigger->CallEventOnDrop.AddPersistentListener(pick,
                                                   &PickableObjectBehaviour::ObjectPickAction);
    trigger->CallEventOnPlace.AddPersistentListener(pick, &PickableObjectBehaviour::PlaceObject);
    WireShelfGoods(object);
    return true;
}

// ---- placement zone ----

void Placement::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (obj.tag != TagToAccept || isFilled) return;
    // Through the zone as parent: the object ends exactly on the zone's position and rotation.
    obj.SetParent(&gameObject(), true);
    obj.transform().setLocalPosition(glm::vec3(0.f));
    obj.transform().setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    obj.SetParent(nullptr, true);
    // Set before the event, so listeners already see the zone as filled.
    isFilled = true;
    OnFillEvent.Invoke();
}

void Placement::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag != TagToAccept) return;
    isFilled = false;
    OnUnFillEvent.Invoke();
}

}  // namespace game
