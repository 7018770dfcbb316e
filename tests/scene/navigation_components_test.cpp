// Navigation agents and path queries through the navigation service.

#include "tests/scene/SceneTestUtil.h"

#include <cmath>

namespace engine::scenetest {
namespace {

// A 20 x 20 m floor with a wall across the middle (x -6..6 at z = 0), made of a box collider
// marked as a navigation obstacle, and a separate 4 x 4 m island at x = 30.
struct Navigation : SceneFixture {
    NavMeshSurface* surface = nullptr;
    void SetUp() override {
        world().Construct([&] {
            surface = &Object("Level").AddComponent<NavMeshSurface>();
            surface->floors = {NavBox{{0, 0, 0}, {20, 0, 20}}, NavBox{{30, 0, 0}, {4, 0, 4}}};
            GameObject& wall = Object("Wall", {0, 1, 0});
            wall.AddComponent<BoxCollider>().setSize({12, 2, 1});
            wall.AddComponent<NavMeshObstacle>().useCollider = true;
        });
    }
    static bool InWall(const glm::vec3& p) { return std::abs(p.x) < 6.f && std::abs(p.z) < 0.5f; }
};

TEST_F(Navigation, CalculatePathGoesAroundTheWallAndIsEmptyWhenUnreachable) {
    const glm::vec3 from{0, 0, -5}, to{0, 0, 5};
    const auto corners = NavMesh::CalculatePath(eng, from, to);
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(glm::distance(corners.front(), from), 0.f, 0.2f);
    EXPECT_NEAR(glm::distance(corners.back(), to), 0.f, 0.2f);
    float widest = 0.f;
    for (const auto& c : corners) widest = std::max(widest, std::abs(c.x));
    EXPECT_GE(widest, 6.f);  // rounds an end of the wall
    for (size_t i = 1; i < corners.size(); ++i) {
        // No straight leg crosses the wall.
        const glm::vec3 mid = 0.5f * (corners[i - 1] + corners[i]);
        EXPECT_FALSE(InWall(mid));
    }

    EXPECT_TRUE(NavMesh::CalculatePath(eng, from, {31, 0, 0}).empty());  // the island
    EXPECT_TRUE(NavMesh::CalculatePath(eng, from, {0, 0, 50}).empty());  // off the mesh
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath(eng, {30, 0, -1}, {31, 0, 1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.corners.size(), 2u);  // straight across the island
}

TEST_F(Navigation, AgentWalksAroundTheObstacleToItsDestination) {
    NavMeshAgent* agent = nullptr;
    world().Construct([&] {
        agent = &Object("Shopper", {0, 0, -5}).AddComponent<NavMeshAgent>();
        agent->speed = 3.f;
        agent->angularSpeed = 720.f;
        agent->radius = 0.3f;
    });
    Frames(1);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.f);

    const glm::vec3 goal{0, 0, 5};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    Frames(1);
    ASSERT_FALSE(agent->pathPending());
    ASSERT_TRUE(agent->hasPath());
    const float planned = agent->remainingDistance();
    EXPECT_GT(planned, 14.f);  // around the wall, not the straight 10 m
    EXPECT_NEAR(agent->destination().z, 5.f, 0.1f);

    Transform& t = agent->transform();
    float widest = 0.f, last = planned;
    bool faced = false;
    int frames = 0;
    for (; frames < 60 * 15 && glm::distance(t.position(), goal) > 0.2f; ++frames) {
        Frames(1);
        ASSERT_FALSE(InWall(t.position())) << "frame " << frames;
        widest = std::max(widest, std::abs(t.position().x));
        const glm::vec3 v = agent->velocity();
        if (glm::length(v) > 2.f) {
            faced = faced || glm::dot(t.forward(), glm::normalize(v)) > 0.95f;
            EXPECT_LE(agent->remainingDistance(), last + 0.05f);
            last = agent->remainingDistance();
        }
    }
    EXPECT_LT(glm::distance(t.position(), goal), 0.2f);
    EXPECT_GT(widest, 5.5f);
    EXPECT_TRUE(faced);
    // About planned length over speed, give or take acceleration and braking.
    EXPECT_LT(frames, static_cast<int>((planned / 3.f + 2.f) * 60.f));
    Frames(30);
    EXPECT_LT(agent->remainingDistance(), 0.2f);
    EXPECT_LT(glm::length(agent->velocity()), 0.1f);
}

TEST_F(Navigation, MovedAgentIsWarpedAndStoppedAgentStands) {
    NavMeshAgent* agent = nullptr;
    world().Construct([&] { agent = &Object("Walker", {-8, 0, -8}).AddComponent<NavMeshAgent>(); });
    Frames(1);
    agent->transform().setLocalPosition({8, 0, -8});  // moved by code
    Frames(1);
    EXPECT_NEAR(agent->transform().position().x, 8.f, 0.05f);

    ASSERT_TRUE(agent->SetDestination({8, 0, -2}));
    Frames(10);
    agent->setIsStopped(true);
    Frames(40);
    const glm::vec3 held = agent->transform().position();
    Frames(30);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    agent->setIsStopped(false);
    Seconds(4.f);
    EXPECT_NEAR(agent->transform().position().z, -2.f, 0.2f);

    EXPECT_FALSE(agent->SetDestination({0, 0, 60}));  // nowhere near the mesh
}

// A crowd stepped less often than the frames: the walker still moves every frame, keeps up
// with one stepped every frame, arrives, and a move by code is still seen the next frame.
TEST_F(Navigation, CrowdSteppedAtItsOwnRateGlidesBetweenSteps) {
    NavMeshAgent* agent = nullptr;
    world().Construct([&] {
        agent = &Object("Walker", {-8, 0, -8}).AddComponent<NavMeshAgent>();
        agent->speed = 3.f;
    });
    navigation().stepInterval = 1.f / 20.f;  // a step every third frame
    Frames(1);
    const glm::vec3 goal{8, 0, -8};
    ASSERT_TRUE(agent->SetDestination(goal));
    Frames(6);
    Transform& t = agent->transform();
    glm::vec3 last = t.position();
    int frames = 0;
    for (; frames < 60 * 10 && glm::distance(t.position(), goal) > 0.2f; ++frames) {
        Frames(1);
        const float moved = glm::distance(t.position(), last);
        if (glm::length(agent->velocity()) > 2.5f) {
            EXPECT_NEAR(moved, agent->velocity().x * kFrame, 0.02f) << "frame " << frames;
        }
        last = t.position();
    }
    EXPECT_LT(glm::distance(t.position(), goal), 0.2f);
    EXPECT_LT(frames, static_cast<int>((16.f / 3.f + 2.f) * 60.f));

    t.setLocalPosition({-8, 0, 8});  // moved by code between two steps
    Frames(1);
    EXPECT_NEAR(t.position().z, 8.f, 0.05f);
    Frames(5);
    EXPECT_NEAR(t.position().z, 8.f, 0.05f);  // stays there: no destination left
}

// A store loaded again stands on the mesh it had: the same surfaces and obstacles coming back
// make a new crowd but no new bake, and the walkers on it still find their way; a moved wall
// is baked again.
TEST_F(Navigation, TheSameGeometryAgainKeepsItsMeshAndAMovedWallBakesAnew) {
    ASSERT_TRUE(navigation().EnsureBaked());
    const int bakes = navigation().bakes();
    const nav::NavMesh* mesh = navigation().mesh();

    surface->setEnabled(false);  // the store unloads, and the same one loads
    surface->setEnabled(true);
    NavMeshAgent* agent = nullptr;
    world().Construct([&] { agent = &Object("Walker", {0, 0, -5}).AddComponent<NavMeshAgent>(); });
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Frames(2);
    EXPECT_EQ(navigation().bakes(), bakes);
    EXPECT_EQ(navigation().mesh(), mesh);
    EXPECT_GT(agent->remainingDistance(), 14.f);  // still around the wall
    Seconds(8.f);
    EXPECT_NEAR(agent->transform().position().z, 5.f, 0.3f);

    world().Find("Wall")->transform().setLocalPosition({0, 1, 3});
    surface->setEnabled(false);
    surface->setEnabled(true);
    ASSERT_TRUE(navigation().EnsureBaked());
    EXPECT_EQ(navigation().bakes(), bakes + 1);
}

}  // namespace
}  // namespace engine::scenetest
