// libs: sm_game
// The game's spine: saving the record must stay at or under 200 us (median) on a real settings
// file, and a scene load (the frame that replaces the open scene, without the loading screen's
// deliberate five-second wait) at or under 50 ms.

#include "content/Game.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"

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

}  // namespace
