// Flat colliders: their place in the 2D world and their outlines.

#include "platform/scene/Physics2D.h"

#include "platform/engine/ui/UiRect.h"
#include "platform/scene/SceneMath.h"

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {
constexpr float kDepth = 1.f;  // extrusion along Z; flat colliders share z = 0 or nearly
constexpr int kCircleSides = 16;
}  // namespace

void Collider2D::PlanePose(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const {
    if (gameObject().GetComponent<ui::RectTransform>()) {
        // On screen: pixels measured up from the bottom edge, like the element's own units.
        const ui::UiSpace s = ui::SpaceOf(gameObject());
        const glm::vec3 pivot = s.toScreen * glm::vec3(0.f, 0.f, 1.f);
        const glm::vec2 k = s.pixelScale();
        position = {pivot.x, pivot.y, 0.f};
        rotation = glm::angleAxis(glm::radians(s.rotationDegrees()), glm::vec3(0.f, 0.f, 1.f));
        scale = {k.x, k.y, 1.f};
        return;
    }
    const scene::WorldPose w = scene::WorldPoseOf(transform());
    position = w.position;
    rotation = w.rotation;
    scale = {w.scale.x, w.scale.y, 1.f};
}

physics::Shape BoxCollider2D::BuildShape() const {
    return physics::Shape::MakeFlatBox(glm::abs(size) * 0.5f, kDepth, offset);
}

physics::Shape CircleCollider2D::BuildShape() const {
    std::vector<glm::vec2> outline;
    const float r = std::abs(radius);
    for (int i = 0; i < kCircleSides; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kCircleSides;
        outline.push_back(offset + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return physics::Shape::MakeFlatPolygon(outline, kDepth);
}

physics::Shape PolygonCollider2D::BuildShape() const {
    std::vector<glm::vec2> outline;
    for (const glm::vec2& p : points) outline.push_back(p + offset);
    if (outline.size() < 3) {  // nothing to enclose: a speck
        outline = {offset + glm::vec2(-1e-3f, -1e-3f), offset + glm::vec2(1e-3f, -1e-3f),
                   offset + glm::vec2(0.f, 1e-3f)};
    }
    return physics::Shape::MakeFlatPolygon(outline, kDepth);
}

}  // namespace engine
