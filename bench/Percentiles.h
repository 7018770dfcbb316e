#pragma once
// Google Benchmark reports the mean; a call's cost can be skewed by the occasional slow one
// (a checkpoint, a page fault), so benchmarks that have a per-call target report the median
// and the 99th percentile as counters too.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

class Percentiles {
  public:
    template <class F>
    void Time(F&& f) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        samples_.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    void Report(benchmark::State& state) {
        if (samples_.empty()) return;
        std::sort(samples_.begin(), samples_.end());
        state.counters["median_us"] = samples_[samples_.size() / 2];
        state.counters["p99_us"] = samples_[samples_.size() * 99 / 100];
    }

  private:
    std::vector<double> samples_;
};

}  // namespace bench
