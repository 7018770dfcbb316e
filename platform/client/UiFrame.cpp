/*
 * Translates the engine's UI draw items into the renderer's rectangles, texts and clips, and
 * builds the touch controls and the statistics panel from the same pieces. AppendUi walks the
 * items in order and hands each to the helper for its kind; a single item may become several
 * commands, such as nine pieces for a sliced picture or nine texts for an outlined label. Commands
 * are appended in the order they should be painted, so what is added later lies on top. Nothing
 * here clears the output list.
 */
#include "platform/client/UiFrame.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine::client {

namespace {

using ui::TextAnchor;
using ui::UiDrawItem;
using ui::UiDrawKind;

gfx::Rect ToRect(const ui::ScreenRect& r) {
    return {r.x, r.y, r.w, r.h};
}

gfx::FillMethod ToFill(ui::UiFill f) {
    switch (f) {
        case ui::UiFill::Horizontal:
            return gfx::FillMethod::Horizontal;
        case ui::UiFill::Vertical:
            return gfx::FillMethod::Vertical;
        case ui::UiFill::Radial360:
            return gfx::FillMethod::Radial360;
        default:
            return gfx::FillMethod::None;
    }
}

gfx::FillOrigin ToOrigin(ui::UiFillOrigin o) {
    switch (o) {
        case ui::UiFillOrigin::Right:
            return gfx::FillOrigin::Right;
        case ui::UiFillOrigin::Bottom:
            return gfx::FillOrigin::Bottom;
        case ui::UiFillOrigin::Top:
            return gfx::FillOrigin::Top;
        default:
            return gfx::FillOrigin::Left;
    }
}

void Align(TextAnchor a, gfx::TextStyle& s) {
    // The arithmetic relies on the anchors being numbered row by row from the upper left, three to
    // a row. Value 5 gives 5 % 3 = 2, right, and 5 / 3 = 1, middle. Reordering the enum would
    // break this without a compile error.
    const int i = static_cast<int>(a);
    s.hAlign = i % 3 == 0   ? gfx::HAlign::Left
               : i % 3 == 1 ? gfx::HAlign::Centre
                            : gfx::HAlign::Right;
    s.vAlign = i / 3 == 0   ? gfx::VAlign::Top
               : i / 3 == 1 ? gfx::VAlign::Middle
                            : gfx::VAlign::Bottom;
}

// A ring just outside a rectangle: a near-transparent body with a border of `width`.
gfx::UiRect Ring(gfx::Rect r, float radius, float width, glm::vec4 colour) {
    // The rect grows by the width on all sides so the border does not cover the body: {10, 10,
    // 100, 40} with width 2 becomes {8, 8, 104, 44}. A corner radius of 8 grows to 10 to stay
    // parallel, while square corners stay square.
    gfx::UiRect ring;
    ring.rect = {r.x - width, r.y - width, r.w + 2.f * width, r.h + 2.f * width};
    ring.radius = radius > 0.f ? radius + width : 0.f;
    ring.colour = glm::vec4(glm::vec3(colour), 0.001f);  // the body is discarded when drawn
    ring.borderWidth = width;
    ring.borderColour = colour;
    return ring;
}

// A nine-slice picture: the corners keep their size, the edges and the middle stretch.
void AddSliced(const UiDrawItem& item, gfx::TextureId texture, gfx::UiDrawList& out) {
    const ui::Sprite& sprite = *item.sprite;
    const gfx::Rect r = ToRect(item.rect);
    // Border in screen pixels (left, top, right, bottom), shrunk to fit a small rect.
    glm::vec4 b = glm::max(item.slice, glm::vec4(0.f));
    // Opposite borders wider than the rect are scaled down together: 30 + 30 on a width of 40
    // gives sx = 2/3 and two borders of 20. The second test keeps a zero sum out of the division.
    // The axes are scaled apart, so corners may be squeezed in one direction only.
    const float sx = b.x + b.z > r.w && b.x + b.z > 0.f ? r.w / (b.x + b.z) : 1.f;
    const float sy = b.y + b.w > r.h && b.y + b.w > 0.f ? r.h / (b.y + b.w) : 1.f;
    b *= glm::vec4(sx, sy, sx, sy);
    // At least 1, because both are divisors below.
    const float w = static_cast<float>(std::max(1, sprite.width));
    const float h = static_cast<float>(std::max(1, sprite.height));
    const glm::vec4& uv = item.uv;
    const float du = uv.z - uv.x, dv = uv.w - uv.y;
    // Sprite border: left, bottom, right, top in sprite pixels.
    const std::array<float, 4> us{uv.x, uv.x + du * sprite.border.x / w,
                                  uv.z - du * sprite.border.z / w, uv.z};
    // Rows run from the top down, so the sprite's top border (w) is used first and its bottom
    // border (y) last, unlike the slice vector, where y is the top. With a full uv range, a top
    // border of 16 on a height of 64 puts the first cut at 0.25.
    const std::array<float, 4> vs{uv.y, uv.y + dv * sprite.border.w / h,
                                  uv.w - dv * sprite.border.y / h, uv.w};
    const std::array<float, 4> xs{r.x, r.x + b.x, r.x + r.w - b.z, r.x + r.w};
    const std::array<float, 4> ys{r.y, r.y + b.y, r.y + r.h - b.w, r.y + r.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            gfx::UiRect piece;
            piece.rect = {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A border of zero leaves its row or column without area, and a rect just filled by
            // its borders has no middle; such pieces are skipped.
            if (piece.rect.w <= 0.f || piece.rect.h <= 0.f) continue;
            piece.colour = item.color;
            piece.texture = texture;
            piece.uv = {us[col], vs[row], us[col + 1], vs[row + 1]};
            out.Add(piece);
        }
}

void AddRect(const UiDrawItem& item, TextureSource& textures, gfx::UiDrawList& out) {
    const gfx::TextureId texture =
        item.sprite ? textures.SpriteTexture(item.sprite) : gfx::kNoTexture;
    const gfx::Rect r = ToRect(item.rect);
    // Slicing applies to an unfilled picture that has a texture. A partly filled item needs the
    // single rect below, since a fill amount has no meaning spread over nine pieces.
    if (item.sliced && item.sprite && texture != gfx::kNoTexture && item.fill == ui::UiFill::None) {
        AddSliced(item, texture, out);
    } else {
        gfx::UiRect rect;
        rect.rect = r;
        rect.radius = item.cornerRadius;
        rect.colour = item.color;
        rect.texture = texture;
        rect.uv = item.uv;
        rect.fill = ToFill(item.fill);
        rect.fillAmount = item.fillAmount;
        rect.fillOrigin = ToOrigin(item.fillOrigin);
        rect.fillClockwise = item.fillClockwise;
        rect.rotation = item.rotation;
        out.Add(rect);
    }
    // Added after the body so the ring is painted over it.
    if (item.outline && item.outlineWidth > 0.f)
        out.Add(Ring(r, item.cornerRadius, item.outlineWidth, item.outlineColor));
}

void AddText(const UiDrawItem& item, gfx::UiDrawList& out) {
    gfx::UiText text;
    text.rect = ToRect(item.rect);
    text.style.size = item.fontSize;
    text.style.colour = item.color;
    text.style.wrap = item.wrap;
    text.style.lineSpacing = item.lineSpacing;
    Align(item.alignment, text.style);
    text.style.rich = item.richText;
    text.text = item.text;
    if (item.bold) {
        // Bold is markup to the renderer; plain text gets it only when it holds no '<'.
        if (item.richText || item.text.find('<') == std::string::npos) {
            // Rich text has to be switched on for the tag to work, and then any '<' in a plain
            // text would be read as markup. A label such as "a < b" therefore stays plain and is
            // shown without bold.
            text.style.rich = true;
            text.text = "<b>" + item.text + "</b>";
        }
    }
    if (item.outline && item.outlineWidth > 0.f) {
        // Eight copies around the text in the outline colour, then the text over them.
        gfx::UiText rim = text;
        // A colour tag would override the style's colour inside the copies, and parts of the rim
        // would take on the text's own colours.
        if (rim.style.rich) rim.text = WithoutColourTags(rim.text);
        // The two alphas are multiplied so the rim fades with its text: 0.8 for the outline and
        // 0.5 for the text give 0.4.
        rim.style.colour =
            glm::vec4(glm::vec3(item.outlineColor), item.outlineColor.a * item.color.a);
        const float w = item.outlineWidth;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                // The diagonal copies are pulled in by 1/sqrt(2) so all eight lie at the same
                // distance. With a width of 2 a diagonal copy moves about 1.41 on both axes, which
                // is 2 in all.
                const float k = dx != 0 && dy != 0 ? 0.7071f : 1.f;
                gfx::UiText copy = rim;
                copy.rect.x += static_cast<float>(dx) * w * k;
                copy.rect.y += static_cast<float>(dy) * w * k;
                out.Add(std::move(copy));
            }
    }
    out.Add(std::move(text));
}

}  // namespace

// Copies the text one character at a time and jumps over a colour tag up to its '>'.
// "<color=red>Hi</color> <b>x</b>" becomes "Hi <b>x</b>". A tag that is never closed by '>' is
// kept as ordinary text.
std::string WithoutColourTags(std::string_view text) {
    auto startsNoCase = [](std::string_view s, std::string_view prefix) {
        if (s.size() < prefix.size()) return false;
        // Only the text is lowered, so the prefixes passed in have to be lower case. The cast
        // matters because tolower is undefined for negative char values.
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
        return true;
    };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::string_view rest = text.substr(i);
            const std::size_t close = rest.find('>');
            if (close != std::string_view::npos &&
                (startsNoCase(rest, "<color=") || startsNoCase(rest, "</color>"))) {
                i += close + 1;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

void AppendUi(const std::vector<UiDrawItem>& items, TextureSource& textures, gfx::UiDrawList& out) {
    for (const UiDrawItem& item : items) {
        // Clips apply to the commands between a push and its pop, so skipping or reordering those
        // two kinds would cut off the wrong items.
        switch (item.kind) {
            case UiDrawKind::Rect:
                AddRect(item, textures, out);
                break;
            case UiDrawKind::Text:
                if (!item.text.empty() && item.fontSize > 0.f) AddText(item, out);
                break;
            case UiDrawKind::PushClip:
                out.PushClip(ToRect(item.rect));
                break;
            case UiDrawKind::PopClip:
                out.PopClip();
                break;
        }
    }
}

void AppendTouchControls(const TouchLayout& layout, const InputMapper& mapper,
                         gfx::UiDrawList& out) {
    const glm::vec4 ring{1.f, 1.f, 1.f, 0.85f};
    // A square whose corner radius is half its side is drawn as a circle.
    auto disc = [&](glm::vec2 c, float radius, glm::vec4 colour, float border) {
        gfx::UiRect d;
        d.rect = {c.x - radius, c.y - radius, 2.f * radius, 2.f * radius};
        d.radius = radius;
        d.colour = colour;
        d.borderWidth = border;
        d.borderColour = ring;
        out.Add(d);
    };
    // Stick: a soft base ring and a knob that follows the finger.
    const float r = layout.stickRadius;
    // The border is 4.5% of the radius but never thinner than 2: a radius of 100 gives 4.5, and
    // one of 40 would give 1.8 and is raised to 2.
    const float border = std::max(2.f, r * 0.045f);
    disc(layout.stickCentre, r, glm::vec4(0.10f, 0.12f, 0.20f, 0.28f), border);
    // The stick vector is taken as a fraction of the radius, so a length of 1 puts the knob's
    // centre on the base ring.
    const glm::vec2 knob = layout.stickCentre + mapper.stickVector() * r;
    disc(knob, r * 0.42f,
         mapper.stickHeld() ? glm::vec4(1.f, 1.f, 1.f, 0.95f) : glm::vec4(1.f, 1.f, 1.f, 0.75f),
         0.f);

    // Buttons: Action green, Place blue, Drop coral; held buttons darken and shrink a little.
    const std::array<glm::vec4, 3> colours{glm::vec4(0.263f, 0.769f, 0.396f, 0.9f),
                                           glm::vec4(0.239f, 0.545f, 1.f, 0.9f),
                                           glm::vec4(1.f, 0.353f, 0.373f, 0.9f)};
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        const auto& b = layout.buttons[i];
        // The button's place in the layout is also its number in the mapper and its index into the
        // colours, so all three must keep the same order, and a fourth button would need a fourth
        // colour.
        const bool held = mapper.touchButtonHeld(static_cast<int>(i));
        const float radius = held ? b.radius * 0.92f : b.radius;
        glm::vec4 c = colours[i];
        if (held) c = glm::vec4(glm::vec3(c) * 0.78f, 1.f);
        disc(b.centre, radius, c, std::max(2.f, radius * 0.06f));
        gfx::UiText label;
        label.rect = {b.centre.x - radius, b.centre.y - radius, 2.f * radius, 2.f * radius};
        label.text = "<b>" + std::string(b.label) + "</b>";
        // The first button's label is set smaller in proportion: at a radius of 60 it gets 25.2
        // and the others 30. Small buttons stop at 12 to stay legible.
        label.style.size = std::max(12.f, radius * (i == 0 ? 0.42f : 0.5f));
        label.style.colour = glm::vec4(1.f);
        label.style.hAlign = gfx::HAlign::Centre;
        label.style.vAlign = gfx::VAlign::Middle;
        out.Add(std::move(label));
    }
}

void AppendStatsPanel(const std::vector<std::string>& lines, float scale, glm::vec2 screen,
                      gfx::UiDrawList& out) {
    if (lines.empty()) return;
    const float size = 18.f * scale;
    const float lineHeight = size * 1.25f;
    const float pad = 10.f * scale;
    gfx::UiRect panel;
    const float width = 300.f * scale;
    // At scale 1 four lines need 2 * 10 + 4 * 22.5 = 110 in height, and the left edge lies 308
    // from the screen's right side, leaving a margin of 8.
    panel.rect = {screen.x - width - 8.f * scale, screen.y * 0.45f, width,
                  pad * 2.f + lineHeight * static_cast<float>(lines.size())};
    panel.radius = 8.f * scale;
    panel.colour = glm::vec4(0.08f, 0.09f, 0.14f, 0.78f);
    out.Add(panel);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        gfx::UiText t;
        t.rect = {panel.rect.x + pad, panel.rect.y + pad + lineHeight * static_cast<float>(i),
                  panel.rect.w - 2.f * pad, lineHeight};
        t.text = lines[i];
        t.style.size = size;
        // The first line, which carries the frame rate, is set off in green.
        t.style.colour = i == 0 ? glm::vec4(0.55f, 1.f, 0.6f, 1.f) : glm::vec4(1.f);
        t.style.vAlign = gfx::VAlign::Middle;
        // The figures are shown as they are, so a '<' in a line is not taken for markup.
        t.style.rich = false;
        out.Add(std::move(t));
    }
}

}  // namespace engine::client
