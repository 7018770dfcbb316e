/*
 * Builds one ordered list of what lies ahead by joining an overlap test at the ray's origin with a
 * sphere sweep along it. Overlaps come first, nearest first, so a caller that takes the first
 * match prefers whoever is already close.
 */
#include "conversation/LookAhead.h"

#include <algorithm>

namespace game {

std::vector<engine::RaycastHit> LookAheadHits(engine::Engine& eng, const engine::Ray& ray,
                                              float radius, float maxDistance,
                                              engine::LayerMask mask) {
    std::vector<engine::RaycastHit> hits;
    // Normalizing a zero vector gives NaN, and NaN < 0 is false, so the test below would drop
    // nothing; +z replaces it.
    const glm::vec3 dir =
        glm::length(ray.direction) > 0.f ? glm::normalize(ray.direction) : glm::vec3(0.f, 0.f, 1.f);
    for (engine::Collider* c : engine::Physics::OverlapSphere(eng, ray.origin, radius, mask)) {
        engine::GameObject& go = c->gameObject();
        const glm::vec3 at = go.transform().position();
        glm::vec3 flat = at - ray.origin;
        flat.y = 0.f;
        // Facing +z, an offset of (1, 0, -0.5) gives -0.5 and is dropped, while (0.5, 0, 1) gives
        // 1 and stays.
        if (glm::dot(flat, dir) < 0.f) continue;  // beside or behind: not ahead
        engine::RaycastHit h;
        h.collider = c;
        h.gameObject = &go;
        h.transform = &go.transform();
        // The object's position serves as the hit point, and the sort measures from it because
        // distance is 0 for all of these.
        h.point = at;
        h.distance = 0.f;
        hits.push_back(h);
    }
    // Stable: two at the same distance keep the order they were found in, in every build.
    std::stable_sort(hits.begin(), hits.end(), [&](const auto& a, const auto& b) {
        return glm::length(a.point - ray.origin) < glm::length(b.point - ray.origin);
    });
    for (const engine::RaycastHit& h :
         engine::Physics::SphereCastAll(eng, ray, radius, maxDistance, mask)) {
        // Compared by collider, so one object with two colliders can still appear twice.
        const bool seen = std::any_of(hits.begin(), hits.end(),
                                      [&](const auto& o) { return o.collider == h.collider; });
        if (!seen) hits.push_back(h);
    }
    return hits;
}

}  // namespace game
