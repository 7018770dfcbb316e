/*
 * Converts colours between float channels, hex text and JSON, and blends two of them. The JSON
 * reader hands strings to FromHex and handles arrays and objects itself; on a failing path it
 * returns false before touching the caller's colour. Channels are clamped when written as hex but
 * not when read from JSON, so numbers outside 0 to 1 pass through there.
 */
#include "platform/engine/ui/UiColor.h"

#include <cmath>

namespace engine {

namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

int ToByte(float v) {
    float c = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    return static_cast<int>(std::lround(c * 255.f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    const size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int d[8] = {};
    for (size_t i = 0; i < n; ++i)
        if ((d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
    float ch[4] = {1.f, 1.f, 1.f, 1.f};
    if (n <= 4) {
        // Multiplying by 17 repeats the digit, as in CSS shorthand: 8 becomes 136, the same as 88
        // in the long form.
        for (size_t i = 0; i < n; ++i) ch[i] = static_cast<float>(d[i] * 17) / 255.f;
    } else {
        for (size_t i = 0; i < n / 2; ++i)
            ch[i] = static_cast<float>(d[2 * i] * 16 + d[2 * i + 1]) / 255.f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (float v : {r, g, b, a}) {
        int byte = ToByte(v);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

bool JsonCodec<Color>::Read(const Json& j, Color& c, const ReadContext&) {
    if (j.is_string()) {
        auto parsed = Color::FromHex(j.get<std::string>());
        if (!parsed) return false;
        c = *parsed;
        return true;
    }
    if (j.is_array()) {
        if (j.size() != 3 && j.size() != 4) return false;
        for (auto& e : j)
            if (!e.is_number()) return false;
        c = Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                  j.size() == 4 ? j[3].get<float>() : 1.f};
        return true;
    }
    if (!j.is_object()) return false;
    // Filling a copy of the current colour lets missing keys keep their value, and a non-number
    // found halfway leaves the caller's colour whole.
    Color out = c;
    float* fields[] = {&out.r, &out.g, &out.b, &out.a};
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        auto it = j.find(names[i]);
        if (it == j.end()) continue;
        if (!it->is_number()) return false;
        *fields[i] = it->get<float>();
    }
    c = out;
    return true;
}

}  // namespace engine
