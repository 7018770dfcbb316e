#pragma once
// Flat colliders for 2D triggers in a plane (the prize wheel's segments and its pointer).
//
// A 2D collider is a thin solid in the XY plane of its object: its outline extruded one unit
// along Z. 2D colliders live in a physics world of their own without gravity, so they only ever
// meet each other, never the 3D scene, and 3D queries do not see them. Their overlaps raise the
// same OnTriggerEnter / Stay / Exit callbacks as 3D triggers; `other` is then a Collider2D.
//
// Where the plane is:
//  - on a UI element (an object with a RectTransform) the outline is in the element's own
//    canvas units, y up, origin at its pivot, and the element's place, turn and scale on screen
//    move it (the plane is the screen, in pixels);
//  - on any other object the outline is in the object's local XY plane, placed by its transform.
//
// 2D colliders have no rigid bodies: they are static until they move, then kinematic (see
// Physics.h). At least one of two colliders must be a trigger for the pair to report, and at
// least one of them must have moved since it was enabled.

#include "platform/scene/Physics.h"

#include <glm/vec2.hpp>

namespace engine {

class Collider2D : public Collider {
  public:
    glm::vec2 offset{0.f};  // outline offset in the plane

    bool is2D() const override { return true; }
    // Place in the 2D world: position, turn about Z, scale.
    void PlanePose(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const;
};

class BoxCollider2D : public Collider2D {
    SM_COMPONENT(BoxCollider2D, isTrigger, offset, size)
  public:
    glm::vec2 size{1.f};
    physics::Shape BuildShape() const override;
    glm::vec4 ShapeKey() const override { return {size, offset}; }
};

// A circle, as a 16-sided polygon.
class CircleCollider2D : public Collider2D {
    SM_COMPONENT(CircleCollider2D, isTrigger, offset, radius)
  public:
    float radius = 0.5f;
    physics::Shape BuildShape() const override;
    glm::vec4 ShapeKey() const override { return {radius, offset, 0.f}; }
};

// A convex outline (a wheel segment); points in order around it. Call MarkChanged() after
// changing the points at run time.
class PolygonCollider2D : public Collider2D {
    SM_COMPONENT(PolygonCollider2D, isTrigger, offset, points)
  public:
    std::vector<glm::vec2> points;
    void MarkChanged() { ++version_; }
    physics::Shape BuildShape() const override;
    glm::vec4 ShapeKey() const override {
        return {static_cast<float>(version_), static_cast<float>(points.size()), offset};
    }

  private:
    uint32_t version_ = 0;
};

}  // namespace engine
