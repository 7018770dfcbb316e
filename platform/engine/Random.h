#pragma once
// The engine's random source: seeded, so a headless run is reproducible. The draws are the
// engine's own arithmetic on the generator's 64-bit words (the standard library's
// distributions differ between implementations), so one seed plays the same game in every
// build: desktop, browser and node.

#include <cstdint>
#include <limits>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t s) { gen_.seed(s); }
    // Integer in [min, max) (max exclusive, min returned when max <= min); every value equally
    // likely (words past the last whole multiple of the span are drawn again).
    int Range(int min, int max) {
        if (max <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        const uint64_t top = std::numeric_limits<uint64_t>::max();
        const uint64_t limit = top - (top % span + 1) % span;
        uint64_t x = gen_();
        while (x > limit) x = gen_();
        return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(x % span));
    }
    // Float in [min, max]: the word's top 24 bits as a fraction of the span.
    float Range(float min, float max) {
        if (max <= min) return min;
        const float unit = static_cast<float>(gen_() >> 40) * (1.f / 16777216.f);
        const float v = min + (max - min) * unit;
        return v > max ? max : v;
    }
    float value() { return Range(0.f, 1.f); }
    std::mt19937_64& generator() { return gen_; }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
