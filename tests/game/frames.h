#pragma once
// Runs the game the way a test needs it: whole 1/60 s frames.

#include "platform/engine/Engine.h"

namespace game_test {

inline void Frames(engine::Engine& eng, int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.f / 60.f);
}
// The frames covering `s` seconds, rounded to the nearest frame.
inline void Seconds(engine::Engine& eng, float s) {
    Frames(eng, static_cast<int>(s * 60.f + 0.5f));
}

}  // namespace game_test
