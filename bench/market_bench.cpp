// libs: sm_game
// The market of a full store: 300 goods registering at level start, and a frame's market work
// with 300 goods on the shelves. The store is real: physics (each rack's back panel and each
// piece a collider, the pieces kinematic bodies as in the game) and a settings file in a
// fresh folder.
#include "content/StoreContent.h"
#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "player/CurvedMotion.h"
#include "player/ShelfGoods.h"

#include "platform/engine/Engine.h"
#include "platform/engine/tween/Tween.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

using namespace game;

constexpr int kGoods = 300;

// A fresh data folder, removed again at the end.
struct DataDir {
    std::filesystem::path path;
    DataDir() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "bench_market.XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~DataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

engine::EngineConfig ConfigIn(const DataDir& dir) {
    engine::EngineConfig cfg;
    cfg.dataDir = dir.path;
    return cfg;
}

// 13 racks of 3 rows x 8 cells (312 cells) and 300 pieces of 12 kinds waiting to register.
struct FullStore {
    DataDir dir;
    std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>(ConfigIn(dir));
    MarketManager* market = nullptr;
    std::vector<CurvedMotion*> pieces;

    FullStore() {
        engine::AddSceneServices(*eng);
        eng->AddService<engine::TweenSystem>(*eng);
        auto& w = eng->world();
        w.Construct([&] {
            std::vector<RackSystem*> racks;
            for (int r = 0; r < 13; ++r) {
                auto& rack = w.CreateObject("Rack" + std::to_string(r + 1));
                rack.transform().setLocalPosition({static_cast<float>(r) * 5.f, 0.f, 0.f});
                auto& panel = rack.AddComponent<engine::BoxCollider>();
                panel.setCenter({2.1f, 0.8f, -0.3f});
                panel.setSize({5.f, 2.f, 0.1f});
                auto& sys = rack.AddComponent<RackSystem>();
                sys.RackPathName = rack.name();
                racks.push_back(&sys);
                for (int row = 0; row < 3; ++row) {
                    auto& rowGo = w.CreateObject("Row", &rack);
                    rowGo.AddComponent<RackRows>();
                    for (int c = 0; c < 8; ++c)
                        w.CreateObject("Cell", &rowGo)
                            .AddComponent<RackCells>()
                            .transform()
                            .setLocalPosition({0.6f * static_cast<float>(c),
                                               0.55f * static_cast<float>(row), 0.f});
                }
            }
            market = &w.CreateObject("MarketManager").AddComponent<MarketManager>();
            for (auto* r : racks) market->RackSystems.emplace_back(r);
            for (int i = 0; i < kGoods; ++i) {
                auto& go = w.CreateObject("Piece");
                go.transform().setLocalPosition({0.f, 0.f, -5.f});
                go.AddComponent<Item>().thisItem.Name = "Goods" + std::to_string(i % 12) + "x";
                go.AddComponent<engine::BoxCollider>().setSize(glm::vec3(0.3f));
                go.AddComponent<engine::Rigidbody>().SetKinematic(true);
                pieces.push_back(&go.AddComponent<CurvedMotion>());
                WireShelfGoods(go);
            }
        });
        eng->Frame(1.f / 60.f);
    }
    ~FullStore() { eng->Shutdown(); }

    void RegisterAll() {
        for (auto* p : pieces) p->Register();
    }
};

// Registering 300 goods at level start: cells found, registry filled, flights started.
void BM_RegisterThreeHundredGoods(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        auto store = std::make_unique<FullStore>();
        st.ResumeTiming();
        store->RegisterAll();
        benchmark::DoNotOptimize(store->market->CurrentShopItems.size());
        st.PauseTiming();
        store.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterThreeHundredGoods)->Unit(benchmark::kMicrosecond);

// One frame's market work in a full store at rest: a customer chooses its route for goods no
// rack holds (the worst case: every cell visited), another for goods on the first rack, the
// checkout takes a piece off a shelf, and the player puts a piece into the freed cell.
void BM_MarketFrameWork(benchmark::State& st) {
    FullStore store;
    store.RegisterAll();
    for (int i = 0; i < 200; ++i) store.eng->Frame(1.f / 60.f);  // flights over
    MarketManager& m = *store.market;
    ShopItem::Item wanted;
    wanted.Name = "Goods11x";
    for (auto _ : st) {
        benchmark::DoNotOptimize(m.NpcGetPath("Missing"));
        benchmark::DoNotOptimize(m.NpcGetPath("Goods3x"));
        Item* sold = m.CurrentShopItems.front().get();
        for (auto& h : m.CurrentShopItems)
            if (h->thisItem.Name == wanted.Name) {
                sold = h.get();
                break;
            }
        RackCells* cell = sold->thisRackCell.get();
        if (!m.RemoveItemFromRack(wanted)) st.SkipWithError("nothing to sell");
        // The sold piece stands in for the one the player puts back (nothing is destroyed
        // while no frame runs).
        m.ledger().Place(*sold, *cell, sold->gameObject().GetComponent<CurvedMotion>());
    }
    st.counters["registered"] = static_cast<double>(m.CurrentShopItems.size());
}
BENCHMARK(BM_MarketFrameWork)->Unit(benchmark::kMicrosecond);

// The worst route question: goods that no rack holds, every cell of 13 racks visited.
void BM_RouteForMissingGoods(benchmark::State& st) {
    FullStore store;
    store.RegisterAll();
    for (int i = 0; i < 200; ++i) store.eng->Frame(1.f / 60.f);
    for (auto _ : st) benchmark::DoNotOptimize(store.market->NpcGetPath("Missing"));
}
BENCHMARK(BM_RouteForMissingGoods)->Unit(benchmark::kMicrosecond);

// Writing the shelf record (done after every sale), as a frame does it: the save and the
// frame's commit of it to the settings file.
void BM_SaveRackData(benchmark::State& st) {
    FullStore store;
    engine::SettingsStore& settings = store.eng->settings();
    int sale = 0;
    for (auto _ : st) {
        settings.BeginBatch();
        store.market->SaveRackData();
        // A different record each time, so every commit writes.
        settings.SetInt("bench.sale", ++sale);
        settings.EndBatch();
    }
}
BENCHMARK(BM_SaveRackData)->Unit(benchmark::kMicrosecond);

// The engine frame of a full store at rest (300 goods parented under their cells).
void BM_FullStoreFrame(benchmark::State& st) {
    FullStore store;
    store.RegisterAll();
    for (int i = 0; i < 200; ++i) store.eng->Frame(1.f / 60.f);
    for (auto _ : st) store.eng->Frame(1.f / 60.f);
}
BENCHMARK(BM_FullStoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
