// libs: sm_game
// The game's spine: saving the record must stay at or under 200 us (median) on a real settings
// file, and a scene load (the frame that replaces the open scene, without the loading screen's
// deliberate five-second wait) at or under 50 ms. A frame of the idle main menu or store lays out
// its UI only when something the layout reads changed (BM_GameFrame: layouts_per_frame near 0).

#include "content/Game.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiEvents.h"
#include "platform/engine/ui/UiLayout.h"

#include "bench/Percentiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using bench::Percentiles;

// The booted game on a settings file in a private temp folder.
struct Game {
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
    explicit Game(const char* name)
        : dir(fs::temp_directory_path() /
              ("sm_spine_bench_" + std::to_string(::getpid()) + "_" + name)) {
        fs::remove_all(dir);
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dir;
        eng = std::make_unique<engine::Engine>(cfg);
        game::Boot(*eng);
        Frames(30);
    }
    ~Game() {
        eng->Shutdown();
        eng.reset();
        fs::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame(1.f / 60.f);
    }
};

void BM_SaveData(benchmark::State& state) {
    Game g("save");
    auto gm = game::GameManager::instance;
    Percentiles p;
    int i = 0;
    for (auto _ : state) {
        gm->playerPrefData->Coins = ++i;  // a real change each time
        p.Time([&] { gm->SaveData(); });
    }
    p.Report(state);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

// One frame that swaps the open scene for another: the gameplay scene of the story mode and
// back to the main menu, whose run-wide managers and screens remove their second copies.
void BM_SceneLoad(benchmark::State& state) {
    Game g("scene");
    int target = static_cast<int>(state.range(0));
    Percentiles p;
    for (auto _ : state) {
        state.PauseTiming();
        g.eng->world().LoadSceneAsync(target == 0 ? 1 : 0);
        g.Frames(2);
        state.ResumeTiming();
        p.Time([&] {
            g.eng->world().LoadSceneAsync(target);
            g.Frames(
                2);  // the load happens at the end of the first; the new scene starts in the second
        });
    }
    p.Report(state);
}
BENCHMARK(BM_SceneLoad)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A frame of the running game with nobody touching it: the main menu (0) and the store of the
// story mode with its HUD (1). The UI layout runs only in frames where something it reads
// changed.
void BM_GameFrame(benchmark::State& state) {
    Game g("frame");
    g.eng->world().LoadSceneAsync(static_cast<int>(state.range(0)));
    g.Frames(120);
    auto* events = engine::ui::EventSystem::Of(*g.eng);
    const int runs = events->layoutPass().runs();
    for (auto _ : state) g.Frames(1);
    state.counters["layouts_per_frame"] = static_cast<double>(events->layoutPass().runs() - runs) /
                                          static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole layout pass over that UI, forced (what a frame costs when something it reads
// changed).
void BM_GameLayoutPass(benchmark::State& state) {
    Game g("layout");
    g.eng->world().LoadSceneAsync(static_cast<int>(state.range(0)));
    g.Frames(120);
    for (auto _ : state) engine::ui::ApplyLayouts(g.eng->world());
}
BENCHMARK(BM_GameLayoutPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The check that decides whether a frame lays out.
void BM_GameLayoutCheck(benchmark::State& state) {
    Game g("check");
    g.eng->world().LoadSceneAsync(static_cast<int>(state.range(0)));
    g.Frames(120);
    engine::ui::LayoutInputs inputs;
    for (auto _ : state) engine::ui::CollectLayoutInputs(g.eng->world(), inputs);
    state.counters["rect_transforms"] =
        static_cast<double>(g.eng->world().LiveComponents<engine::ui::RectTransform>().size());
}
BENCHMARK(BM_GameLayoutCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
