/*
 * Turns marked-up strings into styled runs of text and decodes UTF-8. ParseRichText scans for '<',
 * asks ReadTag whether a known tag starts there, and cuts the text into runs at the tags it
 * accepts; ReadTag hands colour values to ParseColour. Colour and bold are tracked separately, so
 * tags of the two sorts may overlap without being properly nested. StripRichText runs the same
 * parser and joins the pieces, so stripped and styled text agree on what counts as a tag.
 * DecodeUtf8 stands apart, with the caller's position as its state.
 */
#include "platform/gfx/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine::gfx {
namespace {

// The colour is packed as 0xRRGGBB without alpha; ParseColour unpacks it and sets alpha to 1.
struct NamedColour {
    std::string_view name;
    std::uint32_t rgb;
};

// Web colour names writers tend to use in dialogue and tooltips.
constexpr std::array<NamedColour, 24> kNamedColours{{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"gray", 0x808080},
    {"green", 0x008000},   {"grey", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},    {"pink", 0xFFC0CB},
}};

// Returns -1 for a non-hex character, which ParseColour uses to reject the whole value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has. The
    // unsigned char casts matter too: std::tolower is undefined for negative values, which UTF-8
    // bytes become where char is signed.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// None means the '<' is ordinary text.
enum class TagKind { None, ColourOpen, ColourClose, BoldOpen, BoldClose, ItalicOpen, ItalicClose };

struct Tag {
    TagKind kind = TagKind::None;
    glm::vec4 colour{1.0f};
    std::size_t length = 0;  // bytes including the angle brackets
};

// Recognises a tag starting at text[pos] == '<'.
Tag ReadTag(std::string_view text, std::size_t pos) {
    // The nearest '>' ends the candidate. In "<5 and <b>" the first '<' yields the body "5 and
    // <b", which matches nothing; the caller moves on one byte and still finds the real <b>.
    const std::size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return {};
    // No spaces inside the brackets before the name: "a < b > c" is prose, not bold.
    const std::string_view body = text.substr(pos + 1, close - pos - 1);
    if (body.empty() || std::isspace(static_cast<unsigned char>(body.front()))) return {};
    Tag tag;
    tag.length = close - pos + 1;
    if (EqualsNoCase(body, "b")) {
        tag.kind = TagKind::BoldOpen;
    } else if (EqualsNoCase(body, "/b")) {
        tag.kind = TagKind::BoldClose;
    } else if (EqualsNoCase(body, "i")) {
        tag.kind = TagKind::ItalicOpen;
    } else if (EqualsNoCase(body, "/i")) {
        tag.kind = TagKind::ItalicClose;
    } else if (EqualsNoCase(body, "/color") || EqualsNoCase(body, "/colour")) {
        tag.kind = TagKind::ColourClose;
    } else if (StartsWithNoCase(body, "color") || StartsWithNoCase(body, "colour")) {
        // The name's length depends on the spelling, and '=' must follow it directly, so
        // "<colorful>" stays text.
        std::string_view rest = body.substr(StartsWithNoCase(body, "colour") ? 6 : 5);
        if (rest.empty() || rest.front() != '=') return {};
        auto colour = ParseColour(rest.substr(1));
        // An unreadable colour makes the whole tag literal, leaving the mistake visible on screen.
        if (!colour) return {};
        tag.kind = TagKind::ColourOpen;
        tag.colour = *colour;
    }
    // An unmatched body arrives here with length set but kind still None, so callers must test
    // kind.
    return tag;
}

}  // namespace

std::optional<glm::vec4> ParseColour(std::string_view text) {
    text = Trim(text);
    // The size check stops a lone quote from matching itself as both ends, which would make size()
    // - 2 wrap around.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front()) {
        text = Trim(text.substr(1, text.size() - 2));
    }
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        const std::string_view hex = text.substr(1);
        std::array<int, 8> digits{};
        // Must come before the loop: it keeps the writes within the eight entries of digits.
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        for (std::size_t i = 0; i < hex.size(); ++i) {
            digits[i] = HexDigit(hex[i]);
            if (digits[i] < 0) return std::nullopt;
        }
        // Short form repeats a digit, which equals multiplying by 17: 'F' gives 255 and '8' gives
        // 136, the same as "88".
        auto channel = [&](std::size_t i) {
            if (hex.size() == 3) return static_cast<float>(digits[i] * 17) / 255.0f;
            return static_cast<float>(digits[i * 2] * 16 + digits[i * 2 + 1]) / 255.0f;
        };
        return glm::vec4(channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f);
    }
    for (const auto& named : kNamedColours) {
        if (EqualsNoCase(text, named.name)) {
            return glm::vec4(static_cast<float>((named.rgb >> 16) & 0xFF) / 255.0f,
                             static_cast<float>((named.rgb >> 8) & 0xFF) / 255.0f,
                             static_cast<float>(named.rgb & 0xFF) / 255.0f, 1.0f);
        }
    }
    return std::nullopt;
}

std::vector<TextSpan> ParseRichText(std::string_view text, glm::vec4 baseColour) {
    std::vector<TextSpan> spans;
    std::vector<glm::vec4> colours;  // open colour tags, innermost last
    // A counter rather than a flag, so in "<b>a<b>b</b>c</b>" the c is still bold.
    int boldDepth = 0;

    auto currentColour = [&] {
        if (colours.empty()) return baseColour;
        glm::vec4 c = colours.back();
        // Alphas multiply: a tag alpha of 0.5 under a base alpha of 0.5 draws at 0.25.
        c.a *= baseColour.a;
        return c;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        const glm::vec4 colour = currentColour();
        const bool bold = boldDepth > 0;
        // Joins neighbours of equal style, so ignored italic tags don't split a run: "a<i>b</i>c"
        // gives one span, "abc".
        if (!spans.empty() && spans.back().bold == bold && spans.back().colour == colour) {
            spans.back().text.append(piece);
        } else {
            spans.push_back(TextSpan{std::string(piece), colour, bold});
        }
    };

    std::size_t runStart = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != '<') {
            ++pos;
            continue;
        }
        const Tag tag = ReadTag(text, pos);
        if (tag.kind == TagKind::None) {
            // Steps past the '<' but leaves runStart alone, so the rejected text stays in the
            // current run.
            ++pos;
            continue;
        }
        // Flush before the switch changes the style, since append reads the current colour and
        // bold depth.
        append(text.substr(runStart, pos - runStart));
        switch (tag.kind) {
            case TagKind::ColourOpen:
                colours.push_back(tag.colour);
                break;
            case TagKind::ColourClose:
                if (!colours.empty()) colours.pop_back();
                break;
            case TagKind::BoldOpen:
                ++boldDepth;
                break;
            case TagKind::BoldClose:
                boldDepth = std::max(0, boldDepth - 1);
                break;
            // Italic tags land here: removed from the text, with no effect on style.
            default:
                break;
        }
        pos += tag.length;
        runStart = pos;
    }
    // Adds the text after the last tag; when a tag ends the string this is empty and append drops
    // it.
    append(text.substr(runStart));
    return spans;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& span : ParseRichText(text)) out += span.text;
    return out;
}

// Needs pos < text.size(), as the lead byte is read unchecked. The lead byte gives the length and
// top bits, and continuation bytes add six bits apiece: E2 82 AC goes 0x2, 0x82, 0x20AC.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        // Smallest code point that needs this length; anything lower is an overlong form, such as
        // C0 80 for zero.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char cont = byte(pos + i);
        if ((cont & 0xC0) != 0x80) {
            // Advances past the lead byte alone, so a valid character that interrupts a broken
            // sequence is still decoded.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (cont & 0x3F);
    }
    // Also rejects surrogates and values above the Unicode limit, which the bit patterns alone
    // would let through.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

}  // namespace engine::gfx
