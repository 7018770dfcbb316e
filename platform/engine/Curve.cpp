/*
 * Evaluates a curve by blending the two keys around a time, and builds two ready-made curves. The
 * search in Evaluate needs keys in time order and does not sort them.
 */
#include "platform/engine/Curve.h"

#include <algorithm>

namespace engine {

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t strictly between the first and last times, so the search finds a
    // key with another before it.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *hi;
    const CurveKey& a = *(hi - 1);
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so span scales them to the segment. Halfway, with flat
    // tangents, both values weigh 0.5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

FloatCurve FloatCurve::Arc(float height) {
    // Tangents of 2*height at the ends make the segment halves close to a parabola.
    FloatCurve c;
    c.keys = {
        {0.f, 0.f, 0.f, 2.f * height}, {0.5f, height, 0.f, 0.f}, {1.f, 0.f, -2.f * height, 0.f}};
    return c;
}

FloatCurve FloatCurve::Constant(float value) {
    FloatCurve c;
    c.keys = {{0.f, value, 0.f, 0.f}, {1.f, value, 0.f, 0.f}};
    return c;
}

}  // namespace engine
