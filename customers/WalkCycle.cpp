#include "customers/WalkCycle.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A pitch about the limb's pivot (x axis), as QuatFromEuler({deg, 0, 0}) gives it.
glm::quat Pitch(float deg) {
    const float half = glm::radians(deg) * 0.5f;
    return {std::cos(half), std::sin(half), 0.f, 0.f};
}

void Pose(const engine::Handle<engine::GameObject>& limb, const glm::quat& q) {
    if (engine::GameObject* g = limb.get()) g->transform().localRotation = q;
}

// Eases v towards target and lands on it once within a thousandth, so a settled customer's
// pose stops changing.
float Approach(float v, float target, float rate, float dt) {
    const float k = std::clamp(rate * dt, 0.f, 1.f);
    v += (target - v) * k;
    return std::abs(target - v) < 1e-3f ? target : v;
}

}  // namespace

void WalkCycle::Start() {
    lastPos_ = transform().position();
    if (engine::GameObject* b = Body.get()) bodyY_ = b->transform().localPosition.y;
    animator_ = engine::Handle<engine::Animator>(gameObject().GetComponent<engine::Animator>());
}

void WalkCycle::LateUpdate() {
    const float dt = engine().time().deltaTime;
    if (dt <= 0.f) return;
    const glm::vec3 pos = transform().position();
    glm::vec3 moved = pos - lastPos_;
    moved.y = 0.f;
    lastPos_ = pos;
    const float dist = glm::length(moved);
    const bool walking = dist > 0.05f * dt;
    phase_ = std::fmod(phase_ + dist * StepsPerMetre * 6.2831853f, 6.2831853f);
    swing_ = Approach(swing_, walking ? 1.f : 0.f, 8.f, dt);
    const engine::Animator* anim = animator_.get();
    const bool reaching = anim && anim->IsInState(ReachState);
    reach_ = Approach(reach_, reaching ? 1.f : 0.f, 6.f, dt);

    // Standing with its arms down, a customer holds the pose it was last given: nothing to
    // write (most of a queue, and everyone who waits by a rack).
    const bool still = swing_ == 0.f && reach_ == 0.f;
    if (still && posedStill_) return;
    posedStill_ = still;

    const float s = std::sin(phase_) * StrideDegrees * swing_;
    Pose(LeftLeg, Pitch(s));
    Pose(RightLeg, Pitch(-s));
    Pose(LeftArm, Pitch(-s * 0.8f));
    // The right arm swings, or reaches out to the shelf.
    Pose(RightArm, Pitch(s * 0.8f * (1.f - reach_) - 80.f * reach_));
    if (engine::GameObject* b = Body.get()) {
        glm::vec3 lp = b->transform().localPosition;
        lp.y = bodyY_ + std::abs(std::cos(phase_)) * 0.03f * swing_;
        b->transform().localPosition = lp;
    }
}

}  // namespace game
