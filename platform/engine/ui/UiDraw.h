#pragma once
// The UI as plain draw data for the renderer: rectangles, texts and clip pushes/pops in
// painter's order (later items over earlier ones). Everything is in screen pixels with the
// origin at the top-left corner. Reading the scene does not change it: layouts are applied by
// the event system (or ApplyLayouts) beforehand.

#include "platform/engine/ui/UiGraphics.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace engine::ui {

enum class UiDrawKind : uint8_t { Rect, Text, PushClip, PopClip };
enum class UiFill : uint8_t { None, Horizontal, Vertical, Radial360 };
enum class UiFillOrigin : uint8_t { Left, Right, Bottom, Top };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Rect;
    ScreenRect rect;       // the element's rectangle before rotation (the clip for PushClip)
    float rotation = 0.f;  // degrees, counter-clockwise on screen, about the rect's centre
    glm::vec4 color{1.f};  // straight alpha; tint and group fading already applied
    const GameObject* source = nullptr;  // the element (valid during the frame); null for PopClip

    // ---- Rect ----
    std::shared_ptr<const Sprite> sprite;  // null: solid colour
    glm::vec4 uv{0.f, 0.f, 1.f, 1.f};      // u0, v0, u1, v1 of the sprite (v0 = top row)
    bool sliced = false;
    glm::vec4 slice{0.f};  // nine-slice border in screen pixels: left, top, right, bottom
    UiFill fill = UiFill::None;
    float fillAmount = 1.f;
    UiFillOrigin fillOrigin = UiFillOrigin::Left;
    bool fillClockwise = true;
    float cornerRadius = 0.f;  // pixels

    // ---- Rect and Text ----
    bool outline = false;
    glm::vec4 outlineColor{1.f, 0.82f, 0.25f, 1.f};
    float outlineWidth = 0.f;  // pixels

    // ---- Text ----
    std::string text;      // rich tags as written
    float fontSize = 0.f;  // pixels per em after canvas scaling
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.f;
};

std::vector<UiDrawItem> CollectDrawList(World& world);

}  // namespace engine::ui
