/*
 * Drives agents over small test meshes in fixed time steps and checks where they end up, how fast
 * they move and what state they report. Each fixture builds a mesh first and then a crowd on it.
 * The movement tests add an agent, give it a destination and keep calling Update, because the path
 * is worked out during updates and not in SetDestination. Positions are compared and speeds
 * measured on the x-z plane, so height doesn't count.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/nav/Crowd.h"
#include "platform/nav/NavMesh.h"
#include "tests/nav/TestScenes.h"

namespace engine::nav {
namespace {

using test::DistanceFromAbove;

constexpr float kDt = 1.f / 30.f;

float Speed(const glm::vec3& v) {
    return std::hypot(v.x, v.z);
}

// Steps until the agent arrives; false if it has not after `seconds`.
bool RunUntilArrived(Crowd& crowd, AgentId id, float seconds) {
    for (float t = 0.f; t < seconds; t += kDt) {
        crowd.Update(kDt);
        if (crowd.HasArrived(id)) return true;
    }
    return false;
}

void Simulate(Crowd& crowd, float seconds) {
    for (float t = 0.f; t < seconds; t += kDt) crowd.Update(kDt);
}

class CrowdRoom : public ::testing::Test {
  protected:
    // A fatal assertion in here makes GoogleTest skip the test body, so the tests can use mesh and
    // crowd without checking them.
    void SetUp() override {
        mesh = test::BuildRoom();
        ASSERT_NE(mesh, nullptr);
        std::string error;
        crowd = Crowd::Create(*mesh, 16, 0.6f, &error);
        ASSERT_NE(crowd, nullptr) << error;
    }
    // Declared before the crowd and so destroyed after it: the crowd is created from this mesh.
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<Crowd> crowd;
};

TEST_F(CrowdRoom, AgentFollowsPathAroundWallAndStopsAtStoppingDistance) {
    const glm::vec3 start(5.f, 0.f, 3.f);
    const glm::vec3 goal(15.f, 0.f, 3.f);
    const float pathLength = PathLength(mesh->FindPath(start, goal));
    // The straight line is 10 m, so more than 12 m proves that the route goes round the wall and
    // that the checks below test a real detour.
    ASSERT_GT(pathLength, 12.f);

    for (const float stopping : {0.f, 1.5f}) {
        SCOPED_TRACE(stopping);
        AgentParams params;
        params.stoppingDistance = stopping;
        const AgentId id = crowd->AddAgent(start, params);
        ASSERT_TRUE(id);
        EXPECT_EQ(crowd->State(id), AgentState::Idle);
        EXPECT_EQ(crowd->RemainingDistance(id), 0.f);

        // Until an update has produced the path, the request is pending and the remaining distance
        // is infinite, which keeps it apart from the 0 of an idle agent.
        ASSERT_TRUE(crowd->SetDestination(id, goal));
        EXPECT_TRUE(crowd->PathPending(id));
        EXPECT_FALSE(crowd->HasPath(id));
        EXPECT_EQ(crowd->RemainingDistance(id), std::numeric_limits<float>::infinity());

        int pendingUpdates = 0;
        // The cap of 10 updates turns a request that is never answered into a failed assertion
        // instead of an endless loop.
        while (crowd->PathPending(id) && pendingUpdates < 10) {
            crowd->Update(kDt);
            ++pendingUpdates;
        }
        ASSERT_FALSE(crowd->PathPending(id));
        ASSERT_TRUE(crowd->HasPath(id));
        EXPECT_FALSE(crowd->PathPartial(id));
        EXPECT_NEAR(crowd->RemainingDistance(id), pathLength, 0.5f);

        // Remaining distance shrinks steadily and the agent never cuts through the wall.
        float previous = crowd->RemainingDistance(id);
        float t = 0.f;
        for (; t < 20.f && !crowd->HasArrived(id); t += kDt) {
            crowd->Update(kDt);
            const float remaining = crowd->RemainingDistance(id);
            EXPECT_LE(remaining, previous + 0.05f) << "at " << t << " s";
            previous = remaining;
            const glm::vec3 p = crowd->Position(id);
            const Box wall = test::RoomWall();
            // The wall covers x 9.5 to 10.5 up to z = 7, and the room begins at z = 0, so no lower
            // z bound is needed. An agent centre at (10, 7.4) passes, one at (10, 6.9) fails.
            EXPECT_FALSE(p.x > wall.min.x && p.x < wall.max.x && p.z < wall.max.z)
                << "inside the wall at " << t << " s";
        }
        ASSERT_TRUE(crowd->HasArrived(id));
        // 3.5 m/s over ~14 m, with the slow-down at the end.
        EXPECT_LT(t, 7.f);
        EXPECT_TRUE(crowd->HasPath(id));
        EXPECT_LE(crowd->RemainingDistance(id), stopping + 0.1f);

        // It brakes and stays where it arrived, short of the goal by the stopping distance.
        Simulate(*crowd, 1.f);
        EXPECT_LT(Speed(crowd->Velocity(id)), 0.05f);
        const float left = DistanceFromAbove(crowd->Position(id), goal);
        EXPECT_LE(left, stopping + 0.15f);
        // For 1.5 m the agent must rest 1.2 to 1.65 m from the goal. For 0 the lower bound is
        // negative and holds by itself.
        EXPECT_GE(left, stopping - 0.3f);
        crowd->RemoveAgent(id);
    }
}

TEST_F(CrowdRoom, UnreachableDestinationLeadsAsCloseAsPossible) {
    const AgentId id = crowd->AddAgent({5.f, 0.f, 3.f});
    ASSERT_TRUE(id);
    // Off the mesh: refused, nothing changes.
    EXPECT_FALSE(crowd->SetDestination(id, {60.f, 0.f, 60.f}));
    EXPECT_EQ(crowd->State(id), AgentState::Idle);

    // On the island: accepted, but the agent can only get to the room's edge.
    ASSERT_TRUE(crowd->SetDestination(id, {27.f, 0.f, 3.f}));
    ASSERT_TRUE(RunUntilArrived(*crowd, id, 20.f));
    EXPECT_TRUE(crowd->PathPartial(id));
    const glm::vec3 p = crowd->Position(id);
    // The room's floor ends at x = 20 and the island starts at x = 26, so arrival here means the
    // end of the partial path, not the requested point.
    EXPECT_GT(p.x, 19.f);
    EXPECT_LT(p.x, 20.f);
}

TEST_F(CrowdRoom, WarpMovesAgentAndDropsItsPath) {
    const AgentId id = crowd->AddAgent({5.f, 0.f, 3.f});
    ASSERT_TRUE(crowd->SetDestination(id, {15.f, 0.f, 3.f}));
    // Half a second gives the agent a path and time to pick up speed, so the idle state and zero
    // velocity after the warp show a real reset.
    Simulate(*crowd, 0.5f);
    ASSERT_TRUE(crowd->HasPath(id));

    ASSERT_TRUE(crowd->Warp(id, {27.f, 0.f, 2.f}));
    EXPECT_EQ(crowd->State(id), AgentState::Idle);
    EXPECT_LT(DistanceFromAbove(crowd->Position(id), {27.f, 0.f, 2.f}), 0.05f);
    EXPECT_EQ(Speed(crowd->Velocity(id)), 0.f);
    EXPECT_FALSE(crowd->Warp(id, {60.f, 0.f, 60.f}));

    // It now walks on the island.
    ASSERT_TRUE(crowd->SetDestination(id, {35.f, 0.f, 9.f}));
    ASSERT_TRUE(RunUntilArrived(*crowd, id, 10.f));
    EXPECT_FALSE(crowd->PathPartial(id));
    EXPECT_LT(DistanceFromAbove(crowd->Position(id), {35.f, 0.f, 9.f}), 0.15f);
}

TEST_F(CrowdRoom, IdsOfRemovedAgentsStayInvalid) {
    std::string error;
    auto small = Crowd::Create(*mesh, 2, 0.6f, &error);
    ASSERT_NE(small, nullptr) << error;
    EXPECT_FALSE(small->AddAgent({60.f, 0.f, 60.f})) << "off the mesh";
    const AgentId a = small->AddAgent({2.f, 0.f, 2.f});
    const AgentId b = small->AddAgent({4.f, 0.f, 2.f});
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_FALSE(small->AddAgent({6.f, 0.f, 2.f})) << "crowd is full";

    small->RemoveAgent(a);
    EXPECT_FALSE(small->Contains(a));
    const AgentId c = small->AddAgent({6.f, 0.f, 2.f});
    ASSERT_TRUE(c);
    // The crowd holds two agents and b is still there, so c takes the place that a gave up. Its id
    // must differ all the same, or stale copies of a would control c.
    EXPECT_NE(c, a);
    EXPECT_EQ(small->AgentCount(), 2);

    // The old id must not reach the agent now in its slot.
    EXPECT_FALSE(small->SetDestination(a, {8.f, 0.f, 8.f}));
    small->Stop(a);
    EXPECT_FALSE(small->IsStopped(c));
    EXPECT_EQ(small->State(c), AgentState::Idle);
    // Removing a second time must do nothing: the count stays 2 instead of c being dropped.
    small->RemoveAgent(a);
    EXPECT_EQ(small->AgentCount(), 2);
}

class CrowdCorridor : public ::testing::Test {
  protected:
    void SetUp() override {
        mesh = test::BuildCorridor();
        ASSERT_NE(mesh, nullptr);
        crowd = Crowd::Create(*mesh);
        ASSERT_NE(crowd, nullptr);
    }
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<Crowd> crowd;
};

TEST_F(CrowdCorridor, AgentsHeadOnPassWithoutOverlapping) {
    const AgentId a = crowd->AddAgent({1.f, 0.f, 2.f});
    const AgentId b = crowd->AddAgent({19.f, 0.f, 2.f});
    ASSERT_TRUE(crowd->SetDestination(a, {19.f, 0.f, 2.f}));
    ASSERT_TRUE(crowd->SetDestination(b, {1.f, 0.f, 2.f}));
    // Centre distance at which two agents of default radius just touch. The last check lets them
    // come a tenth closer than that.
    const float touching = 2.f * AgentParams{}.radius;

    float closest = std::numeric_limits<float>::max();
    for (float t = 0.f; t < 20.f && !(crowd->HasArrived(a) && crowd->HasArrived(b)); t += kDt) {
        crowd->Update(kDt);
        closest = std::min(closest, DistanceFromAbove(crowd->Position(a), crowd->Position(b)));
    }
    EXPECT_TRUE(crowd->HasArrived(a));
    EXPECT_TRUE(crowd->HasArrived(b));
    EXPECT_GT(crowd->Position(a).x, 18.f);
    EXPECT_LT(crowd->Position(b).x, 2.f);
    EXPECT_GT(closest, 0.9f * touching);
}

TEST_F(CrowdCorridor, StopHoldsTheAgentAndSpeedLimitsIt) {
    AgentParams params;
    params.speed = 1.5f;
    const AgentId id = crowd->AddAgent({1.f, 0.f, 2.f}, params);
    ASSERT_TRUE(crowd->SetDestination(id, {19.f, 0.f, 2.f}));
    Simulate(*crowd, 1.f);
    EXPECT_NEAR(Speed(crowd->Velocity(id)), 1.5f, 0.1f);

    crowd->Stop(id);
    EXPECT_TRUE(crowd->IsStopped(id));
    // The first second is for braking; only the next one, measured from held, must show no
    // movement.
    Simulate(*crowd, 1.f);
    const glm::vec3 held = crowd->Position(id);
    Simulate(*crowd, 1.f);
    EXPECT_LT(DistanceFromAbove(crowd->Position(id), held), 0.02f);
    EXPECT_LT(Speed(crowd->Velocity(id)), 0.02f);
    EXPECT_TRUE(crowd->HasPath(id)) << "a stopped agent keeps its path";
    EXPECT_GT(crowd->RemainingDistance(id), 10.f);

    // No new SetDestination follows: the agent carries on along the path it kept, now with the
    // higher speed limit.
    crowd->Resume(id);
    crowd->SetSpeed(id, 3.f);
    Simulate(*crowd, 1.f);
    EXPECT_NEAR(Speed(crowd->Velocity(id)), 3.f, 0.15f);
    EXPECT_TRUE(RunUntilArrived(*crowd, id, 10.f));
}

}  // namespace
}  // namespace engine::nav
