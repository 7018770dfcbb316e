// libs: sm_engine
// Frame overhead, timed routines and record JSON.
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Update has no body, so the time measured is the engine's cost of reaching each component.
struct Empty : Component {
    SM_COMPONENT(Empty)
    void Update() override {}
};

// 10,000 active components with an empty update: one frame, <= 1 ms.
void BM_FrameWith10kComponents(benchmark::State& st) {
    Engine eng{EngineConfig{}};
    // 100 parents with 100 children each give the 10,000 components; the parents carry none, so
    // the world gains 10,100 objects.
    for (int i = 0; i < 100; ++i) {
        auto& parent = eng.world().CreateObject("P" + std::to_string(i));
        for (int j = 0; j < 100; ++j) eng.world().CreateObject("C", &parent).AddComponent<Empty>();
    }
    // One untimed frame keeps first-frame work on the new components out of the result.
    eng.Frame(1.f / 60);
    for (auto _ : st) eng.Frame(1.f / 60);
    st.counters["components"] = static_cast<double>(eng.world().liveComponentCount());
}
BENCHMARK(BM_FrameWith10kComponents)->Unit(benchmark::kMillisecond);

struct Starter : Component {
    // The routine is static and uses no component state; it suspends once and ends when resumed.
    SM_COMPONENT(Starter)
    static Routine OneFrame() { co_await NextFrame{}; }
};

// 10,000 timed routines started and finished within a frame.
void BM_TenThousandRoutines(benchmark::State& st) {
    Engine eng{EngineConfig{}};
    auto& s = eng.world().CreateObject("S").AddComponent<Starter>();
    for (auto _ : st) {
        // All 10,000 are started before the single Frame call, so starting and resuming are timed
        // together.
        for (int i = 0; i < 10000; ++i) s.StartCoroutine(Starter::OneFrame());
        eng.Frame(1.f / 60);
    }
}
BENCHMARK(BM_TenThousandRoutines)->Unit(benchmark::kMillisecond);

struct Sub {
    std::string Key = "a key";
    int Value = 42;
    SM_RECORD(Sub, Key, Value)
};

struct Big {
    std::vector<std::string> modes{"1", "2", "3"};
    int f1 = 1, f2 = 2, f3 = 3, f4 = 4, f5 = 5, f6 = 6;
    bool b1 = true, b2 = false;
    float x1 = 0.5f, x2 = 1.5f, x3 = 2.5f;
    // s2 holds quotes that JSON must escape, and s3 stays empty.
    std::string s1 = "some text", s2 = "{\"nested\":true}", s3, s4 = "x", s5 = "y";
    int f7 = 7, f8 = 8;
    std::vector<Sub> subs{Sub{}, Sub{}, Sub{}, Sub{}, Sub{}};
    // The macro sees only the names passed to it, so a new field has to be listed here too.
    SM_RECORD(Big, modes, f1, f2, f3, f4, f5, f6, b1, b2, x1, x2, x3, s1, s2, s3, s4, s5, f7, f8, subs)
};

void BM_WriteRecord(benchmark::State& st) {
    Big b;
    for (auto _ : st) benchmark::DoNotOptimize(ToJsonText(b));
}
BENCHMARK(BM_WriteRecord)->Unit(benchmark::kMicrosecond);

void BM_ReadRecord(benchmark::State& st) {
    // The text is made once, outside the timed loop.
    std::string text = ToJsonText(Big{});
    for (auto _ : st) {
        // A fresh Big each pass means building its default strings and vectors is part of the
        // measured time.
        Big b;
        benchmark::DoNotOptimize(FromJsonText(text, b));
    }
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
