#pragma once
// Cameras: projection, world <-> screen conversion and the ray through a screen point.
// Screen coordinates are pixels with the origin at the top-left corner.

#include "platform/engine/Object.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
    glm::vec3 GetPoint(float d) const { return origin + direction * d; }
};

struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;  // normalised
    SM_RECORD(ViewportRect, x, y, width, height)
};

class Camera : public Component {
    SM_COMPONENT(Camera, fieldOfView, nearClipPlane, farClipPlane, rect, depth)
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    ViewportRect rect;
    float depth = 0.f;
    glm::vec4 backgroundColor{0.53f, 0.75f, 0.92f, 1.f};

    // The first enabled camera tagged "MainCamera" (null when none).
    static Camera* main(World& w);

    glm::vec2 screenSize() const;  // the engine's screen, in pixels
    glm::vec4 pixelRect() const;   // x, y (top-left), width, height
    float aspect() const;
    glm::mat4 viewMatrix() const;        // world -> camera (camera looks along +Z)
    glm::mat4 projectionMatrix() const;  // camera -> clip, for a +Z-forward camera
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // x, y in pixels (top-left origin), z = distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& p) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& vp) const;  // (0,0) bottom-left, (1,1) top-right
};

}  // namespace engine
