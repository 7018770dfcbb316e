// libs: sm_game
// The street outside the store: what its traffic adds to a store frame. Both runs are the booted
// game in the story store with its street, the player inside at the entrance; one has no
// traffic, the other twenty cars (plus the delivery van) and thirty walkers.
// Budget: the traffic adds <= 0.1 ms (100 us) to a store frame (compare the median_us of the
// two).
//   BM_StoreFrame/0   no traffic
//   BM_StoreFrame/1   20 cars + the van + 30 walkers
#include "Percentiles.h"

#include "content/Game.h"
#include "player/PlayerContent.h"
#include "content/StoreContent.h"
#include "customers/StreetContent.h"

#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kScene = 71;

struct StoreWithStreet {
    std::unique_ptr<engine::Engine> eng;
    explicit StoreWithStreet(bool traffic) {
        engine::EngineConfig cfg;
        cfg.headless = true;
        eng = std::make_unique<engine::Engine>(cfg);
        eng->log().SetEcho(false);
        game::Boot(*eng);
        game::content::StreetPlan plan;
        plan.cars = traffic ? 20 : 0;
        plan.walkers = traffic ? 30 : 0;
        plan.countdownVan = traffic;
        eng->world().RegisterScene(kScene, "Street", [plan](engine::World& w) {
            w.Construct([&] {
                auto& store = w.CreateObject("Store");
                game::BuildStoryStore(store);
                auto& player = game::SpawnPlayer(w, {0.f, 0.f, -6.f}, 0.f);
                game::content::BuildStoreSurroundings(w, store, &player, plan);
            });
        });
        for (int i = 0; i < 2; ++i) eng->Frame(1.f / 60.f);
        eng->world().LoadSceneAsync(kScene);
        // Settle: the mesh is baked, every agent is on its way.
        for (int i = 0; i < 180; ++i) eng->Frame(1.f / 60.f);
    }
    ~StoreWithStreet() { eng->Shutdown(); }
};

void BM_StoreFrame(benchmark::State& state) {
    StoreWithStreet s(state.range(0) != 0);
    bench::Percentiles p;
    for (auto _ : state) p.Time([&] { s.eng->Frame(1.f / 60.f); });
    p.Report(state);
}
BENCHMARK(BM_StoreFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
