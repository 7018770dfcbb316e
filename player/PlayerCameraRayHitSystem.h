#pragma once
// The look ray on the player's camera. Every frame a ray from the camera along its view (the
// centre of the screen) finds what the player looks at, and the on-screen buttons follow it:
//  - an interactive object (CheckClickTrigger) with empty hands shows Action; pressing it
//    takes the object (its CallEventOnClick, the pick-up sound);
//  - a parked car (VehicleController) with empty hands shows Action; pressing it drives;
//  - a rack while carrying shows Place; pressing it sends the carried piece into the rack's
//    first free cell when the classes match, or says "You can't place here";
//  - empty space hides Action and Place; anything else leaves the buttons as they were.
// Drop, whatever the ray sees, drops the carried object while carrying.
//
// PlayerClickRayHitSystem is the tap variant: a tap casts through the touched screen point.

#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"

#include <string>

namespace game {

class CheckClickTrigger;
class RackCells;
class RackSystem;

class PlayerCameraRayHitSystem : public engine::Component {
    SM_COMPONENT(PlayerCameraRayHitSystem, maxDistance, ActionButton, DropButton, PlaceButton,
                 CurrentObjectHit, inHand)
  public:
    float maxDistance = 15.f;
    engine::Handle<engine::GameObject> ActionButton;
    engine::Handle<engine::GameObject> DropButton;
    engine::Handle<engine::GameObject> PlaceButton;
    // The object the take action was last performed on: the carried object while inHand.
    engine::Handle<engine::GameObject> CurrentObjectHit;
    bool inHand = false;

    static constexpr const char* kCantPlaceText = "You can't place here";

    void Awake() override;
    void Update() override;

    // The take action completed: Action hidden, Drop shown, carrying.
    void OnButtonClickedComplete();
    // The carried piece went into a cell: every button hidden, hands empty.
    void OnPlaceObjectComplete();

    // What the ray saw this frame (null when it hit nothing), for tests and tools.
    engine::GameObject* lookedAt() const { return lookedAt_.get(); }

  private:
    void Take(engine::GameObject& obj, CheckClickTrigger& trigger);
    void TryPlace(RackSystem& rack);
    void PlaceInCell(RackCells& cell);
    void Drop();
    engine::Handle<engine::GameObject> lookedAt_;
};

class PlayerClickRayHitSystem : public engine::Component {
    SM_COMPONENT(PlayerClickRayHitSystem, HitCamera)
  public:
    engine::Handle<engine::Camera> HitCamera;

    void Update() override;
};

}  // namespace game
