#pragma once
// RGBA colours (floats 0..1) as used by pictures, labels and highlights.

#include "platform/engine/Reflect.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    glm::vec4 vec() const { return {r, g, b, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA" (the '#' is optional); nullopt otherwise.
    static std::optional<Color> FromHex(std::string_view hex);
    // "#RRGGBBAA" (alpha always written).
    std::string ToHex() const;

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }

    friend Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend Color operator*(const Color& x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend bool operator==(const Color&, const Color&) = default;
};

Color Lerp(const Color& a, const Color& b, float t);

// Written as {"r","g","b","a"}; read from that object, from [r, g, b(, a)] or from a hex text.
template <>
struct JsonCodec<Color> {
    static Json Write(const Color& c) {
        return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
    }
    static bool Read(const Json& j, Color& c, const ReadContext&);
};

}  // namespace engine
