// libs: sm_game
// The look ray and the hand in a full store: 300 goods of the catalogue registered on 13 racks
// (each its back panel as a collider, 3 rows x 8 cells), the player 1.5 units in front of the
// first rack. Budget: the look ray and the hand cost <= 50 us per frame:
//   BM_LookRayAtGoods / BM_LookRayAtRack / BM_LookRayIntoSpace  one frame's look ray
//   BM_TakeFrame / BM_PlaceFrame   the frame of a take (hand, registry, flight) and of a place
//   BM_StoreFrame/N                a whole engine frame of a store with N goods at rest and
//                                  nobody but the player in it (N/24 + 1 racks): <= 10 us at
//                                  300, and 3,000 goods no more than 5x that (docs/performance.md)
#include "player/PlayerContent.h"
#include "conversation/RegisterConversation.h"
#include "inventory/RegisterInventory.h"
#include "content/StoreContent.h"
#include "data/ShopItem.h"
#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "player/CurvedMotion.h"
#include "player/FirstPersonController.h"
#include "player/PickableObjectBehaviour.h"
#include "player/PlayerCameraRayHitSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Ui.h"
#include "platform/scene/Physics.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace game;

constexpr int kGoods = 300;

struct FullStore {
    std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>(engine::EngineConfig{});
    MarketManager* market = nullptr;
    RackSystem* first = nullptr;
    FirstPersonController* player = nullptr;
    PlayerCameraRayHitSystem* ray = nullptr;
    long long frame = 1000000;

    explicit FullStore(int goods) {
        const int racks = goods / 24 + 1;
        eng->AddService<engine::ui::EventSystem>(*eng);
        eng->AddService<engine::TweenSystem>(*eng);
        AddStoreTemplates(*eng);
        AddPlayerTemplate(*eng);
        // The player as the game spawns it: with its body and its chat fitted.
        RegisterInventory(*eng);
        RegisterConversation(*eng);
        auto cat = eng->resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
        auto& w = eng->world();
        std::vector<CurvedMotion*> pieces;
        w.Construct([&] {
            auto& floor = w.CreateObject("Floor");
            floor.transform().setLocalPosition({0.f, -0.5f, 0.f});
            floor.AddComponent<engine::BoxCollider>().setSize({200.f, 1.f, 40.f});
            market = &w.CreateObject("MarketManager").AddComponent<MarketManager>();
            for (int r = 0; r < racks; ++r) {
                auto& rack = w.CreateObject("Rack" + std::to_string(r + 1));
                rack.transform().setLocalPosition({static_cast<float>(r) * 6.f, 0.f, 4.f});
                rack.transform().setLocalRotation(
                    glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
                auto& panel = rack.AddComponent<engine::BoxCollider>();
                panel.setCenter({0.f, 1.f, -0.3f});
                panel.setSize({5.f, 2.f, 0.1f});
                auto& sys = rack.AddComponent<RackSystem>();
                sys.RackID = "shelf";
                market->RackSystems.emplace_back(&sys);
                if (!first) first = &sys;
                for (int row = 0; row < 3; ++row) {
                    auto& rowGo = w.CreateObject("Row" + std::to_string(row + 1), &rack);
                    rowGo.transform().setLocalPosition(
                        {0.f, 0.3f + 0.55f * static_cast<float>(row), 0.f});
                    rowGo.AddComponent<RackRows>();
                    for (int c = 0; c < 8; ++c)
                        w.CreateObject("Cell" + std::to_string(c + 1), &rowGo)
                            .AddComponent<RackCells>()
                            .transform()
                            .setLocalPosition({0.6f * (static_cast<float>(c) - 3.5f), 0.f, 0.f});
                }
            }
            for (int i = 0; i < goods; ++i) {
                const auto& rec =
                    cat->AllShopItems[static_cast<size_t>(i) % cat->AllShopItems.size()];
                engine::GameObject* piece = w.Instantiate(rec.ItemObject, {0.f, 0.f, -10.f});
                if (auto* pick = piece->GetComponent<PickableObjectBehaviour>())
                    pick->RackID = "shelf";
                pieces.push_back(piece->GetComponent<CurvedMotion>());
            }
            auto& p = SpawnPlayer(w, {0.f, 0.f, 4.f - kGoToDistance}, 0.f);
            player = p.GetComponent<FirstPersonController>();
            ray = p.GetComponentInChildren<PlayerCameraRayHitSystem>();
        });
        // Registered and resting in their cells at once (no flights).
        for (auto* m : pieces)
            market->RegisterObject(*m, [m](RackCells& cell) {
                m->endPoint = engine::Handle<RackCells>(&cell);
                m->gameObject().SetParent(&cell.gameObject(), false);
                m->transform().setLocalPosition(glm::vec3(0.f));
            });
        for (int i = 0; i < 5; ++i) eng->Frame(1.f / 60.f);
    }
    ~FullStore() { eng->Shutdown(); }

    // The bottom row's cell c of the first rack (world x grows with c).
    RackCells& Cell(int c) {
        return *first->RackRowsList[0]->RackCellsList[static_cast<size_t>(7 - c)];
    }
    void AimAt(glm::vec3 p) { player->AimAt(p); }
    void Down(const char* button) {
        eng->input().SetButton(button, true);
        eng->input().BeginFrame(++frame);
    }
    void Release(const char* button) {
        eng->input().SetButton(button, false);
        eng->input().BeginFrame(++frame);
    }
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i) eng->Frame(1.f / 60.f);
    }
};

FullStore& Store(int goods = kGoods) {
    static std::map<int, std::unique_ptr<FullStore>> stores;
    auto& s = stores[goods];
    if (!s) s = std::make_unique<FullStore>(goods);
    return *s;
}

void BM_LookRayAtGoods(benchmark::State& state) {
    FullStore& s = Store();
    s.AimAt(s.Cell(3).transform().position() + glm::vec3(0.f, 0.1f, 0.f));
    s.ray->Update();
    if (!s.ray->lookedAt() || !s.ray->lookedAt()->GetComponent<Item>())
        state.SkipWithError("not aiming at goods");
    for (auto _ : state) s.ray->Update();
    state.counters["registered"] = static_cast<double>(s.market->RegisteredCount());
}
BENCHMARK(BM_LookRayAtGoods);

void BM_LookRayAtRack(benchmark::State& state) {
    FullStore& s = Store();
    s.ray->inHand = true;
    s.AimAt(s.first->transform().position() + glm::vec3(0.f, 1.8f, 0.3f));
    s.ray->Update();
    if (s.ray->lookedAt() != &s.first->gameObject()) state.SkipWithError("not aiming at the rack");
    for (auto _ : state) s.ray->Update();
    s.ray->inHand = false;
}
BENCHMARK(BM_LookRayAtRack);

void BM_LookRayIntoSpace(benchmark::State& state) {
    FullStore& s = Store();
    s.AimAt(s.player->eyePosition() + glm::vec3(0.f, 10.f, 1.f));
    for (auto _ : state) s.ray->Update();
}
BENCHMARK(BM_LookRayIntoSpace);

// Each iteration takes a piece off the shelf and puts it back; only the two look-ray frames are
// timed, the flights land in between.
void TakeAndPlace(benchmark::State& state, bool timeTake) {
    FullStore& s = Store();
    for (auto _ : state) {
        state.PauseTiming();
        s.AimAt(s.Cell(2).transform().position() + glm::vec3(0.f, 0.1f, 0.f));
        s.Down("Action");
        if (timeTake) state.ResumeTiming();
        s.ray->Update();
        if (timeTake) state.PauseTiming();
        s.Release("Action");
        if (!s.ray->inHand) {
            state.SkipWithError("nothing taken");
            break;
        }
        s.AimAt(s.first->transform().position() + glm::vec3(0.f, 1.8f, 0.3f));
        s.Settle(2);
        s.Down("Place");
        if (!timeTake) state.ResumeTiming();
        s.ray->Update();
        if (!timeTake) state.PauseTiming();
        s.Release("Place");
        if (s.ray->inHand) {
            state.SkipWithError("nothing placed");
            break;
        }
        s.Settle(130);
        state.ResumeTiming();
    }
}
void BM_TakeFrame(benchmark::State& state) {
    TakeAndPlace(state, true);
}
void BM_PlaceFrame(benchmark::State& state) {
    TakeAndPlace(state, false);
}
BENCHMARK(BM_TakeFrame)->Iterations(40);
BENCHMARK(BM_PlaceFrame)->Iterations(40);

void BM_StoreFrame(benchmark::State& state) {
    FullStore& s = Store(static_cast<int>(state.range(0)));
    s.AimAt(s.Cell(3).transform().position() + glm::vec3(0.f, 0.1f, 0.f));
    for (auto _ : state) s.eng->Frame(1.f / 60.f);
    state.counters["registered"] = static_cast<double>(s.market->RegisteredCount());
}
BENCHMARK(BM_StoreFrame)->Arg(300)->Arg(3000);

}  // namespace
