/*
 * Rasterises shapes given in unit coordinates into an 8-bit RGBA buffer that starts out fully
 * transparent. Each shape describes itself as a test on pixel centres; FillBox turns that test
 * into a shader returning either the colour or zero alpha, ShadeBox runs the shader over the
 * pixels around the shape's bounding box, and Put blends each result into the buffer. Drawing
 * order is layering order, since later shapes blend over earlier ones. ToSprite comes last because
 * it moves the buffer out.
 */
#include "art/Pictures.h"

#include <algorithm>
#include <cmath>

namespace game::content {

Painter::Painter(int width, int height)
    : w_(width), h_(height), px_(static_cast<size_t>(width * height * 4), 0) {}

void Painter::Put(int x, int y, glm::vec4 c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[static_cast<size_t>((y * w_ + x) * 4)];
    const float a = std::clamp(c.a, 0.f, 1.f);
    // With alpha 0.5, a full channel over a stored 100 gives 127.5 + 50 = 177.5, cut to 177.
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<uint8_t>(std::clamp(c[i] * 255.f * a + p[i] * (1.f - a), 0.f, 255.f));
    // Alpha keeps the larger of old and new, so a translucent shape over an opaque one leaves the
    // pixel opaque.
    p[3] = static_cast<uint8_t>(std::max(static_cast<float>(p[3]), a * 255.f));
}

void Painter::Shade(const std::function<glm::vec4(float, float)>& shade) {
    ShadeBox(0.f, 0.f, 1.f, 1.f, shade);
}

// Visits the pixels whose centres may lie in [u0, u1] x [v0, v1] (a pixel's margin more, so
// rounding never drops one); the shape's own test still decides each pixel.
void Painter::ShadeBox(float u0, float v0, float u1, float v1,
                       const std::function<glm::vec4(float, float)>& shade) {
    const float fw = static_cast<float>(w_), fh = static_cast<float>(h_);
    const auto lo = [](float t, float n) {
        return std::clamp(static_cast<int>(std::floor(t * n)) - 1, 0, static_cast<int>(n));
    };
    const auto hi = [](float t, float n) {
        return std::clamp(static_cast<int>(std::ceil(t * n)) + 1, 0, static_cast<int>(n));
    };
    // The upper bounds are exclusive. On a 64-pixel side, 0.25 to 0.5 gives 15 and 33, so pixels
    // 15 to 32 are visited. A box wholly outside the picture clamps to an empty range.
    const int x0 = lo(u0, fw), x1 = hi(u1, fw), y0 = lo(v0, fh), y1 = hi(v1, fh);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / fw;
            const float v = (static_cast<float>(y) + 0.5f) / fh;
            const glm::vec4 c = shade(u, v);
            if (c.a > 0.f) Put(x, y, c);
        }
}

void Painter::Fill(const std::function<bool(float, float)>& inside, glm::vec4 c) {
    FillBox(0.f, 0.f, 1.f, 1.f, inside, c);
}

void Painter::FillBox(float u0, float v0, float u1, float v1,
                      const std::function<bool(float, float)>& inside, glm::vec4 c) {
    // Capturing by reference is enough here because ShadeBox has finished calling the lambda when
    // it returns.
    ShadeBox(u0, v0, u1, v1, [&](float u, float v) { return inside(u, v) ? c : glm::vec4(0.f); });
}

void Painter::Rect(float x0, float y0, float x1, float y1, glm::vec4 c) {
    FillBox(
        x0, y0, x1, y1, [=](float u, float v) { return u >= x0 && u <= x1 && v >= y0 && v <= y1; },
        c);
}

void Painter::RoundRect(float x0, float y0, float x1, float y1, float r, glm::vec4 c) {
    FillBox(
        x0, y0, x1, y1,
        [=](float u, float v) {
            // dx and dy are zero except within r of an edge, so only the corners are cut by the
            // circle test. For a unit tile with r = 0.14, the point (0.02, 0.02) gives 0.12 twice;
            // 0.0288 exceeds 0.0196, so it stays empty.
            const float dx = std::max({x0 + r - u, 0.f, u - (x1 - r)});
            const float dy = std::max({y0 + r - v, 0.f, v - (y1 - r)});
            return u >= x0 && u <= x1 && v >= y0 && v <= y1 && dx * dx + dy * dy <= r * r;
        },
        c);
}

void Painter::Ellipse(float cx, float cy, float rx, float ry, glm::vec4 c) {
    // A negative radius would turn the box inside out, while the test squares the sign away.
    const float ax = std::fabs(rx), ay = std::fabs(ry);
    FillBox(
        cx - ax, cy - ay, cx + ax, cy + ay,
        [=](float u, float v) {
            const float dx = (u - cx) / rx, dy = (v - cy) / ry;
            return dx * dx + dy * dy <= 1.f;
        },
        c);
}

std::shared_ptr<engine::ui::Sprite> Painter::ToSprite(std::string name) && {
    auto s = std::make_shared<engine::ui::Sprite>();
    s->name = std::move(name);
    s->width = w_;
    s->height = h_;
    s->rgba = std::move(px_);
    return s;
}

}  // namespace game::content
