#pragma once
// A geometric check of what the UI draws: every button a player can see lies on the screen,
// clear of the banner's place while one shows, and nothing drawn later covers it; no text is
// smaller than a readable size, and no two texts are drawn over each other. It reads the draw
// list the renderer gets, with texts measured by the renderer's own font.

#include "platform/engine/World.h"
#include "platform/engine/ui/Ui.h"
#include "platform/engine/ui/UiDraw.h"
#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace layout_check {

// Smallest text a player reads at any supported size, in pixels per em.
inline constexpr float kMinTextPixels = 10.f;
// How far two things may touch before it counts as covering (pixels, both ways).
inline constexpr float kSlack = 2.f;

using engine::GameObject;
using engine::ui::ScreenRect;

inline std::optional<ScreenRect> Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 - x0 <= kSlack || y1 - y0 <= kSlack) return std::nullopt;
    return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

inline bool IsBelow(const GameObject* go, const GameObject* ancestor) {
    for (const GameObject* g = go; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

inline std::string PathOf(const GameObject* go) {
    std::string p;
    for (; go; go = go->parent()) p = "/" + go->name() + p;
    return p;
}

// The box the glyphs of a text item take inside its rectangle.
inline ScreenRect InkBox(const engine::gfx::Font& font, const engine::ui::UiDrawItem& t) {
    using engine::ui::TextAnchor;
    engine::gfx::TextStyle style;
    style.size = t.fontSize;
    style.wrap = t.wrap;
    style.rich = t.richText;
    style.lineSpacing = t.lineSpacing;
    const int a = static_cast<int>(t.alignment);  // UpperLeft .. LowerRight, row by row
    style.hAlign = static_cast<engine::gfx::HAlign>(a % 3);
    style.vAlign = static_cast<engine::gfx::VAlign>(a / 3);
    const std::string text = t.bold && t.richText ? "<b>" + t.text + "</b>" : t.text;
    const auto l = engine::gfx::LayoutText(font, text, style, {t.rect.w, t.rect.h});
    return {t.rect.x + l.offset.x, t.rect.y + l.offset.y, l.size.x, l.size.y};
}

struct Findings {
    std::vector<std::string> faults;
    int buttons = 0;  // buttons looked at
    int texts = 0;
};

// `banner`: the screen area the ad banner takes while it shows.
inline Findings Check(engine::World& world, const engine::gfx::Font& font, glm::vec2 screen,
                      std::optional<ScreenRect> banner) {
    using engine::ui::UiDrawKind;
    Findings out;
    const auto items = engine::ui::CollectDrawList(world);
    // Each item's visible part: its rectangle within the clips around it (scroll views).
    std::vector<std::optional<ScreenRect>> seen(items.size());
    std::vector<ScreenRect> clips{{0.f, 0.f, screen.x, screen.y}};
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (it.kind == UiDrawKind::PushClip) {
            clips.push_back(Intersect(clips.back(), it.rect).value_or(ScreenRect{}));
            continue;
        }
        if (it.kind == UiDrawKind::PopClip) {
            if (clips.size() > 1) clips.pop_back();
            continue;
        }
        if (it.color.a < 0.05f) continue;
        const ScreenRect box = it.kind == UiDrawKind::Text ? InkBox(font, it) : it.rect;
        // Clipped against the screen's own bounds only by the scroll views inside it, so a
        // button pushed past the screen's edge still shows as off screen.
        if (clips.size() == 1)
            seen[i] = box.w > kSlack && box.h > kSlack ? std::optional(box) : std::nullopt;
        else
            seen[i] = Intersect(clips.back(), box);
    }
    // A shade over the whole screen (all of it the banner leaves) takes every press: what lies
    // below waits behind it.
    const float top = banner && banner->y < screen.y * 0.5f ? banner->y + banner->h : 0.f;
    const float bottom =
        banner && banner->y >= screen.y * 0.5f ? banner->y - 0.02f * screen.y : screen.y;
    auto fullScreen = [&](size_t j) {
        const auto& r = items[j].rect;
        return items[j].kind == UiDrawKind::Rect && r.x <= 0.5f && r.y <= top + 0.02f * screen.y &&
               r.x + r.w >= screen.x - 0.5f && r.y + r.h >= bottom - 0.5f;
    };
    size_t lastShade = 0;
    for (size_t j = 0; j < items.size(); ++j)
        if (seen[j] && fullScreen(j)) lastShade = j;
    // Inside the panel it sits on: the nearest element below which it is drawn.
    auto inside = [&](size_t i, const ScreenRect& r, const std::string& name) {
        for (size_t j = i; j-- > 0;) {
            if (!seen[j] || !items[j].source || items[j].kind != UiDrawKind::Rect ||
                !IsBelow(items[i].source, items[j].source) || items[j].source == items[i].source)
                continue;
            const auto& p = *seen[j];
            if (r.x < p.x - 1.f || r.y < p.y - 1.f || r.x + r.w > p.x + p.w + 1.f ||
                r.y + r.h > p.y + p.h + 1.f)
                out.faults.push_back(name + ": spills out of " + PathOf(items[j].source));
            return;
        }
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (!seen[i] || !it.source) continue;
        if (it.kind == UiDrawKind::Text) {
            if (i < lastShade) continue;  // behind a shade: not read now
            ++out.texts;
            inside(i, *seen[i], PathOf(it.source) + ": text \"" + it.text + "\"");
            // A wrapped line breaks between words: a word wider than its box is cut in two.
            if (it.wrap) {
                std::string word;
                for (size_t k = 0; k <= it.text.size(); ++k) {
                    const char c = k < it.text.size() ? it.text[k] : ' ';
                    if (c != ' ' && c != '\n') {
                        word += c;
                        continue;
                    }
                    const std::string ink = it.bold && it.richText ? "<b>" + word + "</b>" : word;
                    if (!word.empty() &&
                        engine::gfx::MeasureText(font, ink, it.fontSize, 0.f, it.richText).x >
                            it.rect.w + kSlack)
                        out.faults.push_back(PathOf(it.source) + ": text \"" + it.text +
                                             "\" breaks the word \"" + word + "\"");
                    word.clear();
                }
            }
            if (it.fontSize + 0.01f < kMinTextPixels)
                out.faults.push_back(PathOf(it.source) + ": text \"" + it.text + "\" is " +
                                     std::to_string(it.fontSize) + " px");
            for (size_t j = i + 1; j < items.size(); ++j) {
                if (!seen[j] || !items[j].source || !Intersect(*seen[i], *seen[j])) continue;
                if (items[j].kind == UiDrawKind::Text)
                    out.faults.push_back(PathOf(it.source) + ": text \"" + it.text +
                                         "\" runs into \"" + items[j].text + "\" (" +
                                         PathOf(items[j].source) + ")");
                else if (items[j].color.a > 0.9f && !IsBelow(items[j].source, it.source))
                    out.faults.push_back(PathOf(it.source) + ": text \"" + it.text +
                                         "\" hidden under " + PathOf(items[j].source));
            }
            continue;
        }
        auto* button = it.source->GetComponent<engine::ui::Button>();
        if (!button || !button->enabled() || !button->interactable || i < lastShade) continue;
        ++out.buttons;
        const ScreenRect r = *seen[i];
        const std::string name = PathOf(it.source);
        if (r.x < -1.f || r.y < -1.f || r.x + r.w > screen.x + 1.f || r.y + r.h > screen.y + 1.f)
            out.faults.push_back(name + ": off the screen");
        if (banner && Intersect(r, *banner)) out.faults.push_back(name + ": under the banner");
        inside(i, r, name);
        for (size_t j = i + 1; j < items.size(); ++j) {
            if (!seen[j] || !items[j].source || IsBelow(items[j].source, it.source)) continue;
            if (Intersect(r, *seen[j])) {
                out.faults.push_back(name + ": covered by " + PathOf(items[j].source));
                break;
            }
        }
    }
    return out;
}

}  // namespace layout_check
