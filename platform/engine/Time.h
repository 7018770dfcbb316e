#pragma once
// Frame time, scaled and unscaled.

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0.f;          // scaled frame time
    float unscaledDeltaTime = 0.f;  // real frame time
    double time = 0.0;              // scaled time since start
    double unscaledTime = 0.0;      // real time since start
    float timeScale = 1.f;          // 0 pauses scaled time
    float fixedDeltaTime = 0.02f;   // physics step (50 Hz)
    double fixedTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
