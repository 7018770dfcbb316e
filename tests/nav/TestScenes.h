#pragma once
// Small levels shared by the nav tests.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"

namespace engine::nav::test {

// A 20 x 10 m room with a wall across x = 10 from z = 0 to z = 7; the way
// around is the 3 m gap at the far end. Next to it, 6 m away, a separate
// 10 x 10 m platform with a 4 x 4 m counter in the middle.
inline Box RoomFloor() {
    return {{0.f, 0.f, 0.f}, {20.f, 0.f, 10.f}};
}
inline Box RoomWall() {
    return {{9.5f, 0.f, 0.f}, {10.5f, 2.5f, 7.f}};
}
inline Box IslandFloor() {
    return {{26.f, 0.f, 0.f}, {36.f, 0.f, 10.f}};
}
inline Box IslandCounter() {
    return {{29.f, 0.f, 3.f}, {33.f, 1.f, 7.f}};
}

inline std::unique_ptr<NavMesh> BuildRoom() {
    std::string error;
    auto mesh = NavMesh::BuildFromBoxes({RoomFloor(), IslandFloor()}, {RoomWall(), IslandCounter()},
                                        {}, &error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

// A 20 x 4 m corridor along x.
inline std::unique_ptr<NavMesh> BuildCorridor() {
    std::string error;
    auto mesh = NavMesh::BuildFromBoxes({{{0.f, 0.f, 0.f}, {20.f, 0.f, 4.f}}}, {}, {}, &error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

// Whether the segment a-b crosses the box, seen from above.
inline bool CrossesFromAbove(const glm::vec3& a, const glm::vec3& b, const Box& box) {
    float t0 = 0.f;
    float t1 = 1.f;
    const float from[2] = {a.x, a.z};
    const float delta[2] = {b.x - a.x, b.z - a.z};
    const float lo[2] = {box.min.x, box.min.z};
    const float hi[2] = {box.max.x, box.max.z};
    for (int axis = 0; axis < 2; ++axis) {
        if (delta[axis] == 0.f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - from[axis]) / delta[axis];
        float tb = (hi[axis] - from[axis]) / delta[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

inline float DistanceFromAbove(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace engine::nav::test
