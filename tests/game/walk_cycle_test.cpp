// A customer's walk cycle: legs and arms swing while it walks, the right arm reaches in the
// take state, and a customer standing still settles into the standing pose and keeps it.
#include "customers/WalkCycle.h"
#include "frames.h"

#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game_test::Frames;

float PitchOf(const engine::GameObject& limb) {
    return engine::EulerFromQuat(limb.transform().localRotation).x;
}
// Degrees in (-180, 180].
float Signed(float deg) {
    return deg > 180.f ? deg - 360.f : deg;
}

struct Walker {
    engine::Engine eng{engine::EngineConfig{}};
    engine::GameObject* root = nullptr;
    engine::GameObject *leftLeg = nullptr, *rightLeg = nullptr, *leftArm = nullptr,
                       *rightArm = nullptr;
    game::WalkCycle* cycle = nullptr;

    Walker() {
        auto& w = eng.world();
        w.Construct([&] {
            root = &w.CreateObject("Customer");
            leftLeg = &w.CreateObject("LeftLeg", root);
            rightLeg = &w.CreateObject("RightLeg", root);
            leftArm = &w.CreateObject("LeftArm", root);
            rightArm = &w.CreateObject("RightArm", root);
            cycle = &root->AddComponent<game::WalkCycle>();
            cycle->LeftLeg = engine::Handle<engine::GameObject>(leftLeg);
            cycle->RightLeg = engine::Handle<engine::GameObject>(rightLeg);
            cycle->LeftArm = engine::Handle<engine::GameObject>(leftArm);
            cycle->RightArm = engine::Handle<engine::GameObject>(rightArm);
        });
        Frames(eng, 1);
    }
    void Walk(int frames) {
        for (int i = 0; i < frames; ++i) {
            root->transform().localPosition.z += 1.2f / 60.f;
            Frames(eng, 1);
        }
    }
};

TEST(WalkCycle, WalkingSwingsTheLimbsAndStandingSettlesAndHoldsThePose) {
    Walker c;
    c.Walk(40);
    float widest = 0.f;
    for (int i = 0; i < 30; ++i) {
        c.Walk(1);
        widest = std::max(widest, std::abs(Signed(PitchOf(*c.leftLeg))));
        EXPECT_NEAR(Signed(PitchOf(*c.leftLeg)), -Signed(PitchOf(*c.rightLeg)), 0.01f);
        EXPECT_NEAR(Signed(PitchOf(*c.leftArm)), -0.8f * Signed(PitchOf(*c.leftLeg)), 0.01f);
    }
    EXPECT_GT(widest, 15.f) << "the legs swing while walking";

    // Standing: the swing dies away to straight limbs...
    Frames(c.eng, 90);
    for (auto* limb : {c.leftLeg, c.rightLeg, c.leftArm, c.rightArm})
        EXPECT_NEAR(Signed(PitchOf(*limb)), 0.f, 0.01f) << limb->name();
    // ...which it then keeps without writing them again.
    c.leftLeg->transform().localRotation = engine::QuatFromEuler({10.f, 0.f, 0.f});
    Frames(c.eng, 5);
    EXPECT_NEAR(Signed(PitchOf(*c.leftLeg)), 10.f, 0.01f);
    // Walking again poses them from the cycle.
    c.Walk(3);
    EXPECT_NEAR(Signed(PitchOf(*c.leftLeg)), -Signed(PitchOf(*c.rightLeg)), 0.01f);
}

}  // namespace
