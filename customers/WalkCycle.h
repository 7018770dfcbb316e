#pragma once
// Poses a customer's limbs: legs and arms swing while its path follower walks, one arm reaches
// forward while the animator plays the take state, and everything settles when it stands.
// The limbs are pivot objects at the hips and shoulders (their children hang below them).

#include "platform/engine/Object.h"
#include "platform/scene/Animator.h"

#include <string>

namespace game {

class WalkCycle : public engine::Component {
    SM_COMPONENT(WalkCycle, LeftArm, RightArm, LeftLeg, RightLeg, Body, StrideDegrees,
                 StepsPerMetre, ReachState)
  public:
    engine::Handle<engine::GameObject> LeftArm, RightArm, LeftLeg, RightLeg;
    engine::Handle<engine::GameObject> Body;  // bobs up and down with the steps
    float StrideDegrees = 28.f;
    float StepsPerMetre = 1.4f;  // full leg cycles per metre walked
    std::string ReachState = "Take";

    void Start() override;
    void LateUpdate() override;

  private:
    glm::vec3 lastPos_{0.f};
    float phase_ = 0.f;
    float swing_ = 0.f;  // 0 standing .. 1 walking
    float reach_ = 0.f;  // 0 .. 1 reaching
    float bodyY_ = 0.f;
    engine::Handle<engine::Animator> animator_;
    bool posedStill_ = false;  // the last pose written was the standing one
};

}  // namespace game
