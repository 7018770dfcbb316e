#pragma once
// An on-screen joystick: press inside its area and drag; the knob follows the pointer within
// the area and the input is the knob's offset from the centre, -1..1 on each axis. Released, it
// springs back to 0.

#include "platform/engine/ui/UiEvents.h"
#include "platform/engine/ui/UiRect.h"

namespace engine::ui {

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    SM_COMPONENT(Joystick, knob, snapX, snapY, deadZone, input)
  public:
    Handle<RectTransform> knob;  // moved with the input (may be unset)
    bool snapX = false;          // horizontal input snaps to -1, 0 or 1
    bool snapY = false;
    float deadZone = 0.1f;  // |input| below this reads as 0
    glm::vec2 input{0.f};   // the raw knob offset, -1..1

    float Horizontal() const { return Axis(input.x, snapX); }
    float Vertical() const { return Axis(input.y, snapY); }

    // Moves the knob to a pointer position (pixels, top-left origin).
    void PointAt(glm::vec2 screen);
    void Release();

    void OnPointerDown(PointerEventData& e) override { PointAt(e.position); }
    void OnPointerUp(PointerEventData&) override { Release(); }
    void OnBeginDrag(PointerEventData& e) override { PointAt(e.position); }
    void OnDrag(PointerEventData& e) override { PointAt(e.position); }
    void OnEndDrag(PointerEventData&) override { Release(); }
    void OnDisable() override { Release(); }

  private:
    float Axis(float v, bool snap) const;
    void PlaceKnob();
};

}  // namespace engine::ui
