#pragma once
// Small transform helpers shared by the scene components.

#include "platform/engine/Object.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::scene {

struct WorldPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
};

// World position, rotation and lossy scale in one walk up the parents (the same values as
// Transform::position(), rotation() and lossyScale()).
inline WorldPose WorldPoseOf(const Transform& t) {
    WorldPose p{t.localPosition, t.localRotation, t.localScale};
    for (const GameObject* g = t.gameObject().parent(); g; g = g->parent()) {
        const Transform& pt = g->transform();
        p.position = pt.localPosition + pt.localRotation * (pt.localScale * p.position);
        p.rotation = pt.localRotation * p.rotation;
        p.scale = pt.localScale * p.scale;
    }
    return p;
}

// The local position, rotation and scale of a transform and of every parent, leaf first. While
// a snapshot still matches, the world pose computed from those fields has not changed; comparing
// is much cheaper than composing the pose again.
class ChainSnapshot {
  public:
    bool Matches(const Transform& t) const {
        size_t i = 0;
        for (const Transform* at = &t;; ++i) {
            if (i == levels_.size() || !levels_[i].Same(*at)) return false;
            const GameObject* up = at->gameObject().parent();
            if (!up) break;
            at = &up->transform();
        }
        return i + 1 == levels_.size();
    }
    void Take(const Transform& t) {
        levels_.clear();
        for (const Transform* at = &t;;) {
            levels_.push_back({at->localPosition, at->localRotation, at->localScale});
            const GameObject* up = at->gameObject().parent();
            if (!up) break;
            at = &up->transform();
        }
    }
    void Forget() { levels_.clear(); }
    const void* data() const { return levels_.data(); }

  private:
    struct Level {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        bool Same(const Transform& t) const {
            return position == t.localPosition && rotation.x == t.localRotation.x &&
                   rotation.y == t.localRotation.y && rotation.z == t.localRotation.z &&
                   rotation.w == t.localRotation.w && scale == t.localScale;
        }
    };
    std::vector<Level> levels_;
};

inline bool SameQuat(const glm::quat& a, const glm::quat& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Turns `from` towards `to` by at most maxDegrees.
inline glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float d = glm::dot(from, to);
    glm::quat target = d < 0.f ? -to : to;
    d = std::abs(d);
    if (d >= 1.f - 1e-7f) return to;
    const float angle = glm::degrees(2.f * std::acos(std::min(d, 1.f)));
    if (angle <= maxDegrees || angle <= 1e-4f) return to;
    return glm::normalize(glm::slerp(from, target, maxDegrees / angle));
}

// Yaw rotation looking along a horizontal direction (+Z forward).
inline glm::quat YawLookRotation(const glm::vec3& dir) {
    const float yaw = std::atan2(dir.x, dir.z);
    return glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f));
}

}  // namespace engine::scene
