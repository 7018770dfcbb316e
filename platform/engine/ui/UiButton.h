#pragma once
// Buttons: a click runs onClick while the button is interactable; the target picture is tinted
// by state (normal, highlighted under the pointer, pressed, disabled).

#include "platform/engine/Events.h"
#include "platform/engine/ui/UiEvents.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.f;
    SM_RECORD(ColorBlock, normalColor, highlightedColor, pressedColor, disabledColor,
              colorMultiplier)
};

enum class Transition { None, ColorTint };
SM_ENUM(Transition, None, ColorTint)

class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
    SM_COMPONENT(Button, interactable, transition, targetGraphic, colors, onClick)
  public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Handle<Graphic> targetGraphic;  // unset: the graphic on the button's own object
    ColorBlock colors;
    AuthoredEvent<> onClick;

    enum class State { Normal, Highlighted, Pressed, Disabled };

    // Presses the button as a click would: runs onClick when it is active and interactable.
    void Press();
    // Own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    State state() const;
    Graphic* target() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void OnEnable() override { ApplyTransition(); }
    void LateUpdate() override { ApplyTransition(); }
    void OnDisable() override;

  private:
    void ApplyTransition();
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine::ui
