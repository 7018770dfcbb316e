// Rigid bodies: kinds, gravity, impulses, poses and layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tests/physics/PhysicsTestUtil.h"

namespace engine::physics {
namespace {

using testing::kDt;
using testing::StepFor;

struct KindCase {
    const char* name;
    float mass;
    bool kinematic;
    bool useGravity;
    bool falls;
    bool takesImpulse;
};

class BodyKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(BodyKinds, GravityAndImpulse) {
    const KindCase& c = GetParam();
    PhysicsWorld w;
    BodyDesc d = testing::DynamicBox({0, 10, 0}, {0.5f, 0.5f, 0.5f}, c.mass);
    d.kinematic = c.kinematic;
    d.useGravity = c.useGravity;
    const BodyId b = w.AddBody(d);

    w.AddImpulse(b, {4, 0, 0});
    const glm::vec3 v = w.GetLinearVelocity(b);
    EXPECT_NEAR(v.x, c.takesImpulse ? 4.f / c.mass : 0.f, 1e-5f) << c.name;

    StepFor(w, 1.f);
    const Pose p = w.GetPose(b);
    if (c.falls)
        EXPECT_NEAR(p.position.y, 10.f - 0.5f * 9.81f, 0.15f) << c.name;
    else
        EXPECT_FLOAT_EQ(p.position.y, 10.f) << c.name;
    EXPECT_NEAR(p.position.x, c.takesImpulse ? 4.f / c.mass : 0.f, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BodyKinds,
    ::testing::Values(KindCase{"dynamic", 2.f, false, true, true, true},
                      KindCase{"dynamic, no gravity", 0.5f, false, false, false, true},
                      KindCase{"kinematic with mass", 2.f, true, true, false, false},
                      KindCase{"static", 0.f, false, true, false, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The hand's toss: a held (kinematic) box is released and thrown forward and up, lands on the
// floor and comes to rest there.
TEST(Bodies, TossedBoxFallsAndRestsOnFloor) {
    PhysicsWorld w;
    testing::AddFloor(w);
    BodyDesc d = testing::DynamicBox({0, 1.5f, 0}, {0.2f, 0.2f, 0.2f}, 1.f);
    d.kinematic = true;
    const BodyId box = w.AddBody(d);
    StepFor(w, 0.5f);
    EXPECT_FLOAT_EQ(w.GetPose(box).position.y, 1.5f);

    w.SetKinematic(box, false);
    const glm::vec3 forward{0, 0, 1};
    w.AddImpulse(box, (forward + glm::vec3(0, 3, 0)) * 1.5f);
    EXPECT_NEAR(w.GetLinearVelocity(box).y, 4.5f, 1e-4f);
    float peak = 0.f;
    for (int i = 0; i < 250; ++i) {
        w.Step(kDt);
        peak = std::max(peak, w.GetPose(box).position.y);
    }
    EXPECT_GT(peak, 2.4f);
    const Pose rest = w.GetPose(box);
    EXPECT_NEAR(rest.position.y, 0.2f, 0.03f);
    EXPECT_GT(rest.position.z, 1.f);
    EXPECT_LT(glm::length(w.GetLinearVelocity(box)), 0.05f);
    EXPECT_TRUE(w.IsSleeping(box));
}

// On a floor: a kinematic 1 m cube at x = -2 and a dynamic 0.5 m box at the origin.
struct Pusher {
    PhysicsWorld w;
    BodyId k = kNoBody, box = kNoBody;
    Pusher() {
        testing::AddFloor(w);
        BodyDesc pusher = testing::StaticBox({-2, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
        pusher.kinematic = true;
        pusher.mass = 1.f;
        k = w.AddBody(pusher);
        box = w.AddBody(testing::DynamicBox({0, 0.25f, 0}, {0.25f, 0.25f, 0.25f}, 50.f));
    }
};

// A kinematic body moved with MovePose shoves a dynamic one; the dynamic one cannot shove back.
TEST(Bodies, KinematicPushesDynamic) {
    Pusher s;
    auto& [w, k, box] = s;
    StepFor(w, 0.5f);
    for (int i = 1; i <= 100; ++i) {
        w.MovePose(k, {{-2.f + 0.04f * float(i), 0.5f, 0}, {}});
        w.Step(kDt);
    }
    EXPECT_NEAR(w.GetPose(k).position.x, 2.f, 1e-4f);
    EXPECT_GT(w.GetPose(box).position.x, 2.4f);
}

// A kinematic body that stands still between moves: each move shoves again, standing still it
// shoves nothing, and queries find it where it stopped.
TEST(Bodies, KinematicStandingBetweenMovesShovesOnlyWhileMoving) {
    Pusher s;
    auto& [w, k, box] = s;
    StepFor(w, 1.f);  // long enough for the pusher to count as standing
    float x = -2.f;
    for (const float minBox : {0.2f, 1.6f}) {
        for (int i = 0; i < 30; ++i) {
            x += 0.05f;
            w.MovePose(k, {{x, 0.5f, 0}, {}});
            w.Step(kDt);
        }
        StepFor(w, 1.f);
        const float rest = w.GetPose(box).position.x;
        EXPECT_GT(rest, minBox);
        StepFor(w, 1.f);
        EXPECT_NEAR(w.GetPose(box).position.x, rest, 0.01f);  // settles, is not shoved
        const auto hit = w.Raycast({x + 0.4f, 3.f, 0}, {0, -1, 0}, 10.f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, k);
    }
}

// The pose is the body origin even when the shape is offset from it and scaled.
TEST(Bodies, PoseIsBodyOriginWithOffsetShape) {
    PhysicsWorld w;
    testing::AddFloor(w);
    BodyDesc d = testing::DynamicBox({3, 5, 0}, {0.5f, 0.25f, 0.5f}, 1.f);
    d.shape.center = {0, 0.5f, 0};
    d.scale = {2, 2, 2};
    d.rotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    const BodyId b = w.AddBody(d);
    const Pose p0 = w.GetPose(b);
    EXPECT_NEAR(p0.position.y, 5.f, 1e-5f);
    EXPECT_NEAR(std::fabs(glm::dot(p0.rotation, d.rotation)), 1.f, 1e-5f);

    StepFor(w, 3.f);
    // Scaled box: half height 0.5 around a centre 1.0 above the origin, so the origin rests at
    // floor level minus (1.0 - 0.5).
    const Pose p = w.GetPose(b);
    EXPECT_NEAR(p.position.y, -0.5f, 0.03f);
    EXPECT_NEAR(p.position.x, 3.f, 0.01f);
    EXPECT_NEAR(std::fabs(glm::dot(p.rotation, d.rotation)), 1.f, 1e-3f);

    const auto hit = w.Raycast({3, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, b);
    EXPECT_NEAR(hit->point.y, 1.f, 0.03f);
}

// Turning layer pairs off lets bodies pass through each other; a disabled body does nothing.
TEST(Bodies, LayerMatrixAndDisabledBodies) {
    PhysicsWorld w;
    testing::AddFloor(w, 0);
    BodyDesc a = testing::DynamicBox({0, 1, 0}, {0.25f, 0.25f, 0.25f});
    a.layer = 5;
    const BodyId through = w.AddBody(a);
    a.position = {3, 1, 0};
    a.layer = 6;
    const BodyId stops = w.AddBody(a);
    a.position = {6, 1, 0};
    const BodyId off = w.AddBody(a);
    w.SetEnabled(off, false);
    w.SetLayerCollision(0, 5, false);
    EXPECT_FALSE(w.GetLayerCollision(5, 0));
    StepFor(w, 1.f);
    EXPECT_LT(w.GetPose(through).position.y, -1.f);
    EXPECT_NEAR(w.GetPose(stops).position.y, 0.25f, 0.03f);
    EXPECT_FLOAT_EQ(w.GetPose(off).position.y, 1.f);
    EXPECT_TRUE(w.OverlapSphere({6, 1, 0}, 0.5f).empty());

    // Re-enabled, it simulates again from where it was left.
    w.SetPose(off, {{6, 2, 0}, {}});
    w.SetEnabled(off, true);
    StepFor(w, 1.5f);
    EXPECT_NEAR(w.GetPose(off).position.y, 0.25f, 0.03f);
}

// Taking away what a sleeping body rests on wakes it.
TEST(Bodies, RemovingSupportWakesSleepers) {
    PhysicsWorld w;
    testing::AddFloor(w);
    const BodyId shelf = w.AddBody(testing::StaticBox({0, 1, 0}, {1, 0.05f, 1}));
    const BodyId box = w.AddBody(testing::DynamicBox({0, 1.3f, 0}, {0.2f, 0.2f, 0.2f}));
    StepFor(w, 4.f);
    ASSERT_TRUE(w.IsSleeping(box));
    w.RemoveBody(shelf);
    EXPECT_FALSE(w.IsValid(shelf));
    StepFor(w, 2.f);
    EXPECT_NEAR(w.GetPose(box).position.y, 0.2f, 0.03f);
}

}  // namespace
}  // namespace engine::physics
