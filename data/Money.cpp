#include "data/Money.h"

#include "platform/engine/Bounded.h"

#include <algorithm>
#include <cmath>

namespace game::money {

Cents FromPrice(float price) {
    // A price beyond any till's (or not a number) from a damaged catalogue is held at the bound.
    if (std::isnan(price)) return 0;
    const double cents = std::clamp(static_cast<double>(price) * 100.0, -kMaxCents, kMaxCents);
    return static_cast<Cents>(std::llround(cents));
}

int WholeUnits(Cents c) {
    return static_cast<int>(c / 100);
}

std::string Plain(Cents c) {
    std::string sign;
    if (c < 0) {
        sign = "-";
        c = engine::bounded::Neg(c);  // the lowest amount shows one cent short
    }
    std::string out = sign + std::to_string(c / 100);
    const Cents frac = c % 100;
    if (frac == 0) return out;
    if (frac % 10 == 0) return out + "." + std::to_string(frac / 10);
    return out + (frac < 10 ? ".0" : ".") + std::to_string(frac);
}

std::string Dollars(Cents c) {
    return "$ " + Plain(c);
}

std::string Tag(Cents c) {
    if (c >= 0) return "$" + Plain(c);
    return "-$" + Plain(engine::bounded::Neg(c));
}

std::optional<Typed> ParseTyped(std::string_view text) {
    // Up to nine whole digits: far above any sale, far below overflow.
    constexpr size_t kMaxWhole = 9;
    Typed t;
    Cents whole = 0;
    size_t wholeDigits = 0, fracDigits = 0;
    bool point = false;
    Cents frac = 0;
    for (char ch : text) {
        if (ch == '.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (ch < '0' || ch > '9') return std::nullopt;
        const int d = ch - '0';
        if (!point) {
            if (++wholeDigits > kMaxWhole) return std::nullopt;
            whole = whole * 10 + d;
        } else {
            ++fracDigits;
            if (fracDigits <= 2)
                frac = frac * 10 + d;
            else if (d != 0)
                t.exact = false;
        }
    }
    if (wholeDigits + fracDigits == 0) return std::nullopt;
    if (fracDigits == 1) frac *= 10;
    t.cents = whole * 100 + frac;
    return t;
}

}  // namespace game::money
