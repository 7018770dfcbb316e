#include "customers/WalkCycle.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

void Pose(const engine::Handle<engine::GameObject>& limb, float pitchDeg) {
    if (engine::GameObject* g = limb.get())
        g->transform().localRotation = engine::QuatFromEuler({pitchDeg, 0.f, 0.f});
}

float Approach(float v, float target, float rate, float dt) {
    const float k = std::clamp(rate * dt, 0.f, 1.f);
    return v + (target - v) * k;
}

}  // namespace

void WalkCycle::Start() {
    lastPos_ = transform().position();
    if (engine::GameObject* b = Body.get()) bodyY_ = b->transform().localPosition.y;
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
    const auto* anim = gameObject().GetComponent<engine::Animator>();
    const bool reaching = anim && anim->IsInState(ReachState);
    reach_ = Approach(reach_, reaching ? 1.f : 0.f, 6.f, dt);

    const float s = std::sin(phase_) * StrideDegrees * swing_;
    Pose(LeftLeg, s);
    Pose(RightLeg, -s);
    Pose(LeftArm, -s * 0.8f);
    // The right arm swings, or reaches out to the shelf.
    Pose(RightArm, s * 0.8f * (1.f - reach_) - 80.f * reach_);
    if (engine::GameObject* b = Body.get()) {
        glm::vec3 lp = b->transform().localPosition;
        lp.y = bodyY_ + std::abs(std::cos(phase_)) * 0.03f * swing_;
        b->transform().localPosition = lp;
    }
}

}  // namespace game
