/*
 * Supplies the line's points in world coordinates, returning a copy as stored or converting each
 * through the object's transform.
 */
#include "platform/scene/LineRenderer.h"

namespace engine {

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    const Transform& t = gameObject().transform();
    for (auto& p : positions) out.push_back(t.TransformPoint(p));
    return out;
}

}  // namespace engine
