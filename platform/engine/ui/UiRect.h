#pragma once
// Where UI elements sit: rect transforms (anchors, pivot, position, size), the canvases at the
// roots of UI trees and the groups and masks that affect a whole subtree.
//
// Authoring space follows the usual editor conventions: anchors and pivots are fractions of the
// parent rectangle with (0, 0) at its bottom-left corner, and anchoredPosition is measured in
// canvas units with y pointing up. Everything computed for the screen (rects, hit points, the
// draw list) is in pixels with the origin at the top-left corner, like the pointer.

#include "platform/engine/Object.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {
struct Screen;
}

namespace engine::ui {

class Canvas;

// An axis-aligned rectangle on screen, pixels, origin top-left, y down.
struct ScreenRect {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    SM_RECORD(ScreenRect, x, y, w, h)

    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    glm::vec2 size() const { return {w, h}; }
    ScreenRect Intersect(const ScreenRect& o) const;
};

// The rectangle of an element in its own space (canvas units, y up, origin at the pivot) and
// the map from that space to the screen.
struct UiSpace {
    glm::mat3 toScreen{1.f};  // local -> screen pixels measured up from the bottom edge
    glm::vec2 rectMin{0.f};
    glm::vec2 rectSize{0.f};
    float screenHeight = 0.f;
    const Canvas* canvas = nullptr;  // root canvas; null outside any canvas

    glm::vec2 ToScreen(glm::vec2 local) const;                 // top-left pixels
    std::optional<glm::vec2> ToLocal(glm::vec2 screen) const;  // null when scaled to nothing
    bool Contains(glm::vec2 screen) const;
    ScreenRect Bounds() const;  // bounding box of the (possibly rotated) rectangle
    // Canvas units -> pixels along the element's x and y axes (canvas scale times the scale
    // of the element and its parents).
    glm::vec2 pixelScale() const;
    // Rotation on screen, degrees counter-clockwise.
    float rotationDegrees() const;
};

enum class Axis { Horizontal = 0, Vertical = 1 };
SM_ENUM(Axis, Horizontal, Vertical)

class RectTransform : public Component {
    SM_COMPONENT(RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f};

    // Size in canvas units given the parent's current rect.
    glm::vec2 size() const;
    // Rect relative to the pivot, canvas units, y up: (x, y) is the bottom-left corner.
    glm::vec4 rect() const;
    UiSpace space() const;
    ScreenRect screenRect() const;
    glm::vec2 screenPivot() const;
    bool ContainsScreenPoint(glm::vec2 p) const;

    // Edges relative to the anchor corners, canvas units.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot); }
    void setOffsetMin(glm::vec2 v);
    void setOffsetMax(glm::vec2 v);

    // Moves the element so that its pivot lands on a screen point (top-left pixels).
    void SetScreenPosition(glm::vec2 screen);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both corners to the parent's corners with the given insets (a stretched panel).
    void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);

    // The root canvas of this element's tree (null when outside any canvas).
    Canvas* canvas() const;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
SM_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// Root of a UI tree. It covers the whole screen; with ScaleWithScreenSize its unit is chosen so
// that the reference resolution fits, blending the width and height ratios logarithmically by
// matchWidthOrHeight (0 = match width, 1 = match height). Canvases draw in sortingOrder
// (higher on top), ties in hierarchy order. A canvas inside another one only starts its own
// layer when overrideSorting is set.
class Canvas : public Component {
    SM_COMPONENT(Canvas, sortingOrder, overrideSorting, scaleMode, referenceResolution,
                 matchWidthOrHeight, scaleFactor)
  public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.f;  // used by ConstantPixelSize

    float ScaleFor(float screenWidth, float screenHeight) const;
    float currentScale() const;  // for the engine's screen
    bool isRootCanvas() const;
};

// Fades a subtree (alpha multiplies down), makes it ignore the pointer (blocksRaycasts) or
// makes its buttons non-interactable.
class CanvasGroup : public Component {
    SM_COMPONENT(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups)
  public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the element's children to its rectangle, for drawing and for the pointer.
class Mask : public Component {
    SM_COMPONENT(Mask, showMaskGraphic)
  public:
    bool showMaskGraphic = true;
};

// ---- computing spaces ----
// Space of the whole screen (what objects outside any canvas measure against).
UiSpace ScreenSpace(const Screen& screen);
// Space of a root canvas on that screen.
UiSpace CanvasSpace(const Canvas& canvas, const Screen& screen);
// Space of `child` inside its parent's space. Objects without a RectTransform share their
// parent's space; a root canvas starts a new one.
UiSpace ChildSpace(const UiSpace& parent, const GameObject& child, const Screen& screen);
UiSpace SpaceOf(const GameObject& go);
// Size of the object's rect in canvas units (cheaper than SpaceOf).
glm::vec2 RectSizeOf(const GameObject& go);

}  // namespace engine::ui
