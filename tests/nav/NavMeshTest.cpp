/*
 * Builds meshes from boxes and raw triangles and checks the paths, nearest points and build errors
 * that come back. The room tests share a fixture that makes a fresh mesh per test, and they
 * compare results with the known wall, gap and island. The build tests need no fixture, since they
 * call the build functions themselves and expect a null pointer plus a message in the error string
 * when the input is bad.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "tests/nav/TestScenes.h"

namespace engine::nav {
namespace {

using test::CrossesFromAbove;
using test::DistanceFromAbove;

class NavMeshRoom : public ::testing::Test {
  protected:
    void SetUp() override {
        mesh = test::BuildRoom();
        ASSERT_NE(mesh, nullptr);
    }
    std::unique_ptr<NavMesh> mesh;
};

TEST_F(NavMeshRoom, PathBendsAroundTheEndOfTheWall) {
    const glm::vec3 start(5.f, 0.f, 3.f);
    const glm::vec3 goal(15.f, 0.f, 3.f);
    const std::vector<glm::vec3> path = mesh->FindPath(start, goal);
    ASSERT_GE(path.size(), 3u);
    EXPECT_LT(DistanceFromAbove(path.front(), start), 0.05f);
    EXPECT_LT(DistanceFromAbove(path.back(), goal), 0.05f);

    // The path keeps clear of the wall and turns right at its end (z = 7).
    Box keepOut = test::RoomWall();
    // Grown by 0.25 m on its sides, the wall covers x 9.25 to 10.75 and z up to 7.25, so a path
    // that only grazes the real wall also fails.
    keepOut.min -= glm::vec3(0.25f, 0.f, 0.25f);
    keepOut.max += glm::vec3(0.25f, 0.f, 0.25f);
    bool turnsAtWallEnd = false;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        EXPECT_FALSE(CrossesFromAbove(path[i], path[i + 1], keepOut)) << "segment " << i;
        const glm::vec3& c = path[i];
        // Only inner points count: i > 0 leaves out the start and the loop bound leaves out the
        // goal. A corner at (9.2, 7.4) qualifies.
        if (i > 0 && std::abs(c.x - 10.f) < 1.2f && c.z > 7.f && c.z < 8.f) turnsAtWallEnd = true;
    }
    EXPECT_TRUE(turnsAtWallEnd);
    // Up to the wall's end, across and back down: about 13.7 m.
    EXPECT_NEAR(PathLength(path), 13.7f, 0.8f);
}

TEST_F(NavMeshRoom, ClearLineIsJustStartAndEnd) {
    const glm::vec3 start(2.f, 0.f, 2.f);
    const glm::vec3 goal(8.f, 0.f, 8.f);
    const std::vector<glm::vec3> path = mesh->FindPath(start, goal);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_LT(DistanceFromAbove(path[0], start), 0.05f);
    EXPECT_LT(DistanceFromAbove(path[1], goal), 0.05f);
    // Points lie on the floor, not a voxel above it.
    EXPECT_NEAR(path[0].y, 0.f, 0.03f);
    EXPECT_NEAR(path[1].y, 0.f, 0.03f);
}

TEST_F(NavMeshRoom, NoPathToUnreachableOrOffMeshPoints) {
    const glm::vec3 room(5.f, 0.f, 3.f);
    const glm::vec3 island(27.f, 0.f, 2.f);
    // Without this, a missing island would also give empty paths and the cases would pass for the
    // wrong reason.
    ASSERT_TRUE(mesh->NearestPoint(island).has_value()) << "the island itself is on the mesh";

    struct Case {
        const char* what;
        glm::vec3 start, end;
    };
    // FindPath gives no partial result: the island is on the mesh, yet the path to it must be
    // empty, while a crowd agent sent there walks to the room's edge. The point at (5, 6, 5) is
    // right above the floor, so only its height rules it out.
    const Case cases[] = {
        {"room to island", room, island},
        {"island to room", island, room},
        {"far off the mesh", room, {60.f, 0.f, 60.f}},
        {"high above the floor", room, {5.f, 6.f, 5.f}},
        {"not a number", room, {std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(mesh->FindPath(c.start, c.end).empty()) << c.what;
    EXPECT_FALSE(mesh->NearestPoint({60.f, 0.f, 60.f}).has_value());
}

TEST_F(NavMeshRoom, ObstacleTopsAndInsidesAreNotWalkable) {
    // The counter is wide enough to stand on, but obstacles are never floor.
    EXPECT_FALSE(mesh->NearestPoint({31.f, 1.f, 5.f}).has_value());
    // Nothing inside the wall either: the nearest floor is beside it.
    const std::optional<glm::vec3> beside = mesh->NearestPoint({10.f, 0.f, 3.f});
    ASSERT_TRUE(beside.has_value());
    // Half the wall's thickness plus 0.3 m of clearance: the point must lie at x <= 9.2 or x >=
    // 10.8.
    EXPECT_GE(std::abs(beside->x - 10.f), 0.5f + 0.3f);
}

TEST(NavMeshBuild, SlopeLimitDecidesWhatIsWalkable) {
    struct Case {
        float degrees;
        bool walkable;
    };
    for (const Case c : {Case{0.f, true}, Case{20.f, true}, Case{60.f, false}}) {
        const float rad = c.degrees * 3.14159265f / 180.f;
        // The 6 x 6 m plane is tilted about the x axis and keeps its size at each angle. At 20
        // degrees it rises 2.05 m over a run of 5.64 m, so its middle lies at y = 1.03.
        const float rise = 6.f * std::sin(rad);
        const float run = 6.f * std::cos(rad);
        const std::vector<glm::vec3> verts = {
            {0.f, 0.f, 0.f}, {6.f, 0.f, 0.f}, {6.f, rise, run}, {0.f, rise, run}};
        std::string error;
        auto mesh = NavMesh::Build(verts, {0, 3, 2, 0, 2, 1}, {}, &error);
        EXPECT_EQ(mesh != nullptr, c.walkable) << c.degrees << " degrees: " << error;
        if (!mesh) continue;
        const auto mid = mesh->NearestPoint({3.f, rise / 2.f, run / 2.f});
        ASSERT_TRUE(mid.has_value());
        EXPECT_NEAR(mid->y, rise / 2.f, 0.1f);
    }
}

TEST(NavMeshBuild, BadInputGivesAnError) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<glm::vec3> quad = {
        {0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, {10.f, 0.f, 10.f}, {10.f, 0.f, 0.f}};
    const std::vector<uint32_t> quadTris = {0, 1, 2, 0, 2, 3};
    struct Case {
        const char* what;
        std::vector<glm::vec3> verts;
        std::vector<uint32_t> tris;
        BuildSettings settings;
    };
    BuildSettings zeroCell;
    zeroCell.cellSize = 0.f;
    BuildSettings flatSlope;
    flatSlope.maxSlopeDeg = 0.f;
    // The floor facing down is the same quad with its triangles wound the other way, so winding
    // decides which side is the top. The triangle for "only walls" stands upright in the plane z =
    // 0.
    const Case cases[] = {
        {"no triangles", quad, {}, {}},
        {"no vertices", {}, {0, 1, 2}, {}},
        {"partial triangle", quad, {0, 1, 2, 3}, {}},
        {"index out of range", quad, {0, 1, 9}, {}},
        {"non-finite vertex", {{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, {nan, 0.f, 0.f}}, {0, 1, 2}, {}},
        {"only walls", {{0.f, 0.f, 0.f}, {0.f, 3.f, 0.f}, {10.f, 0.f, 0.f}}, {0, 1, 2}, {}},
        {"floor facing down", quad, {0, 2, 1, 0, 3, 2}, {}},
        {"floor smaller than an agent",
         {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.5f}, {0.5f, 0.f, 0.5f}},
         {0, 1, 2},
         {}},
        {"zero cell size", quad, quadTris, zeroCell},
        {"zero slope limit", quad, quadTris, flatSlope},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one can't satisfy the check.
        std::string error;
        EXPECT_EQ(NavMesh::Build(c.verts, c.tris, c.settings, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The same quad with sane settings builds, so the cases above fail for their own reason.
    EXPECT_NE(NavMesh::Build(quad, quadTris), nullptr);

    std::string error;
    EXPECT_EQ(NavMesh::BuildFromBoxes({}, {}, {}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(NavMesh::BuildFromBoxes({}, {test::RoomWall()}, {}, &error), nullptr);
    // The box's max y of -1 lies below its min y of 0, so it is inverted and must be refused.
    EXPECT_EQ(NavMesh::BuildFromBoxes({{{0.f, 0.f, 0.f}, {1.f, -1.f, 1.f}}}, {}, {}, &error),
              nullptr);
}

}  // namespace
}  // namespace engine::nav
