/*
 * Turns a pointer position into a stick vector at most 1 long and places the knob from it. The
 * dead zone and snapping apply only when an axis is read, so input stays raw.
 */
#include "platform/engine/ui/UiJoystick.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Joystick::Axis(float v, bool snap) const {
    if (std::abs(v) < deadZone) return 0.f;
    if (snap) return v > 0.f ? 1.f : -1.f;
    return v;
}

void Joystick::PointAt(glm::vec2 screen) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const ScreenRect r = rt->screenRect();
    if (r.w <= 0.f || r.h <= 0.f) return;
    // Screen y grows downwards; the input's y grows upwards.
    glm::vec2 v{(screen.x - r.center().x) / (r.w * 0.5f), (r.center().y - screen.y) / (r.h * 0.5f)};
    const float len = glm::length(v);
    if (len > 1.f) v /= len;
    input = v;
    PlaceKnob();
}

void Joystick::Release() {
    input = glm::vec2(0.f);
    PlaceKnob();
}

void Joystick::PlaceKnob() {
    auto* k = knob.get();
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!k || !rt) return;
    // With sizeDeltas of 200 and 80, full deflection offsets the knob by 60.
    k->anchoredPosition = input * (rt->sizeDelta - k->sizeDelta) * 0.5f;
}

}  // namespace engine::ui
