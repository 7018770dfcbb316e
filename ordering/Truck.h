#pragma once
// The delivery truck: TruckController drives it on four physics wheels (engine switch, throttle
// and steering from the "Vertical" / "Horizontal" axes, brakes while the engine is off, the
// visible wheels following the physics wheels); MoveCarTires spins a vehicle's visible tyres
// while switched on; TruckDriver seats the player in the cab and lets them out again.
//
// The engine switch is an operation (SwitchEngine) that the on-screen engine key calls; the
// keyboard key E calls it too while the player sits in the truck. E is also the keyboard's
// Action key, so in the cab E only switches the engine, and leaving takes the Action button
// (mouse, touch, gamepad) or the on-screen "Get out" key.

#include "platform/engine/Object.h"
#include "platform/scene/Vehicle.h"

#include <string>
#include <vector>

namespace game {

class TruckController : public engine::Component {
    SM_COMPONENT(TruckController, maxMotorTorque, maxSteeringAngle, brakeTorque, wheelFL, wheelFR,
                 wheelRL, wheelRR, wheelFLTransform, wheelFRTransform, wheelRLTransform,
                 wheelRRTransform, engineOn, listensToKeys)
  public:
    static constexpr const char* kStarted = "Engine started.";
    static constexpr const char* kStopped = "Engine stopped.";

    float maxMotorTorque = 1500.f;
    float maxSteeringAngle = 30.f;
    float brakeTorque = 3000.f;
    engine::Handle<engine::WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;
    engine::Handle<engine::GameObject> wheelFLTransform, wheelFRTransform, wheelRLTransform,
        wheelRRTransform;
    bool engineOn = false;
    // Key E and the axes are read only while someone sits in the truck (set by TruckDriver):
    // outside it E is the Action key and the axes walk the player.
    bool listensToKeys = false;

    void Update() override;
    // Flips the engine and writes "Engine started." or "Engine stopped.".
    void SwitchEngine();
    // Key E is ignored on this frame (the press that seated the driver).
    void IgnoreKeysThisFrame();

  private:
    long long ignoreFrame_ = -1;
    float lastMotorTorque_ = 0.f;
};

class MoveCarTires : public engine::Component {
    SM_COMPONENT(MoveCarTires, tires, rotationSpeed, isMoving)
  public:
    std::vector<engine::Handle<engine::GameObject>> tires;
    float rotationSpeed = 360.f;  // degrees per second
    bool isMoving = false;

    void Update() override;
    void Movetyres() { isMoving = true; }
    void Stoptyres() { isMoving = false; }
};

class TruckDriver : public engine::Component {
    SM_COMPONENT(TruckDriver, Seat, ExitPoint, DriverControls, ChaseCamera, reach, isInside)
  public:
    engine::Handle<engine::GameObject> Seat;            // where the driver's feet are in the cab
    engine::Handle<engine::GameObject> ExitPoint;       // beside the driver's door
    engine::Handle<engine::GameObject> DriverControls;  // on-screen engine and get-out keys
    // The view while driving: a camera tagged "MainCamera" with a CameraFollow on the truck,
    // active only while someone drives (the player's own camera rests meanwhile).
    engine::Handle<engine::GameObject> ChaseCamera;
    float reach = 4.f;  // how near the driver's door the player must stand to get in
    bool isInside = false;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    // The player gets in (when near the driver's door) / gets out beside it.
    void GetIn();
    void GetOut();

  private:
    void Sit(bool inside);
    long long enteredFrame_ = -1;
};

}  // namespace game
