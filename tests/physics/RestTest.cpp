// A world where everything rests skips its steps, keeps reporting standing overlaps, and
// wakes on the first change.

#include <gtest/gtest.h>

#include "tests/physics/PhysicsTestUtil.h"

namespace engine::physics {
namespace {

using testing::kDt;
using testing::StepFor;

int Stays(const PhysicsWorld& w) {
    int n = 0;
    for (const TriggerEvent& e : w.Events()) n += e.kind == TriggerEvent::Stay;
    return n;
}

TEST(Resting, SleepingGoodsSkipTheStepUntilTouched) {
    PhysicsWorld w;
    testing::AddFloor(w);
    const BodyId box = w.AddBody(testing::DynamicBox({0.f, 0.25f, 0.f}, {0.25f, 0.25f, 0.25f}));
    BodyDesc zone = testing::StaticBox({0.f, 0.25f, 0.f}, {1.f, 1.f, 1.f});
    zone.isTrigger = true;
    const BodyId z = w.AddBody(zone);

    StepFor(w, 4.f);  // settles and falls asleep
    ASSERT_TRUE(w.IsSleeping(box));
    w.Step(kDt);
    EXPECT_TRUE(w.Rested());
    ASSERT_EQ(w.Events().size(), 1u);  // the standing overlap is still reported each step
    EXPECT_EQ(w.Events()[0].kind, TriggerEvent::Stay);
    EXPECT_EQ(w.Events()[0].trigger, z);
    EXPECT_EQ(w.Events()[0].other, box);
    const glm::vec3 before = w.GetPose(box).position;

    // A push wakes it: real steps again, and the box moves.
    w.AddImpulse(box, {2.f, 0.f, 0.f});
    w.Step(kDt);
    EXPECT_FALSE(w.Rested());
    EXPECT_EQ(Stays(w), 1);
    StepFor(w, 0.5f);
    EXPECT_GT(w.GetPose(box).position.x, before.x + 0.05f);

    // Out of the zone by teleport: the Exit comes even though the world was resting.
    StepFor(w, 5.f);
    ASSERT_TRUE(w.Rested());
    w.SetPose(box, {{10.f, 0.25f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    w.Step(kDt);
    ASSERT_EQ(w.Events().size(), 1u);
    EXPECT_EQ(w.Events()[0].kind, TriggerEvent::Exit);
}

TEST(Resting, AChangeRunsTwoRealStepsBeforeRestingAgain) {
    PhysicsWorld w;
    testing::AddFloor(w);
    BodyDesc k = testing::StaticBox({3.f, 0.5f, 0.f}, {0.5f, 0.5f, 0.5f});
    k.kinematic = true;
    const BodyId mover = w.AddBody(k);
    StepFor(w, 0.1f);
    EXPECT_TRUE(w.Rested());
    w.MovePose(mover, {{3.5f, 0.5f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    w.Step(kDt);
    EXPECT_FALSE(w.Rested());  // the move itself
    w.Step(kDt);
    EXPECT_FALSE(w.Rested());  // the kinematic body's velocity settles back to zero
    w.Step(kDt);
    EXPECT_TRUE(w.Rested());
}

}  // namespace
}  // namespace engine::physics
