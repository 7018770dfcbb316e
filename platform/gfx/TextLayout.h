#pragma once
// Line breaking, alignment and measuring of (rich) text. GL-free so UI layout code and
// tests can use it without a window.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/gfx/Font.h"

namespace engine::gfx {

enum class HAlign : std::uint8_t { Left, Centre, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
    float size = 16.0f;  // pixels per em
    glm::vec4 colour{1.0f};
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = false;         // break lines at the box width
    bool rich = true;          // interpret <color>/<b> tags
    float lineSpacing = 1.0f;  // multiplies the font's line height
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    FontFace face = FontFace::Regular;
    glm::vec2 pen{0.0f};  // pen position on the baseline, relative to the box's top-left
    glm::vec4 colour{1.0f};
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces or line breaks)
    glm::vec2 size{0.0f};             // widest line x number of lines * line height
    glm::vec2 offset{0.0f};           // top-left of the text block inside the box
    int lineCount = 0;
    float lineHeight = 0.0f;
};

// Lays `text` out in a box of `boxSize` pixels (y down). A zero box width means no
// wrapping and alignment around x = 0; likewise a zero height aligns around y = 0.
// Trailing spaces do not count towards a line's width; a word longer than the box is
// broken between characters. Empty text has no lines.
TextLayout LayoutText(const Font& font, std::string_view text, const TextStyle& style,
                      glm::vec2 boxSize);

// Size of the text block: the widest line by the number of lines times the line height.
// `wrapWidth` > 0 wraps like a UI label of that width would.
glm::vec2 MeasureText(const Font& font, std::string_view text, float size, float wrapWidth = 0.0f,
                      bool rich = true);

}  // namespace engine::gfx
