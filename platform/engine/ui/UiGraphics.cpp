/*
 * Small helpers behind pictures and labels: default fill edges, sizing to the sprite, text
 * alignment as fractions, and removal of rich text tags.
 */
#include "platform/engine/ui/UiGraphics.h"

#include <array>

namespace engine::ui {

FillOrigin Image::resolvedFillOrigin() const {
    if (fillOrigin != FillOrigin::Default) return fillOrigin;
    return fillMethod == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom;
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    // Bringing the anchors together takes the parent's size out of the result, so sizeDelta alone
    // gives the width and height.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

glm::vec2 AlignmentFraction(TextAnchor a) {
    // Relies on TextAnchor listing three rows of three: MiddleRight is 5, so column 2 gives x = 1
    // and row 1 gives y = 0.5.
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

std::string StripRichText(std::string_view text) {
    static constexpr std::array<std::string_view, 4> kTags = {"color", "b", "i", "size"};
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view inner = text.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
                // Cutting the slash and anything from the equals sign on reduces both
                // <color=#FF0000> and </color> to color. Unknown names, and a < with no > after
                // it, stay in the text as ordinary characters.
                std::string_view name = inner.substr(0, inner.find('='));
                bool known = false;
                for (auto t : kTags) known = known || name == t;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace engine::ui
