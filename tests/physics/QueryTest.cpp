// Ray casts, sphere casts and overlap tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/physics/PhysicsTestUtil.h"

namespace engine::physics {
namespace {

// A row of unit boxes along +X: x = 5 (layer 0), 10 (Ignore Raycast), 15 (layer 3), with a
// trigger at x = 3 and a disabled box at x = 2.
class RowScene : public ::testing::Test {
  protected:
    void SetUp() override {
        near = w.AddBody(testing::StaticBox({5, 0, 0}, {0.5f, 0.5f, 0.5f}, 0));
        ignored =
            w.AddBody(testing::StaticBox({10, 0, 0}, {0.5f, 0.5f, 0.5f}, kIgnoreRaycastLayer));
        far = w.AddBody(testing::StaticBox({15, 0, 0}, {0.5f, 0.5f, 0.5f}, 3));
        BodyDesc t = testing::StaticBox({3, 0, 0}, {0.5f, 0.5f, 0.5f}, 0);
        t.isTrigger = true;
        trigger = w.AddBody(t);
        BodyDesc off = testing::StaticBox({2, 0, 0}, {0.2f, 0.2f, 0.2f}, 0);
        off.enabled = false;
        disabled = w.AddBody(off);
    }
    PhysicsWorld w;
    BodyId near{}, ignored{}, far{}, trigger{}, disabled{};
};

struct RayCase {
    float originX;
    float maxDist;
    LayerMask mask;
    QueryTriggers triggers;
    int expect;  // 0 none, 1 near, 2 ignored, 3 far, 4 trigger
    float distance;
};

TEST_F(RowScene, RaycastHonoursMaskLengthTriggersAndInsideOrigins) {
    const RayCase cases[] = {
        {0, kUnlimited, kDefaultRaycastLayers, QueryTriggers::Ignore, 1, 4.5f},
        {0, 4.4f, kDefaultRaycastLayers, QueryTriggers::Ignore, 0, 0},
        {0, 4.6f, kDefaultRaycastLayers, QueryTriggers::Ignore, 1, 4.5f},
        {0, kUnlimited, kDefaultRaycastLayers, QueryTriggers::Collide, 4, 2.5f},
        {0, kUnlimited, kDefaultRaycastLayers & ~LayerBit(0), QueryTriggers::Ignore, 3, 14.5f},
        {0, kUnlimited, kAllLayers & ~LayerBit(0), QueryTriggers::Ignore, 2, 9.5f},
        {0, kUnlimited, LayerBit(7), QueryTriggers::Collide, 0, 0},
        // Starting inside a box: that box is not reported, the ones behind it are.
        {5, kUnlimited, kDefaultRaycastLayers, QueryTriggers::Ignore, 3, 9.5f},
        {5, kUnlimited, kAllLayers, QueryTriggers::Ignore, 2, 4.5f},
    };
    const BodyId ids[] = {kNoBody, near, ignored, far, trigger};
    for (const RayCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "origin " << c.originX << " max " << c.maxDist
                                          << " mask " << std::hex << c.mask);
        const auto hit = w.Raycast({c.originX, 0, 0}, {2, 0, 0}, c.maxDist, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), c.expect != 0);
        if (!hit) continue;
        EXPECT_EQ(hit->body, ids[c.expect]);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.x, c.originX + c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
    }
}

TEST_F(RowScene, RaycastAllIsNearestFirst) {
    const auto hits =
        w.RaycastAll({0, 0, 0}, {1, 0, 0}, kUnlimited, kAllLayers, QueryTriggers::Collide);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].body, trigger);
    EXPECT_EQ(hits[1].body, near);
    EXPECT_EQ(hits[2].body, ignored);
    EXPECT_EQ(hits[3].body, far);
    EXPECT_NEAR(hits[2].distance, 9.5f, 1e-3f);
}

TEST(Queries, SphereCastAllSortsByDistanceAlongTheCast) {
    PhysicsWorld w;
    // Off the axis but within the swept radius, so a plain ray would miss some of them.
    const BodyId a = w.AddBody(testing::StaticBox({12, 0.7f, 0}, {0.5f, 0.5f, 0.5f}));
    BodyDesc s;
    s.shape = Shape::MakeSphere(0.5f);
    s.position = {4, -0.8f, 0};
    const BodyId b = w.AddBody(s);
    const BodyId c = w.AddBody(testing::StaticBox({8, 0, 0.6f}, {0.5f, 0.5f, 0.5f}));
    w.AddBody(testing::StaticBox({6, 3, 0}, {0.5f, 0.5f, 0.5f}));  // out of reach
    // Overlapping the sphere at its start: skipped.
    w.AddBody(testing::StaticBox({0, 0, 0}, {0.2f, 0.2f, 0.2f}));

    const auto hits = w.SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].body, b);
    EXPECT_EQ(hits[1].body, c);
    EXPECT_EQ(hits[2].body, a);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);
    // c's face at x = 7.5 is met by the sweep front at centre x = 7 (it is 0.1 off axis).
    EXPECT_NEAR(hits[1].distance, 7.f, 0.05f);
    EXPECT_NEAR(hits[1].point.x, 7.5f, 0.05f);

    const auto first = w.SphereCast({0, 0, 0}, 0.5f, {1, 0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, b);
    EXPECT_NEAR(first->distance, hits[0].distance, 1e-4f);
    EXPECT_GT(glm::dot(first->normal, glm::vec3(-1, 0, 0)), 0.f);
    EXPECT_FALSE(w.SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 2.f));
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {1, 0, 0}));  // a thin ray passes between them all
}

TEST(Queries, OverlapSphereFindsTouchingBodies) {
    PhysicsWorld w;
    const BodyId big = w.AddBody(testing::StaticBox({0, 0, 0}, {5, 5, 5}));
    BodyDesc ball;
    ball.shape = Shape::MakeSphere(1.f);
    ball.position = {10, 0, 0};
    ball.mass = 1.f;
    ball.layer = 3;
    const BodyId dyn = w.AddBody(ball);
    BodyDesc zone = testing::StaticBox({10, 0, 3}, {1, 1, 1});
    zone.isTrigger = true;
    const BodyId trig = w.AddBody(zone);
    BodyDesc off = testing::StaticBox({-10, 0, 0}, {1, 1, 1});
    off.enabled = false;
    w.AddBody(off);

    struct Case {
        glm::vec3 center;
        float radius;
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<BodyId> expect;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.5f, kAllLayers, QueryTriggers::Ignore, {big}},  // wholly inside
        {{7, 0, 0}, 2.1f, kAllLayers, QueryTriggers::Ignore, {big, dyn}},
        {{7, 0, 0}, 1.9f, kAllLayers, QueryTriggers::Ignore, {}},
        {{7, 0, 0}, 2.1f, LayerBit(3), QueryTriggers::Ignore, {dyn}},
        {{10, 0, 1.5f}, 0.6f, kAllLayers, QueryTriggers::Ignore, {dyn}},
        {{10, 0, 1.5f}, 0.6f, kAllLayers, QueryTriggers::Collide, {dyn, trig}},
        {{-10, 0, 0}, 2.f, kAllLayers, QueryTriggers::Collide, {}},  // disabled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "centre x " << c.center.x << " r " << c.radius);
        EXPECT_EQ(w.OverlapSphere(c.center, c.radius, c.mask, c.triggers), c.expect);
    }
}

// Triangle meshes are one-sided for rays; a dynamic body collides with a mesh floor.
TEST(Queries, MeshFrontFacesOnly) {
    PhysicsWorld w;
    // A 20 x 20 quad at y = 0 facing up: (v1 - v0) x (v2 - v0) points to +Y.
    BodyDesc floor;
    floor.shape = Shape::MakeMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
                                  {0, 1, 2, 0, 2, 3});
    const BodyId f = w.AddBody(floor);
    const auto down = w.Raycast({1, 5, 1}, {0, -1, 0});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->body, f);
    EXPECT_NEAR(down->distance, 5.f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.f, 1e-3f);
    EXPECT_FALSE(w.Raycast({1, -5, 1}, {0, 1, 0}));

    const BodyId box = w.AddBody(testing::DynamicBox({0, 2, 0}, {0.5f, 0.5f, 0.5f}));
    testing::StepFor(w, 3.f);
    EXPECT_NEAR(w.GetPose(box).position.y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine::physics
