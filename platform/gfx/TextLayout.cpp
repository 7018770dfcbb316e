/*
 * Turns styled text into positioned glyphs in three steps: Shape decodes it into characters with
 * advances and kerning, BreakLines cuts that list into lines, and LayoutText aligns the lines and
 * places the pens. Lines are index ranges, so the character list must stay alive and unchanged
 * while they are in use. MeasureText runs the same first two steps, so both functions break lines
 * at the same places for the same style and width.
 */
#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/RichText.h"

namespace engine::gfx {
namespace {

struct Char {
    char32_t cp;
    FontFace face;
    glm::vec4 colour;
    float advance;
    float kern;  // against the previous character; dropped at the start of a line
};

struct Line {
    std::size_t begin;  // [begin, end) into the character list
    std::size_t end;
    float width;
};

bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0xA0;
}

std::vector<Char> Shape(const Font& font, std::string_view text, const TextStyle& style) {
    std::vector<Char> chars;
    chars.reserve(text.size());
    // Kerning looks at chars.back(), which survives from one span to the next, so a colour change
    // inside a word keeps its kerning while a change of face drops it.
    auto add = [&](std::string_view piece, FontFace face, glm::vec4 colour) {
        std::size_t pos = 0;
        while (pos < piece.size()) {
            char32_t cp = DecodeUtf8(piece, pos);
            // Dropping carriage returns makes a CR LF pair count as one line break.
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            float advance = 0.0f;
            float kern = 0.0f;
            if (cp != '\n') {
                advance = font.Advance(face, cp, style.size);
                if (!chars.empty() && chars.back().face == face && chars.back().cp != '\n') {
                    kern = font.Kerning(face, chars.back().cp, cp, style.size);
                }
            }
            chars.push_back(Char{cp, face, colour, advance, kern});
        }
    };
    if (style.rich) {
        for (const auto& span : ParseRichText(text, style.colour)) {
            add(span.text, span.bold ? FontFace::Bold : FontFace::Regular, span.colour);
        }
    } else {
        add(text, FontFace::Regular, style.colour);
    }
    return chars;
}

// Trailing spaces are cut off first and the first character's kern is ignored. Advances 10, 10 and
// a space of 5, with a kern of -1 on the second character, give 19; a range of spaces alone gives
// 0.
float VisibleWidth(const std::vector<Char>& chars, std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(chars[end - 1].cp)) --end;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        width += chars[i].advance + (i > begin ? chars[i].kern : 0.0f);
    }
    return width;
}

// Greedy breaking: characters are added until a visible one would overflow, then the line ends at
// the last space. With advances of 10 and a maxWidth of 50, "ab cd ef" overflows at 'e' (70 > 50),
// so the first line is [0, 5) with width 50 and the second begins at index 6.
std::vector<Line> BreakLines(const std::vector<Char>& chars, float maxWidth) {
    std::vector<Line> lines;
    if (chars.empty()) return lines;
    const bool wrap = maxWidth > 0.0f;
    std::size_t begin = 0;
    std::size_t i = 0;
    float width = 0.0f;              // of [begin, i)
    std::size_t breakAt = SIZE_MAX;  // index of the last space inside the line
    // Scanning restarts at `next`, so characters already passed after the break are measured again
    // as part of the new line.
    auto finish = [&](std::size_t end, std::size_t next) {
        lines.push_back(Line{begin, end, VisibleWidth(chars, begin, end)});
        begin = next;
        i = next;
        width = 0.0f;
        breakAt = SIZE_MAX;
    };
    while (i < chars.size()) {
        const Char& c = chars[i];
        if (c.cp == '\n') {
            finish(i, i + 1);
            continue;
        }
        const float advance = c.advance + (i > begin ? c.kern : 0.0f);
        // Spaces never trigger a wrap; they may run past the limit because VisibleWidth leaves
        // them out at the line's end.
        if (IsSpace(c.cp)) {
            breakAt = i;
            width += advance;
            ++i;
            continue;
        }
        // Requiring i > begin puts at least one character on each wrapped line, so a box narrower
        // than a glyph cannot loop forever.
        if (wrap && i > begin && width + advance > maxWidth) {
            if (breakAt != SIZE_MAX) {
                std::size_t next = breakAt + 1;
                while (next < chars.size() && IsSpace(chars[next].cp)) ++next;
                finish(breakAt, next);
            } else {
                finish(i, i);
            }
            continue;
        }
        width += advance;
        ++i;
    }
    // A trailing newline leaves an empty last line, as a text box would show.
    if (begin < chars.size() || chars.back().cp == '\n') finish(chars.size(), chars.size());
    return lines;
}

// The modes are the integer values of HAlign and VAlign, so both enums must keep the order start,
// middle, end. Content 40 in a box of 100 gives 0, 30 or 60; with no box it gives 0, -20 or -40.
float AlignOffset(float box, float content, int mode) {
    switch (mode) {
        case 1:
            return box > 0.0f ? (box - content) * 0.5f : -content * 0.5f;
        case 2:
            return box > 0.0f ? box - content : -content;
        default:
            return 0.0f;
    }
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view text, const TextStyle& style,
                      glm::vec2 boxSize) {
    TextLayout layout;
    layout.lineHeight = font.LineHeight(style.size) * style.lineSpacing;
    const std::vector<Char> chars = Shape(font, text, style);
    const std::vector<Line> lines = BreakLines(chars, style.wrap ? boxSize.x : 0.0f);
    layout.lineCount = static_cast<int>(lines.size());
    if (lines.empty()) return layout;

    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    layout.size = {widest, layout.lineHeight * static_cast<float>(lines.size())};
    const float top = AlignOffset(boxSize.y, layout.size.y, static_cast<int>(style.vAlign));
    layout.offset = {AlignOffset(boxSize.x, widest, static_cast<int>(style.hAlign)), top};

    const float ascent = font.Ascent(style.size);
    // Centre the font's ascent/descent box inside the (possibly spaced) line.
    const float leading = (layout.lineHeight - font.LineHeight(style.size)) * 0.5f;
    layout.glyphs.reserve(chars.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // Each line is aligned by its own width, whereas layout.offset.x above uses the widest
        // line.
        float x = AlignOffset(boxSize.x, line.width, static_cast<int>(style.hAlign));
        // With a font line height of 20 and lineSpacing 1.5, lines are 30 apart and leading is 5;
        // an ascent of 15 puts the first baseline at top + 20 and the second at top + 50.
        const float baseline = top + leading + ascent + layout.lineHeight * static_cast<float>(l);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Char& c = chars[i];
            // Kerning is skipped for the first character just as in VisibleWidth, so the pen
            // travels exactly the width used for alignment.
            if (i > line.begin) x += c.kern;
            if (!IsSpace(c.cp)) {
                layout.glyphs.push_back(PlacedGlyph{c.cp, c.face, {x, baseline}, c.colour});
            }
            x += c.advance;
        }
    }
    return layout;
}

glm::vec2 MeasureText(const Font& font, std::string_view text, float size, float wrapWidth,
                      bool rich) {
    TextStyle style;
    style.size = size;
    style.rich = rich;
    style.wrap = wrapWidth > 0.0f;
    const std::vector<Char> chars = Shape(font, text, style);
    const std::vector<Line> lines = BreakLines(chars, style.wrap ? wrapWidth : 0.0f);
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    // The style's lineSpacing stays at its default of 1 here, so the plain font line height is the
    // full line step.
    return {widest, font.LineHeight(size) * static_cast<float>(lines.size())};
}

}  // namespace engine::gfx
