#pragma once
// Carryable objects and placement zones.
//
// PickableObjectBehaviour switches an object between a physical, collidable object in the
// world and a weightless, non-colliding object in the hand, tosses it forward and up when it is
// dropped, and names the class of rack it may be put on. An object that can be dropped carries
// a Rigidbody and a collider.
//
// Placement is a trigger zone that accepts one object of a given tag, snaps it onto the zone's
// position and orientation, and reports filling and emptying through authored events.

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"

#include <string>

namespace engine {
class Collider;
}

namespace game {

class CheckClickTrigger;

class PickableObjectBehaviour : public engine::Component {
    SM_COMPONENT(PickableObjectBehaviour, DefaultTag, isPicked, RackID)
  public:
    std::string DefaultTag;  // the tag the object had when it was created; restored on drop
    bool isPicked = false;   // the object is in the hand
    std::string RackID;      // the class of rack it may be put on (authored)

    // The impulse of a drop is (forward of the "Player" object + (0, 3, 0)) times this.
    static constexpr float kTossScale = 1.5f;
    static constexpr float kTossUp = 3.f;

    void Awake() override;

    // Picks up when not picked (kinematic, "Untagged", collider off, local rotation reset),
    // drops otherwise (collider on, tag restored, back to the scene root, dynamic, tossed).
    // Wired to the object's CallEventOnClick and CallEventOnDrop.
    void ObjectPickAction();
    // Back to the scene root, not picked, collider on. Wired to CallEventOnPlace, so a piece
    // put into a rack cell can be aimed at and taken again.
    void PlaceObject();

  private:
    engine::Collider* collider() const;
};

// The authored wiring of a carryable object (every piece of goods):
//   CallEventOnClick -> CheckClickTrigger::PlayerHandAction, then ObjectPickAction
//   CallEventOnDrop  -> ObjectPickAction
//   CallEventOnPlace -> PlaceObject
// and, for goods with a CurvedMotion, its RegisterRequest -> the market (WireShelfGoods).
// The object must carry both components. Returns false (and wires nothing) otherwise.
bool WireCarryable(engine::GameObject& object);

class Placement : public engine::Component {
    SM_COMPONENT(Placement, isFilled, TagToAccept, OnFillEvent, OnUnFillEvent)
  public:
    bool isFilled = false;
    std::string TagToAccept;  // authored
    engine::AuthoredEvent<> OnFillEvent;
    engine::AuthoredEvent<> OnUnFillEvent;

    // An object of the accepted tag entering an empty zone is snapped onto the zone and fills it.
    void OnTriggerEnter(engine::Collider& other) override;
    // Any object of the accepted tag leaving the zone empties it.
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
