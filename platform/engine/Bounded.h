#pragma once
// Arithmetic on amounts that come from outside (saves, assets, scripts): money, gems,
// experience and counts. Sums saturate at the type's bounds instead of wrapping, and numbers
// read as doubles are narrowed only when they fit.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine::bounded {

template <class T>
constexpr T Add(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T out{};
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
constexpr T Sub(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T out{};
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
constexpr T Mul(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T out{};
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <class T>
constexpr T Neg(T a) {
    return Sub<T>(T{0}, a);
}

// The integer a double stands for, when it is whole and inside T's range.
template <class T>
std::optional<T> Whole(double v) {
    static_assert(std::is_integral_v<T>);
    if (!std::isfinite(v) || v != std::floor(v)) return std::nullopt;
    // Both bounds are exact powers of two (or zero) as doubles; max + 1 is the first outside.
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (v < lo || v >= hiExclusive) return std::nullopt;
    return static_cast<T>(v);
}

// A double clamped into T's range and truncated toward zero (NaN gives `fallback`).
template <class T>
T Clamp(double v, T fallback = T{}) {
    static_assert(std::is_integral_v<T>);
    if (std::isnan(v)) return fallback;
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (v <= lo) return std::numeric_limits<T>::min();
    if (v >= hiExclusive) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// A wide integer clamped into T's range.
template <class T, class W>
constexpr T Narrow(W v) {
    static_assert(std::is_integral_v<T> && std::is_integral_v<W>);
    if (std::cmp_less(v, std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (std::cmp_greater(v, std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

}  // namespace engine::bounded
