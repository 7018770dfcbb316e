#pragma once
// A curve of one float over time, as authored for motion heights, fades and the like.

#include "platform/engine/Reflect.h"

#include <vector>

namespace engine {

// One key of a FloatCurve: value at time, with the slopes on either side.
struct CurveKey {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
    SM_RECORD(CurveKey, time, value, inTangent, outTangent)
};

// Cubic Hermite between keys (sorted by time), constant before the first and after the last
// key; zero when it has no keys.
struct FloatCurve {
    std::vector<CurveKey> keys;
    SM_RECORD(FloatCurve, keys)

    float Evaluate(float t) const;
    // A hump from 0 up to `height` at the middle and back to 0.
    static FloatCurve Arc(float height);
    static FloatCurve Constant(float value);
};

}  // namespace engine
