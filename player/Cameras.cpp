/*
 * Moves and turns game objects a step at a time, mostly by closing a fraction of the gap between
 * where they are and where another object wants them. Targets are read afresh through handles on
 * each step, and an empty handle leaves the object in place or skips that part of the step. The
 * vehicle chase computes its goal in TargetPosition and TargetRotation, which both the gliding
 * FixedUpdate and the immediate Snap use. The orbit keeps its drag state between frames and feeds
 * it through SmoothDamp.
 */
#include "player/Cameras.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// A pitch read from Euler angles (0..360) as a signed angle (-180..180).
float SignedAngle(float deg) {
    return deg > 180.f ? deg - 360.f : deg;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), so a long frame still gives a factor between 0 and 1. With smoothTime
    // 0.2 and dt 0.02, omega is 10, x is 0.2 and e is about 0.82.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // No overshoot past the target.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = dt > 0.f ? (out - target) / dt : 0.f;
    }
    return out;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    const glm::vec3 dir = glm::normalize(forward);
    glm::vec3 u = glm::length(up) < 1e-6f ? glm::vec3(0, 1, 0) : glm::normalize(up);
    // When forward is nearly parallel to up, the cross product below would vanish and could not be
    // normalised, so looking straight up or down takes +Z as the reference instead.
    if (std::abs(glm::dot(dir, u)) > 0.9999f) u = glm::vec3(0, 0, 1);
    const glm::vec3 right = glm::normalize(glm::cross(u, dir));
    const glm::vec3 realUp = glm::cross(dir, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, realUp, dir)));
}

// ---------------------------------------------------------------- CameraMovement

void CameraMovement::LateUpdate() {
    auto* p = player.get();
    if (!p) return;
    auto& t = gameObject().transform();
    // The fraction is per frame: at 0.125 a gap of 8 units shrinks to 7, then to 6.125.
    t.setPosition(glm::mix(t.position(), p->transform().position() + offset, Clamp01(smoothSpeed)));
}

// ---------------------------------------------------------------- CameraFollow

void CameraFollow::Start() {
    auto* car = carTransform.get();
    if (!car) return;
    offset = gameObject().transform().position() - car->transform().position();
    engine().log().Info("Offset is ({:.2f}, {:.2f}, {:.2f})", offset.x, offset.y, offset.z);
    // The scene supplies just the sideways x; height and distance are replaced by the constants
    // after the measured offset has been logged.
    offset.y = kHeight;
    offset.z = kBack;
}

glm::vec3 CameraFollow::TargetPosition() const {
    auto* car = carTransform.get();
    if (!car) return gameObject().transform().position();
    // The offset is turned with the vehicle, so the camera swings round to stay behind it in a
    // bend.
    return car->transform().position() + car->transform().TransformDirection(offset);
}

glm::quat CameraFollow::TargetRotation() const {
    auto* car = carTransform.get();
    if (!car) return gameObject().transform().rotation();
    const auto& ct = car->transform();
    // Multiplied on the right, the pitch tilts about the sideways axis of the vehicle's
    // orientation, slopes included, and not about a world axis.
    return LookRotation(ct.forward(), ct.up()) *
           glm::angleAxis(glm::radians(kPitch), glm::vec3(1.f, 0.f, 0.f));
}

void CameraFollow::Snap() {
    // Set here as well, so that Snap has the right height and distance even before Start has run.
    offset.y = kHeight;
    offset.z = kBack;
    auto& t = gameObject().transform();
    t.setPosition(TargetPosition());
    t.setRotation(TargetRotation());
}

void CameraFollow::FixedUpdate() {
    if (!carTransform) return;
    const float dt = engine().time().fixedDeltaTime;
    auto& t = gameObject().transform();
    t.setPosition(glm::mix(t.position(), TargetPosition(), Clamp01(followSpeed * dt)));
    // Component-wise blend of the two orientations, normalised.
    glm::quat from = t.rotation();
    glm::quat to = TargetRotation();
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way and
    // keeps the sum from cancelling to near zero before it is normalised.
    if (glm::dot(from, to) < 0.f) to = -to;
    const float f = Clamp01(lookSpeed * dt);
    glm::quat q(from.w + (to.w - from.w) * f, from.x + (to.x - from.x) * f,
                from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f);
    t.setRotation(glm::normalize(q));
}

// ---------------------------------------------------------------- CameraMoveToPoint

void CameraMoveToPoint::Start() {
    CurrentPosition = gameObject().transform().localPosition;
}

void CameraMoveToPoint::Update() {
    const float f = Clamp01(MoveSpeed * engine().time().deltaTime);
    auto& t = gameObject().transform();
    if (canMove) {
        auto* point = PointPosition.get();
        // Without a viewpoint the camera stays where it is rather than gliding home.
        if (!point) return;
        t.setPosition(glm::mix(t.position(), point->transform().position(), f));
        // The position glides but the rotation jumps: to the viewpoint's at once here, and to no
        // local rotation at once on the way back.
        t.setRotation(point->transform().rotation());
    } else {
        t.localPosition = glm::mix(t.localPosition, CurrentPosition, f);
        t.localRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
    }
}

// ---------------------------------------------------------------- CameraRotateAround

void CameraRotateAround::Update() {
    auto& input = engine().input();
    if (input.pointerDown()) {
        // The origin stays at the press point for the whole drag, so holding the pointer still
        // away from it keeps the camera turning.
        mouseOrigin = glm::vec3(input.pointerPosition(), 0.f);
        isRotating = true;
    }
    if (!input.pointerHeld()) {
        isRotating = false;
        return;
    }
    if (!isRotating) return;
    // The drag is measured in the main camera's viewport; without one there is nothing to turn.
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) return;
    const glm::vec4 px = cam->pixelRect();
    if (px.z <= 0.f || px.w <= 0.f) return;
    const glm::vec2 drag = input.pointerPosition() - glm::vec2(mouseOrigin);
    // Screen pixels grow downwards, viewport units upwards.
    const glm::vec2 d(drag.x / px.z, -drag.y / px.w);

    const float dt = engine().time().deltaTime;
    float velocity = rotationSpeedX;  // the field doubles as the smoothing's velocity
    // The vertical drag sets a pitch speed, not an angle: half the viewport downwards at turnSpeed
    // 4 aims for 2 degrees per second.
    rotationSpeedX = SmoothDamp(rotationSpeedX, turnSpeed * -d.y, velocity, rotationSmoothTime, dt);

    auto& t = gameObject().transform();
    const glm::vec3 euler = t.eulerAngles();
    // With the default range 0 to 80, a raw Euler reading of 350 would clamp to 80; as -10 it
    // clamps to 0.
    const float pitch =
        std::clamp(SignedAngle(euler.x) + rotationSpeedX * dt, minYAngle, maxYAngle);
    t.setEulerAngles({pitch, euler.y, 0.f});

    if (auto* tg = target.get()) {
        const glm::vec3 centre = tg->transform().position();
        // One turn both carries the position around the target and rotates the view, so the target
        // keeps its place in the picture. A d.x of 0.1 at turnSpeed 4 gives 0.4 degrees on each
        // frame.
        const glm::quat turn = glm::angleAxis(glm::radians(d.x * turnSpeed), glm::vec3(0, 1, 0));
        t.setPosition(centre + turn * (t.position() - centre));
        t.setRotation(glm::normalize(turn * t.rotation()));
    }
}

// ---------------------------------------------------------------- moveObstacle

void moveObstacle::Update() {
    gameObject().transform().Rotate({0.f, speed * engine().time().deltaTime, 0.f});
}

}  // namespace game
