// The procedural primitives: size, winding, normals and closure.
#include <cmath>
#include <map>
#include <tuple>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/gfx/Primitives.h"

namespace {

using namespace engine::gfx;

// One row per shape. For the capsule, radius 0.25 gives a radius squared of 0.0625 and cubed of
// 0.015625; the straight part is 0.5 high, so the volume is about 0.098 + 0.065 = 0.164.
struct Expectation {
    PrimitiveKind kind;
    // Full size along each axis, not half of it.
    glm::vec3 extent;
    float volume;  // 0: open surface
};

// Volumes of the ideal shapes; the 16-sided versions come out a little smaller.
const Expectation kExpected[] = {
    {PrimitiveKind::Box, {1, 1, 1}, 1.0f},
    {PrimitiveKind::Cylinder, {1, 1, 1}, glm::pi<float>() / 4.0f},
    {PrimitiveKind::Sphere, {1, 1, 1}, glm::pi<float>() / 6.0f},
    {PrimitiveKind::Capsule,
     {0.5f, 1, 0.5f},
     glm::pi<float>() * 0.0625f * 0.5f + 4.0f / 3.0f * glm::pi<float>() * 0.015625f},
    {PrimitiveKind::Plane, {1, 0, 1}, 0.0f},
    {PrimitiveKind::Cone, {1, 1, 1}, glm::pi<float>() / 12.0f},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Expectation. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Expectation& e, std::ostream* os) {
    *os << PrimitiveName(e.kind);
}

class PrimitiveTest : public ::testing::TestWithParam<std::tuple<Expectation, MeshDetail>> {
  protected:
    const Expectation& E() const { return std::get<0>(GetParam()); }
    MeshData Build() const { return BuildPrimitive(E().kind, std::get<1>(GetParam())); }
};

TEST_P(PrimitiveTest, FitsTheUnitBox) {
    const Expectation& e = E();
    const MeshData mesh = Build();
    ASSERT_FALSE(mesh.vertices.empty());
    // The bounds start inverted, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(hi[i] - lo[i], e.extent[i], 0.02f) << "axis " << i;
        // The sum of the two bounds is twice the offset of the centre, so it must vanish. This is
        // held tighter than the size, where a coarse round shape may fall slightly short.
        EXPECT_NEAR(hi[i] + lo[i], 0.0f, 1e-4f) << "centred on axis " << i;
    }
}

TEST_P(PrimitiveTest, WindingNormalsAndClosure) {
    const Expectation& e = E();
    const MeshData mesh = Build();
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    using Key = std::tuple<long, long, long>;
    // Flat normals force neighbouring faces to keep separate vertices at the same place, so
    // indices cannot show which edges are shared. Positions rounded to a ten-thousandth can.
    auto key = [](glm::vec3 p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Key, Key>, int> edges;  // directed
    float volume = 0.0f;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const MeshVertex* v[3];
        for (int i = 0; i < 3; ++i) {
            ASSERT_LT(mesh.indices[t + i], mesh.vertices.size());
            v[i] = &mesh.vertices[mesh.indices[t + i]];
        }
        // The length is twice the triangle's area and the direction follows the winding, so this
        // one vector serves the degenerate, normal and facing checks.
        const glm::vec3 wound =
            glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
        ASSERT_GT(glm::length(wound), 1e-7f) << "degenerate triangle " << t / 3;
        const glm::vec3 centroid = (v[0]->position + v[1]->position + v[2]->position) / 3.0f;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(glm::length(v[i]->normal), 1.0f, 1e-4f);
            EXPECT_NEAR(glm::length(v[i]->smoothNormal), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(glm::normalize(wound), v[i]->normal), 0.999f)
                << "flat normal disagrees with counter-clockwise winding";
            EXPECT_GT(glm::dot(v[i]->smoothNormal, v[i]->normal), 0.0f);
            EXPECT_GE(v[i]->uv.x, 0.0f);
            EXPECT_LE(v[i]->uv.y, 1.0f);
        }
        if (e.volume > 0.0f) {
            // Works because the closed shapes are convex and centred on the origin: an outward
            // face then points the same way as its centroid.
            EXPECT_GT(glm::dot(wound, centroid), 0.0f) << "face points inwards";
        } else {
            EXPECT_GT(v[0]->normal.y, 0.999f) << "plane faces up";
        }
        // Adds the signed volume of the tetrahedron from the origin to this triangle. For a unit
        // box cut into 12 equal triangles each adds 1/12, giving 1 in total.
        volume += glm::dot(v[0]->position, glm::cross(v[1]->position, v[2]->position)) / 6.0f;
        for (int i = 0; i < 3; ++i) {
            ++edges[{key(v[i]->position), key(v[(i + 1) % 3]->position)}];
        }
    }
    if (e.volume > 0.0f) {
        // Watertight with consistent orientation: each edge is walked once each way.
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            const auto reverse = edges.find({edge.second, edge.first});
            EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "open or flipped edge";
        }
        // The lower bound leaves room for the flat facets of round shapes, which cut inside the
        // ideal surface; the upper one allows for rounding alone.
        EXPECT_GT(volume, e.volume * 0.8f);
        EXPECT_LE(volume, e.volume * 1.001f);
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PrimitiveTest,
                         ::testing::Combine(::testing::ValuesIn(kExpected),
                                            ::testing::Values(MeshDetail::Normal, MeshDetail::Low)),
                         [](const auto& info) {
                             // Test names must be unique within a suite, so the low-detail variant
                             // of each shape needs its own suffix.
                             return std::string(PrimitiveName(std::get<0>(info.param).kind)) +
                                    (std::get<1>(info.param) == MeshDetail::Low ? "_low" : "");
                         });

TEST(Primitives, BoxCornersInflateAlongTheDiagonal) {
    const MeshData box = BuildPrimitive(PrimitiveKind::Box);
    for (const auto& v : box.vertices) {
        // A corner at (0.5, 0.5, 0.5) has the diagonal (0.577, 0.577, 0.577) as its smooth normal.
        // All copies of a corner then move together when pushed outwards, and no gap opens between
        // the faces.
        EXPECT_NEAR(glm::dot(v.smoothNormal, glm::normalize(v.position)), 1.0f, 1e-4f);
    }
}

}  // namespace
