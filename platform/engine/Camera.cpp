/*
 * Converts between world space, a normalised viewport and screen pixels. World points go forward
 * through the view and projection matrices, while rays are built directly from the field of view
 * and aspect, with no inverse projection. Both directions use pixelRect, so they agree for a
 * camera that covers only part of the screen.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::main(World& w) {
    // The first object in hierarchy order tagged MainCamera with a live camera.
    std::vector<GameObject*> tagged;
    for (auto* c : w.LiveComponents<Camera>())
        if (c->gameObject().CompareTag("MainCamera")) tagged.push_back(&c->gameObject());
    if (tagged.empty()) return nullptr;
    w.SortInHierarchyOrder(tagged);
    for (auto* c : tagged.front()->GetComponents<Camera>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

glm::vec2 Camera::screenSize() const {
    auto& s = engine().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

glm::vec4 Camera::pixelRect() const {
    auto s = screenSize();
    // The rect is authored with a bottom-left origin; screen pixels start top-left.
    float w = rect.width * s.x, h = rect.height * s.y;
    // On a 720 pixel high screen, a rect with y 0 and height 0.5 has h = 360 and a top edge at 720
    // - 360 = 360: the lower half.
    return {rect.x * s.x, s.y - (rect.y * s.y + h), w, h};
}

float Camera::aspect() const {
    auto r = pixelRect();
    // In this vector z is the width and w the height; a rect without height gives 1 instead of a
    // division by zero.
    return r.w > 0 ? r.z / r.w : 1.f;
}

glm::mat4 Camera::viewMatrix() const {
    const auto& t = transform();
    // Scale is left out, so a scaled parent does not stretch the view.
    glm::mat4 m = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& p) const {
    glm::vec4 v = viewMatrix() * glm::vec4(p, 1.f);
    glm::vec4 c = projectionMatrix() * v;
    auto r = pixelRect();
    // A point in the camera's own plane has no projection. Points behind the camera still get x
    // and y below, so callers must check that z is positive.
    if (std::abs(c.w) < 1e-8f) return {0, 0, v.z};
    glm::vec3 ndc = glm::vec3(c) / c.w;
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (1.f - (ndc.y * 0.5f + 0.5f)) * r.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    auto ray = ScreenPointToRay({screen.x, screen.y});
    // z is the distance along the camera's forward axis.
    float cosA = glm::dot(ray.direction, transform().forward());
    return ray.origin + ray.direction * (cosA > 1e-6f ? screen.z / cosA : screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    auto r = pixelRect();
    // Undoes the mapping in WorldToScreenPoint, flipping y because pixels run down and the
    // viewport runs up.
    glm::vec2 vp{(screen.x - r.x) / r.z, 1.f - (screen.y - r.y) / r.w};
    return ViewportPointToRay(vp);
}

Ray Camera::ViewportPointToRay(const glm::vec2& vp) const {
    float ty = std::tan(glm::radians(fieldOfView) * 0.5f);
    float tx = ty * aspect();
    // A point on the plane one unit ahead: at 60 degrees ty is about 0.577, so the top edge is at
    // y = 0.577 and viewport (0.5, 0.5) gives (0, 0, 1).
    glm::vec3 local{(vp.x * 2.f - 1.f) * tx, (vp.y * 2.f - 1.f) * ty, 1.f};
    const auto& t = transform();
    Ray ray;
    ray.direction = glm::normalize(t.rotation() * local);
    // Starts the ray on the near plane, so it cannot hit what the camera clips. Slanted rays
    // travel further to reach it, hence the division by the cosine.
    ray.origin = t.position() + ray.direction * (nearClipPlane / glm::max(1e-6f, glm::dot(ray.direction, t.forward())));
    return ray;
}

}  // namespace engine
