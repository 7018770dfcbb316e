#pragma once
// The look of the game's screens on the 1920x1080 reference canvas: a bright, friendly palette,
// rounded panels, large text and clear buttons, with helpers that build the recurring pieces.

#include "platform/engine/ui/Ui.h"

#include <functional>
#include <string>

namespace game::content {

namespace palette {
inline constexpr engine::Color kSky{0.369f, 0.784f, 0.949f, 1.f};      // menu background
inline constexpr engine::Color kSkyDeep{0.180f, 0.525f, 0.871f, 1.f};  // top bar, headers
inline constexpr engine::Color kPanel{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::Color kPanelSoft{0.953f, 0.965f, 0.992f, 1.f};  // cards on panels
inline constexpr engine::Color kInk{0.169f, 0.176f, 0.259f, 1.f};        // body text
inline constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::Color kGreen{0.263f, 0.769f, 0.396f, 1.f};   // go, yes, play
inline constexpr engine::Color kOrange{1.f, 0.541f, 0.239f, 1.f};     // titles, highlights
inline constexpr engine::Color kCoral{1.f, 0.353f, 0.373f, 1.f};      // no, quit, fail
inline constexpr engine::Color kBlue{0.239f, 0.545f, 1.f, 1.f};       // neutral actions
inline constexpr engine::Color kPurple{0.608f, 0.349f, 0.714f, 1.f};  // gems
inline constexpr engine::Color kSun{1.f, 0.761f, 0.2f, 1.f};          // rewards
inline constexpr engine::Color kShade{0.f, 0.f, 0.f, 0.55f};          // behind popups
inline constexpr engine::Color kLock{0.118f, 0.133f, 0.2f, 0.72f};    // lock overlays
}  // namespace palette

inline constexpr float kTitleSize = 84.f;
inline constexpr float kHeaderSize = 64.f;
inline constexpr float kButtonSize = 48.f;
inline constexpr float kBodySize = 44.f;
inline constexpr float kRadius = 36.f;
inline constexpr float kTopBarHeight = 130.f;

// A rounded solid panel.
engine::GameObject& RoundPanel(engine::GameObject& parent, std::string name,
                               const engine::ui::RectSpec& rect, engine::Color color,
                               float radius = kRadius);
// A rounded button with a bold white (or dark, on light colours) label.
engine::ui::Button& StyledButton(engine::GameObject& parent, std::string name, std::string label,
                                 const engine::ui::RectSpec& rect, engine::Color color,
                                 float fontSize = kButtonSize);
// Bold text.
engine::ui::Text& BoldLabel(
    engine::GameObject& parent, std::string name, std::string text,
    const engine::ui::RectSpec& rect, float fontSize, engine::Color color,
    engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);

// A full-screen menu: background, title below the top bar, and (unless `withBack`) no back
// button. The back button runs the menu manager's BackButtonClick.
engine::GameObject& MenuScreen(engine::GameObject& parent, std::string name, std::string title,
                               bool withBack = true);

// A popup: a shade over everything and a centred rounded panel with a header band.
// Returns the panel's content area (below the header); the popup root is its grand-parent.
struct PopupParts {
    engine::GameObject* root = nullptr;     // activated to show the popup
    engine::GameObject* panel = nullptr;    // the white panel
    engine::GameObject* content = nullptr;  // area between header and button row
    engine::GameObject* buttons = nullptr;  // the bottom row (a horizontal layout)
};
PopupParts PopupScreen(engine::GameObject& parent, std::string name, std::string title,
                       glm::vec2 size = {1160.f, 780.f}, engine::Color header = palette::kOrange,
                       bool shade = true);

// A button in a popup's bottom row.
engine::ui::Button& RowButton(const PopupParts& p, std::string name, std::string label,
                              engine::Color color, float width = 320.f);

}  // namespace game::content
