// The game's own float trigonometry (platform/engine/FloatMath.cpp), which every build and the
// physics use in place of the C library's: the C standard's special cases, and the value of
// the double function rounded to float (which the C library's own float functions miss for a
// few arguments in a hundred, so this also shows the game's are the ones linked in).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
// The checks below compare bits, so this has to be the exact float nearest to pi. Dividing it by 2
// or 4 changes only the exponent, so kPi / 2 and kPi / 4 are the nearest floats to those angles
// too.
constexpr float kPi = 3.14159265358979f;

// Copies the bits instead of casting a pointer, which the aliasing rules forbid. Read as integers,
// neighbouring floats of the same sign differ by 1: 1.f is 0x3F800000 and the next float up is
// 0x3F800001. A difference therefore counts float steps, but only between values of equal sign.
int32_t Bits(float f) {
    int32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The argument as the program has it at run time: a constant would be worked out by the
// compiler instead.
float Opaque(float x) {
    volatile float v = x;
    return v;
}

// Same bits, or both NaN.
bool Same(float a, float b) {
    // Comparing with == would take -0 for +0, and the sign of zero is part of what is tested. NaN
    // needs its own clause because it has many bit patterns.
    return (std::isnan(a) && std::isnan(b)) || Bits(a) == Bits(b);
}

TEST(FloatMath, SpecialValues) {
    struct Case {
        std::string what;
        float got, want;
    };
    // The atan2 rows name y first. A negative zero for x counts as the left half-plane, so
    // atan2(+0, -0) is pi and not 0. An infinite side makes hypot infinite even beside a NaN, and
    // hypot(3e38, 3e38) is about 4.2e38, beyond the largest float of about 3.4e38.
    const std::vector<Case> cases{
        {"sin(+0)", std::sin(Opaque(0.f)), 0.f},
        {"sin(-0)", std::sin(Opaque(-0.f)), -0.f},
        {"sin(inf)", std::sin(Opaque(kInf)), kNan},
        {"sin(nan)", std::sin(Opaque(kNan)), kNan},
        {"cos(-0)", std::cos(Opaque(-0.f)), 1.f},
        {"cos(-inf)", std::cos(Opaque(-kInf)), kNan},
        {"tan(-0)", std::tan(Opaque(-0.f)), -0.f},
        {"atan(-0)", std::atan(Opaque(-0.f)), -0.f},
        {"atan(inf)", std::atan(Opaque(kInf)), kPi / 2},
        {"atan(-inf)", std::atan(Opaque(-kInf)), -kPi / 2},
        {"atan2(+0, +0)", std::atan2(Opaque(0.f), Opaque(0.f)), 0.f},
        {"atan2(-0, +0)", std::atan2(Opaque(-0.f), Opaque(0.f)), -0.f},
        {"atan2(+0, -0)", std::atan2(Opaque(0.f), Opaque(-0.f)), kPi},
        {"atan2(-0, -1)", std::atan2(Opaque(-0.f), Opaque(-1.f)), -kPi},
        {"atan2(1, 0)", std::atan2(Opaque(1.f), Opaque(0.f)), kPi / 2},
        {"atan2(-1, -0)", std::atan2(Opaque(-1.f), Opaque(-0.f)), -kPi / 2},
        {"atan2(inf, inf)", std::atan2(Opaque(kInf), Opaque(kInf)), kPi / 4},
        {"atan2(inf, -inf)", std::atan2(Opaque(kInf), Opaque(-kInf)), 3 * kPi / 4},
        {"atan2(-1, inf)", std::atan2(Opaque(-1.f), Opaque(kInf)), -0.f},
        {"atan2(1, -inf)", std::atan2(Opaque(1.f), Opaque(-kInf)), kPi},
        {"atan2(-inf, 5)", std::atan2(Opaque(-kInf), Opaque(5.f)), -kPi / 2},
        {"atan2(nan, 1)", std::atan2(Opaque(kNan), Opaque(1.f)), kNan},
        {"asin(-0)", std::asin(Opaque(-0.f)), -0.f},
        {"asin(1)", std::asin(Opaque(1.f)), kPi / 2},
        {"asin(-1)", std::asin(Opaque(-1.f)), -kPi / 2},
        {"asin(1.5)", std::asin(Opaque(1.5f)), kNan},
        {"acos(1)", std::acos(Opaque(1.f)), 0.f},
        {"acos(-1)", std::acos(Opaque(-1.f)), kPi},
        {"acos(0)", std::acos(Opaque(0.f)), kPi / 2},
        {"acos(-2)", std::acos(Opaque(-2.f)), kNan},
        {"hypot(3, 4)", std::hypot(Opaque(3.f), Opaque(4.f)), 5.f},
        {"hypot(-0, 0)", std::hypot(Opaque(-0.f), Opaque(0.f)), 0.f},
        {"hypot(nan, inf)", std::hypot(Opaque(kNan), Opaque(kInf)), kInf},
        {"hypot(3e38, 3e38)", std::hypot(Opaque(3e38f), Opaque(3e38f)), kInf},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Same(c.got, c.want)) << c.what << ": " << c.got << ", expected " << c.want;
    // The sine starts at 1 so that a call which left it unwritten would fail the check for -0.
    float s = 1.f, co = 1.f;
    sincosf(Opaque(-0.f), &s, &co);
    EXPECT_TRUE(Same(s, -0.f) && Same(co, 1.f)) << "sincos(-0): " << s << ", " << co;
}

TEST(FloatMath, GivesTheDoubleFunctionRoundedToFloat) {
    struct Fn {
        std::string name;
        float lo, hi;
        // The parameter types choose the overload: float arguments reach the float function under
        // test, double arguments the reference.
        std::function<float(float, float)> f;
        std::function<double(double, double)> ref;
    };
    // asin and acos are sampled only inside their domain, since NaN bits say nothing about
    // accuracy. atan2 swaps its arguments because the first draw is x.
    const std::vector<Fn> fns{
        {"sin", -1000.f, 1000.f, [](float x, float) { return std::sin(x); },
         [](double x, double) { return std::sin(x); }},
        {"cos", -1000.f, 1000.f, [](float x, float) { return std::cos(x); },
         [](double x, double) { return std::cos(x); }},
        {"tan", -10.f, 10.f, [](float x, float) { return std::tan(x); },
         [](double x, double) { return std::tan(x); }},
        {"atan", -50.f, 50.f, [](float x, float) { return std::atan(x); },
         [](double x, double) { return std::atan(x); }},
        {"atan2", -10.f, 10.f, [](float x, float y) { return std::atan2(y, x); },
         [](double x, double y) { return std::atan2(y, x); }},
        {"asin", -1.f, 1.f, [](float x, float) { return std::asin(x); },
         [](double x, double) { return std::asin(x); }},
        {"acos", -1.f, 1.f, [](float x, float) { return std::acos(x); },
         [](double x, double) { return std::acos(x); }},
        {"hypot", -1e4f, 1e4f, [](float x, float y) { return std::hypot(x, y); },
         [](double x, double y) { return std::hypot(x, y); }},
    };
    // A fixed seed gives the same samples on every run. It must not be zero, because shifts and
    // xors would keep it zero for ever.
    uint64_t state = 88172645463325252ull;
    auto draw = [&](float lo, float hi) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top 24 bits fit a float exactly, and dividing by 2^24 gives a fraction from 0 up to
        // but not including 1. For the range -10 to 10, top bits of 8388608 give 0.5 and so the
        // value 0.
        return lo + (hi - lo) * static_cast<float>(state >> 40) * (1.f / 16777216.f);
    };
    constexpr int kSamples = 50000;
    for (const Fn& fn : fns) {
        int exact = 0, worst = 0;
        for (int i = 0; i < kSamples; ++i) {
            // Both values are drawn even for functions that ignore y, so each sample moves the
            // generator on by two steps.
            const float x = draw(fn.lo, fn.hi), y = draw(fn.lo, fn.hi);
            const float got = fn.f(x, y);
            // Widening the floats to double is exact, so the only rounding to float is this one,
            // on the result.
            const float want = static_cast<float>(fn.ref(x, y));
            const int apart = std::abs(Bits(got) - Bits(want));
            exact += apart == 0;
            worst = std::max(worst, apart);
        }
        EXPECT_LE(worst, 1) << fn.name << " is " << worst << " float steps off somewhere";
        // 50000 / 10000 allows 5 samples to be one step off; at least 49995 must match exactly.
        EXPECT_GE(exact, kSamples - kSamples / 10000)
            << fn.name << ": " << kSamples - exact << " of " << kSamples << " off by a step";
    }
}

}  // namespace
