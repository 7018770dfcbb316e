#pragma once
// Rich text markup used by every string the game draws: a small tag language for colour
// and weight. Recognised tags (case-insensitive):
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <color=red> ... </color>
//   <b> ... </b>      bold
//   <i> ... </i>      accepted and ignored (no italic face)
// Anything else between '<' and '>' is shown as written, so prices like "<5" survive.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::gfx {

// Parses "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "orange", ...) into
// 0..1 RGBA. Quotes around the value are allowed. Returns nullopt for anything else.
std::optional<glm::vec4> ParseColour(std::string_view text);

struct TextSpan {
    std::string text;  // UTF-8, tags removed
    glm::vec4 colour{1.0f};
    bool bold = false;
};

// Splits marked-up text into runs of equal style. Text outside any colour tag takes
// `baseColour`; the base colour's alpha also scales tag colours so fading a label fades
// its coloured words. Unclosed tags run to the end; stray closing tags are dropped.
std::vector<TextSpan> ParseRichText(std::string_view text, glm::vec4 baseColour = glm::vec4(1.0f));

// The visible text with all recognised tags removed.
std::string StripRichText(std::string_view text);

// Decodes one code point from UTF-8 at `pos` and advances it. Malformed sequences yield
// U+FFFD and advance by one byte so decoding always makes progress.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace engine::gfx
