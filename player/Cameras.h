#pragma once
// Small camera behaviours placed by scenes: a smooth follow camera for a character, a chase
// camera for a vehicle, a camera that glides to a viewpoint and back, an orbit camera dragged
// with a finger, and a turning obstacle.

#include "platform/engine/Object.h"

namespace game {

// Follows `player` at `offset`, closing the fraction `smoothSpeed` of the gap every frame.
class CameraMovement : public engine::Component {
    SM_COMPONENT(CameraMovement, player, offset, smoothSpeed)
  public:
    engine::Handle<engine::GameObject> player;
    glm::vec3 offset{0.f};
    float smoothSpeed = 0.125f;

    void LateUpdate() override;
};

// Chase camera behind a vehicle: 4 up and 5 back in the vehicle's frame, looking along the
// vehicle pitched down by kPitch degrees.
class CameraFollow : public engine::Component {
    SM_COMPONENT(CameraFollow, carTransform, followSpeed, lookSpeed, offset)
  public:
    static constexpr float kHeight = 4.f;
    static constexpr float kBack = -5.f;
    static constexpr float kPitch = 23.f;

    engine::Handle<engine::GameObject> carTransform;
    float followSpeed = 2.f;
    float lookSpeed = 5.f;
    glm::vec3 offset{0.f};

    void Start() override;
    void FixedUpdate() override;
    // Straight to its place behind the vehicle, looking along it (a view that starts there
    // instead of gliding in from where it was left).
    void Snap();
    // Where the camera heads and how it wants to look this step.
    glm::vec3 TargetPosition() const;
    glm::quat TargetRotation() const;
};

// Glides to `PointPosition` while `canMove`, back to its resting local position otherwise.
class CameraMoveToPoint : public engine::Component {
    SM_COMPONENT(CameraMoveToPoint, PointPosition, canMove, MoveSpeed, CurrentPosition)
  public:
    engine::Handle<engine::GameObject> PointPosition;
    bool canMove = false;
    float MoveSpeed = 1.f;
    glm::vec3 CurrentPosition{0.f};

    void SetCanMove(bool value) { canMove = value; }
    void Start() override;
    void Update() override;
};

// Orbits `target` while the primary pointer is dragged: sideways turns about the world's
// vertical, up and down pitches within minYAngle..maxYAngle.
class CameraRotateAround : public engine::Component {
    SM_COMPONENT(CameraRotateAround, target, turnSpeed, rotationSmoothTime, minYAngle, maxYAngle,
                 mouseOrigin, isRotating, rotationSpeedX)
  public:
    engine::Handle<engine::GameObject> target;
    float turnSpeed = 4.f;
    float rotationSmoothTime = 0.2f;
    float minYAngle = 0.f;
    float maxYAngle = 80.f;
    glm::vec3 mouseOrigin{0.f};
    bool isRotating = false;
    float rotationSpeedX = 0.f;

    void Update() override;
};

// Turns about its own vertical axis at `speed` degrees per second.
class moveObstacle : public engine::Component {
    SM_COMPONENT(moveObstacle, speed)
  public:
    float speed = 5.f;
    void Update() override;
};

// Critically damped smoothing of `current` towards `target` (the velocity state is `velocity`).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// The rotation whose +Z is `forward` and whose +Y leans to `up`.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up);

}  // namespace game
