// libs: sm_game
// The wallet: one balance change (read the stored balance, write the new one to the settings
// file, log it and start the label's counting routine) must stay at or under 200 us median, as
// checkout income and purchases change it while the player is in the middle of a sale.

#include "content/Game.h"
#include "economy/EconomySystemManager.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The booted game on a settings file in the temp folder, removed afterwards.
struct BootedGame {
    fs::path dir = fs::temp_directory_path() / ("sm_wallet_bench_" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> eng;
    BootedGame() {
        fs::remove_all(dir);
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dir;
        eng = std::make_unique<engine::Engine>(cfg);
        eng->settings().SetString("LocalAds.Fill", "nofill");
        game::Boot(*eng);
        for (int i = 0; i < 30; ++i) eng->Frame(1.f / 60.f);
    }
    ~BootedGame() {
        eng->Shutdown();
        eng.reset();
        fs::remove_all(dir);
    }
};

void BM_WalletBalanceChange(benchmark::State& state) {
    BootedGame g;
    auto& wallet = *game::EconomySystemManager::instance;
    std::vector<double> us;
    us.reserve(1 << 16);
    int sign = 1;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        wallet.Coin_Change(sign * 10);
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        sign = -sign;
        if (us.size() % 256 == 0) {
            // Let the counting routines finish and drop the log, outside the measurement.
            state.PauseTiming();
            for (int i = 0; i < 3; ++i) g.eng->Frame(1.f / 60.f);
            g.eng->log().Clear();
            state.ResumeTiming();
        }
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
}
BENCHMARK(BM_WalletBalanceChange)->Unit(benchmark::kMicrosecond);

}  // namespace
