// libs: sm_game
// One frame of the first story store with N customers walking, picking and queueing (logic,
// physics, paths, animation; no drawing): 30, 100 and 300 customers; and with the cashier and
// the stocker at work among 60 (target: at most 0.3 ms), in the store as built and grown by a
// floor space with a shelf and a fridge on it.
#include "content/Game.h"
#include "customers/NpcSystem.h"
#include "market/StoreGrowth.h"
#include "staff/StaffRoster.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void StoreFrames(benchmark::State& state, int customers, bool staff, bool grown = false) {
    auto eng = std::make_unique<engine::Engine>(engine::EngineConfig{});
    // A returning player's store: a floor space bought, a shelf and a fridge on it.
    if (grown)
        eng->settings().SetString(
            "StoreLayout",
            R"({"Extensions":1,"Racks":[{"Id":1,"Kind":"Shelf","X":0,"Z":20,"Turns":0,"Paid":80},)"
            R"({"Id":2,"Kind":"Fridge","X":-8,"Z":21,"Turns":0,"Paid":140}],"NextId":3})");
    game::RegisterGame(*eng);
    eng->world().LoadSceneAsync(1);
    // The level's goods fly onto the shelves and the store opens.
    for (int i = 0; i < 60 * 8; ++i) eng->Frame(1.f / 60);
    game::NpcSystem* npcs = game::NpcSystem::instance.get();
    if (!npcs) {
        state.SkipWithError("no customer system in the store");
        return;
    }
    if (grown) {
        game::StoreGrowth* growth = game::StoreGrowth::Current(eng->world());
        if (!growth || growth->Layout.Racks.size() != 2) {
            state.SkipWithError("the saved layout did not come back");
            return;
        }
    }
    if (staff) {
        game::StaffRoster* roster = game::StaffRoster::Current(eng->world());
        if (!roster || !roster->Hire(game::StaffRole::Cashier) ||
            !roster->Hire(game::StaffRole::Stocker)) {
            state.SkipWithError("no staff to hire in the store");
            return;
        }
    }
    for (int i = 0; i < customers; ++i) npcs->NpcInit();
    // Let them spread out over the store: walking, picking, queueing.
    for (int i = 0; i < 60 * 6; ++i) eng->Frame(1.f / 60);
    for (auto _ : state) eng->Frame(1.f / 60);
    state.counters["customers"] = npcs->LiveCount();
}

void BM_StoreWithCustomers(benchmark::State& state) {
    StoreFrames(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_StoreWithCustomers)
    ->Arg(30)
    ->Arg(60)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

void BM_StoreWithStaff(benchmark::State& state) {
    StoreFrames(state, static_cast<int>(state.range(0)), true);
}
BENCHMARK(BM_StoreWithStaff)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_GrownStoreWithStaff(benchmark::State& state) {
    StoreFrames(state, static_cast<int>(state.range(0)), true, true);
}
BENCHMARK(BM_GrownStoreWithStaff)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
