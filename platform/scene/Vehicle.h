#pragma once
// Wheeled vehicles: physics wheels hung from a dynamic rigid body, and the drivable-car role.
//
// A WheelCollider sits on an object below (or on) a dynamic Rigidbody that has a collider of its
// own (the chassis). The physics service builds one raycast vehicle per such rigid body from its
// enabled wheel colliders, in hierarchy order, and rebuilds it when wheels come or go. The wheel
// object's position is the top of the suspension; the wheel centre hangs up to
// suspensionDistance below it. The chassis frame is +X right, +Y up, +Z forward.
//
// motorTorque, brakeTorque and steerAngle are read at every physics step. A brake at least as
// strong as the motor holds the wheel; a weaker one is subtracted from the motor.

#include "platform/engine/Events.h"
#include "platform/scene/Physics.h"

#include <string>

namespace engine {

class WheelCollider : public Component {
    SM_COMPONENT(WheelCollider, radius, suspensionDistance, suspensionStiffness, dampingCompression,
                 dampingRelaxation, frictionSlip, rollInfluence, motorTorque, brakeTorque,
                 steerAngle, visual)
  public:
    float radius = 0.4f;
    float suspensionDistance = 0.3f;   // rest length of the suspension (m)
    float suspensionStiffness = 20.f;  // per unit of chassis mass
    float dampingCompression = 2.6f;
    float dampingRelaxation = 4.f;
    float frictionSlip = 1.5f;  // tyre grip
    float rollInfluence = 0.1f;
    float motorTorque = 0.f;  // N·m, positive drives forward
    float brakeTorque = 0.f;  // N·m
    float steerAngle = 0.f;   // degrees, positive turns right
    // The visible wheel: when set, it takes the wheel's world pose after every physics step.
    Handle<GameObject> visual;

    // World pose of the wheel centre (the object's pose while no vehicle carries the wheel).
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    // The wheel touched the ground in the last physics step.
    bool isGrounded() const { return attached() && grounded_; }
    // The wheel is carried by a vehicle (its chassis is dynamic and in the world).
    bool attached() const;
    // True for a wheel ahead of the chassis centre.
    bool isFront() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsService;
    PhysicsService* service_ = nullptr;
    Rigidbody* chassis_ = nullptr;  // the rigid body whose vehicle this wheel is in
    int wheelIndex_ = -1;
    bool front_ = false;
    bool grounded_ = false;  // read right after each step, before any pose query
};

enum class DriveWheels { Rear, Front, All };
SM_ENUM(DriveWheels, Rear, Front, All)

// The car the player can drive. Needs a Rigidbody with a collider on the same object and wheel
// colliders below it. While doNotControl is set the car is parked: no motor, no steering and,
// with parkingBrake, the brakes on. Otherwise every physics step turns throttle, steering and
// brake into wheel torques and angles, reading them first from the input (verticalAxis,
// horizontalAxis, brakeButton) when useInput is set.
class VehicleController : public Component {
    SM_COMPONENT(VehicleController, doNotControl, maxMotorTorque, maxBrakeTorque, maxSteerAngle,
                 driveWheels, parkingBrake, useInput, verticalAxis, horizontalAxis, brakeButton,
                 onStartDriving, onStopDriving)
  public:
    bool doNotControl = true;
    float maxMotorTorque = 1500.f;
    float maxBrakeTorque = 3000.f;
    float maxSteerAngle = 30.f;
    DriveWheels driveWheels = DriveWheels::Rear;
    bool parkingBrake = true;
    bool useInput = true;  // false: throttle / steering / brake are set by code
    std::string verticalAxis = "Vertical";
    std::string horizontalAxis = "Horizontal";
    std::string brakeButton = "Brake";
    AuthoredEvent<> onStartDriving;
    AuthoredEvent<> onStopDriving;

    // Hands the car to the player: clears doNotControl and raises onStartDriving (only when it
    // was parked).
    void StartDriving();
    // Parks the car: sets doNotControl, brakes and raises onStopDriving (only when it was driven).
    void StopDriving();
    bool isDriving() const { return !doNotControl; }

    // Inputs in -1..1 (brake 0..1); read from the input while driven and useInput is set.
    float throttle = 0.f;
    float steering = 0.f;
    float brake = 0.f;

    // Wheels in hierarchy order, and their world poses for rendering.
    std::vector<WheelCollider*> wheels() const;
    int wheelCount() const { return static_cast<int>(wheels().size()); }
    bool GetWheelPose(int index, glm::vec3& position, glm::quat& rotation) const;
    // Forward speed of the chassis (m/s, negative when reversing).
    float forwardSpeed() const;

    void FixedUpdate() override;
};

}  // namespace engine
