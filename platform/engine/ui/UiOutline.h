#pragma once
// The outline highlight: a flag component that the renderers show as a coloured rim around a
// UI element or a 3D object (looked-at goods, the selected shop card, tutorial hints).

#include "platform/engine/ui/UiColor.h"
#include "platform/engine/Object.h"

namespace engine {

class Outline : public Component {
    SM_COMPONENT(Outline, outlineOn, effectColor, effectWidth)
  public:
    bool outlineOn = true;
    Color effectColor{1.f, 0.82f, 0.25f, 1.f};
    float effectWidth = 3.f;  // pixels

    // Drawn when the component is enabled on an active object and the flag is on.
    bool shown() const { return outlineOn && isActiveAndEnabled(); }
    void SetOn(bool on) { outlineOn = on; }
};

// True when `go` carries an outline that is shown.
inline bool HasOutlineShown(const GameObject& go) {
    for (auto* o : go.GetComponents<Outline>())
        if (o->shown()) return true;
    return false;
}

}  // namespace engine

namespace engine::ui {
using engine::Outline;
}
