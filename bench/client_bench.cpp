// libs: sm_client sm_game
// The window client's costs: a frame of a busy store view, and how soon the main menu is on
// screen and taking input after launch. Runs on $DISPLAY (e.g. under xvfb-run) or, without one,
// on SDL's offscreen driver. SM_BENCH_SHOT=FILE saves a picture of the store view.
#include "content/Game.h"
#include "platform/client/WindowClient.h"
#include "tests/client/StoreFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using engine::client::ClientMode;
using engine::client::ClientOptions;
using engine::client::WindowClient;

void UseOffscreenWithoutDisplay() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// A silent window without vsync; null (and the benchmark skipped) when none opens.
std::unique_ptr<WindowClient> OpenWindow(benchmark::State& state) {
    UseOffscreenWithoutDisplay();
    ClientOptions o;
    o.audio = false;
    o.vsync = false;
    o.highDpi = false;
    std::string error;
    auto client = WindowClient::Open(o, error);
    if (!client) state.SkipWithError(("no window: " + error).c_str());
    return client;
}

// One frame of the store at 1280x720 with 30 customers and 300 goods on the shelves: building
// the frame from the scene, drawing it and showing it.
void BM_StoreFrame(benchmark::State& state) {
    auto client = OpenWindow(state);
    if (!client) return;
    engine::EngineConfig cfg;
    cfg.headless = false;
    engine::Engine eng(cfg);
    store_fixture::RegisterFloorTile(eng);
    store_fixture::BuildStore(eng.world(), 30, 300);
    eng.app().qualityLevel = static_cast<int>(state.range(0));
    client->Attach(eng, ClientMode::Script);
    for (int i = 0; i < 3; ++i) eng.Frame(1.f / 60.f);
    std::string error;
    if (const char* shot = std::getenv("SM_BENCH_SHOT")) client->Screenshot(shot, error);

    for (auto _ : state) client->Present();
    const auto& s = client->stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["meshes"] = s.instances;
    state.counters["draws_in_frame"] = static_cast<double>(client->BuildFrame().meshes.size());
    client->Detach();
}
BENCHMARK(BM_StoreFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: walking the scene and the UI into a render frame.
void BM_StoreFrameBuild(benchmark::State& state) {
    auto client = OpenWindow(state);
    if (!client) return;
    engine::Engine eng(engine::EngineConfig{});
    store_fixture::RegisterFloorTile(eng);
    store_fixture::BuildStore(eng.world(), 30, 300);
    client->Attach(eng, ClientMode::Script);
    for (auto _ : state) benchmark::DoNotOptimize(client->BuildFrame().meshes.data());
    client->Detach();
}
BENCHMARK(BM_StoreFrameBuild)->Unit(benchmark::kMillisecond);

// From launch (the game booting while the window, the renderer and the sound device open, as
// the game binary does it) to the first shown frame of the main menu, after which the game
// answers input.
void BM_FirstMainMenuFrame(benchmark::State& state) {
    UseOffscreenWithoutDisplay();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        auto game = WindowClient::Launch(
            ClientOptions{},
            [] {
                engine::EngineConfig cfg;
                cfg.headless = false;
                auto eng = std::make_unique<engine::Engine>(cfg);
                game::Boot(*eng);
                return eng;
            },
            error);
        if (!game.client) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        int frames = 0;
        while (game.client->stats().uiBatches == 0 && frames < 120) {
            game.engine->Frame(1.f / 60.f);
            ++frames;
        }
        const auto shown = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        state.counters["frames"] = frames;
        game.engine->Shutdown();
        game.client->Detach();
    }
}
BENCHMARK(BM_FirstMainMenuFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
