/*
 * Turns pointer events into clicks and a tint on the button's graphic. The handlers record whether
 * the pointer is down and inside, and ApplyTransition derives the state from those flags and
 * interactability, then colours the target.
 */
#include "platform/engine/ui/UiButton.h"

#include "platform/engine/ui/UiWalk.h"

namespace engine::ui {

// Null when no graphic is assigned and the object has none of its own.
Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && detail::GroupStateAt(gameObject()).interactable;
}

// The order sets priority: disabled beats everything, and a held pointer that slides off shows
// Normal but Pressed again on return.
Button::State Button::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

// Checks again here, so direct calls obey the same conditions as clicks.
void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}
void Button::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyTransition();
}
void Button::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyTransition();
}
void Button::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTransition();
}
void Button::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTransition();
}

void Button::OnDisable() {
    // Forgets the pointer, so the button does not come back looking pressed.
    pointerDown_ = pointerInside_ = false;
    if (transition == Transition::ColorTint)
        if (Graphic* g = target()) g->tint = Color::White();
}

void Button::ApplyTransition() {
    if (transition != Transition::ColorTint) return;
    Graphic* g = target();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state()) {
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
        case State::Normal:
            break;
    }
    g->tint = c * colors.colorMultiplier;
}

}  // namespace engine::ui
