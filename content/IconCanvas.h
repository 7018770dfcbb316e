#pragma once
// A small RGBA canvas for the game's generated pictures (goods and shop icons, outfit
// textures): shapes filled in unit coordinates (0..1, y down) with alpha blending.

#include "platform/engine/ui/UiSprite.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::content {

struct IconCanvas {
    int w, h;
    std::vector<uint8_t> px;
    IconCanvas(int width, int height)
        : w(width), h(height), px(static_cast<size_t>(width * height * 4), 0) {}
    void Put(int x, int y, glm::vec4 c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        auto* p = &px[static_cast<size_t>((y * w + x) * 4)];
        const float a = c.a;
        for (int i = 0; i < 3; ++i)
            p[i] =
                static_cast<uint8_t>(std::clamp(c[i] * 255.f * a + p[i] * (1.f - a), 0.f, 255.f));
        p[3] = static_cast<uint8_t>(std::max<float>(p[3], a * 255.f));
    }
    // Fills the points (u, v), in unit coordinates (0..1, y down), for which `inside` holds.
    void Fill(const std::function<bool(float, float)>& inside, glm::vec4 c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
                if (inside(u, v)) Put(x, y, c);
            }
    }
    void Rect(float x0, float y0, float x1, float y1, glm::vec4 c) {
        Fill([=](float u, float v) { return u >= x0 && u <= x1 && v >= y0 && v <= y1; }, c);
    }
    void Ellipse(float cx, float cy, float rx, float ry, glm::vec4 c) {
        Fill(
            [=](float u, float v) {
                const float dx = (u - cx) / rx, dy = (v - cy) / ry;
                return dx * dx + dy * dy <= 1.f;
            },
            c);
    }
    // The rounded tile every icon sits on.
    void Tile(glm::vec4 c, float r = 0.14f) {
        Fill(
            [r](float u, float v) {
                const float dx = std::max({r - u, 0.f, u - (1.f - r)});
                const float dy = std::max({r - v, 0.f, v - (1.f - r)});
                return dx * dx + dy * dy <= r * r;
            },
            c);
    }
    std::shared_ptr<engine::ui::Sprite> ToSprite(const std::string& name) && {
        auto s = std::make_shared<engine::ui::Sprite>();
        s->name = name;
        s->width = w;
        s->height = h;
        s->rgba = std::move(px);
        return s;
    }
};

}  // namespace game::content
