/*
 * Walks and turns a player's body from input and keeps it on the floor. Update first applies the
 * look, then turns the axes by the new yaw into a world offset for Move, and lastly lets Fall
 * settle the height, so the floor is searched under the position just walked to. Move changes the
 * horizontal position and Fall the height, except when a long fall puts the body back at
 * lastGround_.
 */
#include "player/FirstPersonController.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Physics.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The hit may be on a child's collider, so the search climbs the parents until it meets this
// object or runs out.
bool IsSelf(const engine::GameObject& self, const engine::RaycastHit& hit) {
    for (const engine::GameObject* g = hit.gameObject; g; g = g->parent())
        if (g == &self) return true;
    return false;
}

// Solid for walking: not ours and not a loose (dynamic) body the capsule pushes away.
bool Blocks(const engine::GameObject& self, const engine::RaycastHit& hit) {
    if (!hit.collider || IsSelf(self, hit)) return false;
    if (hit.rigidbody && !hit.rigidbody->isKinematic) return false;
    return true;
}

}  // namespace

void FirstPersonController::Awake() {
    yaw = transform().eulerAngles().y;
    // Gives Fall a place to return to before any floor has been found.
    lastGround_ = transform().position();
    ApplyView();
}

glm::vec3 FirstPersonController::eyePosition() const {
    if (engine::GameObject* pivot = cameraPivot.get()) return pivot->transform().position();
    return transform().position() + glm::vec3(0.f, height, 0.f);
}

void FirstPersonController::ApplyView() {
    transform().setLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f)));
    if (engine::GameObject* pivot = cameraPivot.get())
        pivot->transform().setLocalRotation(
            glm::angleAxis(glm::radians(pitch), glm::vec3(1.f, 0.f, 0.f)));
}

void FirstPersonController::SetView(float yawDeg, float pitchDeg) {
    yaw = yawDeg;
    pitch = std::clamp(pitchDeg, minPitch, maxPitch);
    ApplyView();
}

void FirstPersonController::AimAt(const glm::vec3& point) {
    const glm::vec3 d = point - eyePosition();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-6f && std::abs(d.y) < 1e-6f) return;
    // A point straight above or below has no heading, so the yaw is kept.
    if (flat > 1e-6f) yaw = glm::degrees(std::atan2(d.x, d.z));
    // Positive pitch looks down: a point 1 ahead and 1 below gives atan2(1, 1) = 45 degrees. The
    // result may lie outside minPitch..maxPitch, and the next look input clamps it back into that
    // range.
    pitch = std::clamp(glm::degrees(std::atan2(-d.y, flat)), -89.f, 89.f);
    ApplyView();
}

void FirstPersonController::Teleport(const glm::vec3& feet) {
    transform().setPosition(feet);
    // Otherwise a fall past kFallLimit before the next landing would return the player to where it
    // stood before the teleport.
    lastGround_ = feet;
    verticalSpeed = 0.f;
}

void FirstPersonController::Update() {
    const float dt = engine().time().deltaTime;
    if (controlEnabled) {
        const engine::Input& input = engine().input();
        const glm::vec2 look = input.lookDelta();
        if (look.x != 0.f || look.y != 0.f) {
            yaw = std::fmod(yaw + look.x * lookSensitivity, 360.f);
            pitch = std::clamp(pitch + look.y * lookSensitivity, minPitch, maxPitch);
        }
        ApplyView();
        glm::vec3 wish(input.GetAxis("Horizontal"), 0.f, input.GetAxis("Vertical"));
        const float len = glm::length(wish);
        // Diagonal input (1, 1) has length 1.41 and is cut to 1, so it is no faster than straight
        // ahead; shorter input keeps its slower pace.
        if (len > 1.f) wish /= len;
        if (len > 1e-4f && dt > 0.f) Move(transform().localRotation * wish * (moveSpeed * dt));
    }
    // Outside the control check, so gravity still works while input is ignored.
    if (dt > 0.f) Fall(dt);
}

void FirstPersonController::Move(const glm::vec3& offset) {
    glm::vec3 remaining(offset.x, 0.f, offset.z);
    glm::vec3 pos = transform().position();
    // Sweep at knee height (above steps) and at head height; slide along what stops us.
    const float low = stepHeight + radius;
    const float high = std::max(low, height - radius);
    for (int pass = 0; pass < 3; ++pass) {
        const float dist = glm::length(remaining);
        if (dist < 1e-5f) break;
        const glm::vec3 dir = remaining / dist;
        float allowed = dist;
        glm::vec3 normal(0.f);
        for (float y : {low, high}) {
            engine::Ray ray{pos + glm::vec3(0.f, y, 0.f), dir};
            for (const auto& hit :
                 engine::Physics::SphereCastAll(engine(), ray, radius, dist + skinWidth)) {
                // The first blocker that counts ends the loop, which relies on the hits arriving
                // nearest first.
                if (!Blocks(gameObject(), hit)) continue;
                glm::vec3 n(hit.normal.x, 0.f, hit.normal.z);
                const float nl = glm::length(n);
                // A hit with hardly any sideways normal is treated as head-on, which leaves
                // nothing to slide along.
                n = nl > 1e-5f ? n / nl : -dir;
                if (glm::dot(n, dir) >= 0.f) continue;  // touching, but moving away from it
                const float free = std::max(0.f, hit.distance - skinWidth);
                if (free < allowed) {
                    allowed = free;
                    normal = n;
                }
                break;
            }
            if (high == low) break;
        }
        pos += dir * allowed;
        if (allowed >= dist) break;
        // What is left loses its part into the wall: 1 unit at 45 degrees to it slides on for
        // about 0.71. The next pass sweeps that remainder, so a second wall in a corner stops it
        // too.
        remaining = dir * (dist - allowed);
        remaining -= normal * glm::dot(remaining, normal);  // slide along the wall
    }
    transform().setPosition(pos);
}

void FirstPersonController::Fall(float dt) {
    glm::vec3 pos = transform().position();
    verticalSpeed -= gravity * dt;
    const float drop = std::max(0.f, -verticalSpeed * dt);
    // Look for the floor from a step above the feet down to where this frame's fall ends.
    engine::Ray ray{pos + glm::vec3(0.f, stepHeight, 0.f), glm::vec3(0.f, -1.f, 0.f)};
    // A grounded body looks a further stepHeight below its feet and so follows a step down: 0.3 +
    // 0.3 + 0.001 with the defaults, unless the drop is larger. In the air only this frame's drop
    // counts, so the feet are not pulled down early.
    const float reach = stepHeight + std::max(drop, isGrounded ? stepHeight : 0.f) + 1e-3f;
    bool grounded = false;
    // An upward speed skips the search, or the floor just left would catch the feet again.
    if (verticalSpeed <= 0.f) {
        for (const auto& hit : engine::Physics::RaycastAll(engine(), ray, reach)) {
            if (!Blocks(gameObject(), hit)) continue;
            pos.y = hit.point.y;
            grounded = true;
            break;
        }
    }
    if (grounded) {
        verticalSpeed = 0.f;
        lastGround_ = pos;
    } else {
        pos.y += verticalSpeed * dt;
    }
    isGrounded = grounded;
    if (pos.y < kFallLimit) {
        pos = lastGround_;
        // Cleared with the move back, or the body would arrive still carrying the speed of its
        // fall.
        verticalSpeed = 0.f;
    }
    transform().setPosition(pos);
}

}  // namespace game
