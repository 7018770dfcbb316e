#pragma once
// Internal: visits the drawn UI in draw order (canvases by sorting order, then each tree
// depth first, parents before children, earlier siblings first). Shared by the draw list and
// the pointer ray cast so both always agree on what is on top.

#include "platform/engine/ui/UiGraphics.h"

#include <vector>

namespace engine {
class World;
}

namespace engine::ui::detail {

struct WalkState {
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool interactable = true;
    std::vector<ScreenRect> clips;  // active mask rectangles, innermost last
};

class UiVisitor {
  public:
    virtual ~UiVisitor() = default;
    // A live graphic. `drawn` is false for the graphic of a mask that hides it (it still takes
    // the pointer).
    virtual void OnGraphic(Graphic& g, const UiSpace& space, const WalkState& state,
                           bool drawn) = 0;
    // `owner` is the masking object (for a layer inside masks: the layer's canvas object).
    virtual void OnPushClip(const ScreenRect& clip, const GameObject& owner) {
        (void)clip;
        (void)owner;
    }
    virtual void OnPopClip() {}
};

void WalkUi(World& world, UiVisitor& visitor);

// Group settings in force at `go` (its own CanvasGroups included).
WalkState GroupStateAt(const GameObject& go);

}  // namespace engine::ui::detail
