// libs: sm_settings
// The settings store on a real file: a committed set must stay well under 100 us (median) and
// a read under 5 us, so the game can save an option the moment the player changes it.

#include "platform/settings/SettingsStore.h"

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
using engine::SettingsStore;

// A database file in the temp folder, removed afterwards.
struct TempStore {
    explicit TempStore(const char* name)
        : dir(fs::temp_directory_path() /
              ("sm_settings_bench_" + std::to_string(::getpid()) + "_" + name)) {
        fs::remove_all(dir);
        store = SettingsStore::Open(dir / "settings.db", nullptr);
    }
    ~TempStore() {
        store.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<SettingsStore> store;
};

using bench::Percentiles;

void BM_SetIntCommitted(benchmark::State& state) {
    TempStore t("setint");
    Percentiles p;
    int i = 0;
    for (auto _ : state) p.Time([&] { t.store->SetInt("audio.volume", ++i); });
    p.Report(state);
}
BENCHMARK(BM_SetIntCommitted);

void BM_SetStringCommitted(benchmark::State& state) {
    TempStore t("setstring");
    for (int k = 0; k < 200; ++k) t.store->SetString("key" + std::to_string(k), "initial value");
    Percentiles p;
    std::vector<std::string> values = {"binding: W", "binding: Up arrow"};
    int i = 0;
    for (auto _ : state) {
        // Alternate per round over the keys, so every set really changes the value.
        p.Time([&] { t.store->SetString("key" + std::to_string(i % 200), values[(i / 200) % 2]); });
        ++i;
    }
    p.Report(state);
}
BENCHMARK(BM_SetStringCommitted);

void BM_GetInt(benchmark::State& state) {
    TempStore t("getint");
    std::vector<std::string> keys;
    for (int k = 0; k < 1000; ++k) {
        keys.push_back("settings.key." + std::to_string(k));
        t.store->SetInt(keys.back(), k);
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.store->GetInt(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    TempStore t("getstring");
    t.store->SetString("player.name", "A shopkeeper with a fairly long name");
    for (auto _ : state) benchmark::DoNotOptimize(t.store->GetString("player.name"));
}
BENCHMARK(BM_GetString);

void BM_AppendOutbox(benchmark::State& state) {
    TempStore t("outbox");
    Percentiles p;
    double now = 1.7e9;
    for (auto _ : state)
        p.Time([&] { t.store->AppendOutbox(now += 1.0, "item_sold", "{\"sku\":42,\"qty\":1}"); });
    p.Report(state);
}
BENCHMARK(BM_AppendOutbox);

// A set followed by a Flush: what saving on pause or quit costs (fsyncs included).
void BM_SetAndFlush(benchmark::State& state) {
    TempStore t("flush");
    int i = 0;
    for (auto _ : state) {
        t.store->SetInt("autosave.slot", ++i);
        t.store->Flush();
    }
}
BENCHMARK(BM_SetAndFlush)->Unit(benchmark::kMillisecond);

// Opening a store of 1000 keys at start-up (integrity check and loading the cache).
void BM_OpenExisting(benchmark::State& state) {
    TempStore t("open");
    for (int k = 0; k < 1000; ++k) t.store->SetString("key" + std::to_string(k), "some value");
    t.store.reset();
    for (auto _ : state)
        benchmark::DoNotOptimize(SettingsStore::Open(t.dir / "settings.db", nullptr));
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMillisecond);

}  // namespace
