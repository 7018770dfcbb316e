#pragma once
// Building UI in code, one line per element:
//
//     auto& canvas = ui::MakeCanvas(world, "HUD");
//     auto& bar = ui::Panel(canvas, "TopBar", ui::RectSpec::TopStrip(120), Color{0, 0, 0, 0.6f});
//     ui::Label(bar, "Cash", "$0", ui::RectSpec::At(ui::kLeft, {40, 0}, {400, 100}), 48);
//     ui::MakeButton(bar, "Pause", "II", ui::RectSpec::At(ui::kRight, {-40, 0}, {100, 100}),
//                    [&] { Pause(); });
//
// Every helper builds its object in one construction, so components wake with their fields set.

#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {

// Anchor points of the parent rect (x from the left, y from the bottom).
inline const glm::vec2 kTopLeft{0.f, 1.f}, kTop{0.5f, 1.f}, kTopRight{1.f, 1.f};
inline const glm::vec2 kLeft{0.f, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1.f, 0.5f};
inline const glm::vec2 kBottomLeft{0.f, 0.f}, kBottom{0.5f, 0.f}, kBottomRight{1.f, 0.f};

struct RectSpec {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.f};  // anchoredPosition, y up
    glm::vec2 size{100.f};    // sizeDelta

    // A fixed size at one anchor point; the pivot is that same point, so `position` is the
    // offset from the matching corner or edge of the parent.
    static RectSpec At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    static RectSpec Centered(glm::vec2 size, glm::vec2 position = {0.f, 0.f});
    // Fills the parent, inset on each side.
    static RectSpec Fill(float inset = 0.f);
    static RectSpec Fill(float left, float bottom, float right, float top);
    // Full-width strips along the top or bottom edge.
    static RectSpec TopStrip(float height);
    static RectSpec BottomStrip(float height);

    RectSpec& WithPivot(glm::vec2 p) {
        pivot = p;
        return *this;
    }
    void ApplyTo(RectTransform& rt) const;
};

// A root canvas scaled to the reference resolution.
GameObject& MakeCanvas(World& world, std::string name, int sortingOrder = 0,
                       glm::vec2 referenceResolution = {1920.f, 1080.f});
// An empty element (a container for layouts or grouping).
GameObject& Element(GameObject& parent, std::string name, const RectSpec& rect);
// An element with a solid picture.
GameObject& Panel(GameObject& parent, std::string name, const RectSpec& rect, Color color);
Image& MakeImage(GameObject& parent, std::string name, const RectSpec& rect,
                 std::shared_ptr<Sprite> sprite, Color color = Color::White());
Text& Label(GameObject& parent, std::string name, std::string text, const RectSpec& rect,
            float fontSize = 36.f, Color color = Color{0.196f, 0.196f, 0.196f, 1.f},
            TextAnchor alignment = TextAnchor::MiddleCenter);
// A button with a background picture and a child label named "Text" filling it.
Button& MakeButton(GameObject& parent, std::string name, std::string label, const RectSpec& rect,
                   std::function<void()> onClick = {}, Color background = Color::White(),
                   float fontSize = 36.f);

}  // namespace engine::ui
