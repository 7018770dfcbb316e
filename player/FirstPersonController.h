#pragma once
// The player's body: a kinematic capsule walked by the "Horizontal" / "Vertical" axes and
// turned by mouse or touch look (Input::lookDelta). The object itself turns about the vertical
// axis (yaw); the camera pivot below it tilts up and down (pitch).
//
// Walking slides along walls and other solid, non-moving colliders (sphere casts at knee and
// head height against the default ray layers); loose goods on the floor are pushed by the
// capsule instead. The feet follow the floor below within stepHeight and fall otherwise.
// The player's own colliders must sit on the "Ignore Raycast" layer, so neither the look ray
// nor these casts see them.

#include "platform/engine/Object.h"

#include <glm/glm.hpp>

namespace game {

class FirstPersonController : public engine::Component {
    SM_COMPONENT(FirstPersonController, moveSpeed, lookSensitivity, minPitch, maxPitch, gravity,
                 stepHeight, skinWidth, radius, height, cameraPivot, controlEnabled, yaw, pitch,
                 verticalSpeed, isGrounded)
  public:
    float moveSpeed = 3.5f;         // world units per second at full axis
    float lookSensitivity = 0.15f;  // degrees per unit of look delta (a pixel of mouse motion)
    float minPitch = -80.f;         // looking up (degrees)
    float maxPitch = 80.f;          // looking down
    float gravity = 20.f;
    float stepHeight = 0.3f;  // floor steps the feet follow without falling
    float skinWidth = 0.04f;  // gap kept to walls
    float radius = 0.35f;     // capsule radius and full height, feet at the object's origin
    float height = 1.8f;
    engine::Handle<engine::GameObject> cameraPivot;
    bool controlEnabled = true;  // false: input is ignored (e.g. while driving)
    float yaw = 0.f;             // degrees about the vertical axis
    float pitch = 0.f;           // degrees, positive looks down
    float verticalSpeed = 0.f;
    bool isGrounded = false;

    // Below this height a fallen player is put back where it last stood.
    static constexpr float kFallLimit = -50.f;

    void Awake() override;
    void Update() override;

    // Sets the view at once (pitch is clamped to the authored range).
    void SetView(float yawDeg, float pitchDeg);
    // Turns the view so that the camera looks straight at `point` (pitch limited to +-89).
    void AimAt(const glm::vec3& point);
    // Puts the feet at a point at once and stops any fall.
    void Teleport(const glm::vec3& feet);
    // Script forms.
    void TeleportXYZ(float x, float y, float z) { Teleport({x, y, z}); }
    void AimAtXYZ(float x, float y, float z) { AimAt({x, y, z}); }
    // Walks by a world offset with the wall sliding (one frame's move).
    void Move(const glm::vec3& offset);

    // World position of the eye (the camera pivot, or the top of the capsule).
    glm::vec3 eyePosition() const;

  private:
    void ApplyView();
    void Fall(float dt);
    glm::vec3 lastGround_{0.f};
};

}  // namespace game
