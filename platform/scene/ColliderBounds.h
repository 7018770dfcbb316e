#pragma once
// The box a box collider fills, seen from another frame: the bounds of its eight corners, each
// taken to world space and then through `to` (identity for world space, or into a parent's
// local space).

#include "platform/scene/Physics.h"

#include <glm/glm.hpp>

#include <utility>

namespace engine {

template <class ToFrame>
std::pair<glm::vec3, glm::vec3> BoxBounds(const BoxCollider& c, ToFrame&& to) {
    const auto& t = c.gameObject().transform();
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            c.center +
            c.size * 0.5f * glm::vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        const glm::vec3 p = to(t.TransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

}  // namespace engine
