#include "customers/WalkCycle.h"

#include "platform/engine/Camera.h"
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
    if (engine::GameObject* g = limb.get()) g->transform().setLocalRotation(q);
}

// Eases v towards target and lands on it once within a thousandth, so a settled customer's
// pose stops changing.
float Approach(float v, float target, float rate, float dt) {
    const float k = std::clamp(rate * dt, 0.f, 1.f);
    v += (target - v) * k;
    return std::abs(target - v) < 1e-3f ? target : v;
}

// A customer stands in a sphere this wide around its middle; the margin covers a camera that
// turns after the walk cycles looked (a frame late at worst).
constexpr float kBodyRadius = 1.5f;
constexpr float kTurnMargin = 0.1f;  // per metre away from the camera

// What the main camera can see, worked out once a frame for every walk cycle: the four side
// planes and the far plane of its view, as spheres are tested against them.
class WalkCycleView : public engine::Service {
  public:
    // Whether a customer whose middle is there may show on screen.
    bool Sees(engine::Engine& eng, const glm::vec3& centre) {
        if (frame_ != eng.time().frameCount) Look(eng);
        if (!camera_) return true;  // nobody to judge by: pose everyone
        const float radius = kBodyRadius + kTurnMargin * glm::length(centre - eye_);
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p)))
                return false;
        return true;
    }

  private:
    void Look(engine::Engine& eng) {
        frame_ = eng.time().frameCount;
        const engine::Camera* cam = engine::Camera::main(eng.world());
        camera_ = cam != nullptr;
        if (!cam) return;
        eye_ = cam->transform().position();
        const glm::mat4 m = glm::transpose(cam->viewProjection());  // rows as columns
        planes_[0] = m[3] + m[0];
        planes_[1] = m[3] - m[0];
        planes_[2] = m[3] + m[1];
        planes_[3] = m[3] - m[1];
        planes_[4] = m[3] - m[2];
    }
    int64_t frame_ = -1;
    bool camera_ = false;
    glm::vec3 eye_{0.f};
    glm::vec4 planes_[5];
};

WalkCycleView& ViewOf(engine::Engine& eng) {
    if (auto* v = eng.GetService<WalkCycleView>()) return *v;
    return eng.AddService<WalkCycleView>();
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
    if (still && posedStill_) {
        stale_ = false;
        return;
    }
    // Out of sight, the limbs wait: the cycle's state alone says what they would show.
    engine::Engine& eng = engine();
    if (!ViewOf(eng).Sees(eng, pos + glm::vec3(0.f, 1.f, 0.f))) {
        stale_ = true;
        return;
    }
    WritePose();
}

void WalkCycle::OnSnapshot() {
    if (stale_) WritePose();
}

void WalkCycle::WritePose() {
    stale_ = false;
    posedStill_ = swing_ == 0.f && reach_ == 0.f;
    const float s = std::sin(phase_) * StrideDegrees * swing_;
    Pose(LeftLeg, Pitch(s));
    Pose(RightLeg, Pitch(-s));
    Pose(LeftArm, Pitch(-s * 0.8f));
    // The right arm swings, or reaches out to the shelf.
    Pose(RightArm, Pitch(s * 0.8f * (1.f - reach_) - 80.f * reach_));
    if (engine::GameObject* b = Body.get()) {
        glm::vec3 lp = b->transform().localPosition;
        lp.y = bodyY_ + std::abs(std::cos(phase_)) * 0.03f * swing_;
        b->transform().setLocalPosition(lp);
    }
}

}  // namespace game
