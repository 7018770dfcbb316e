#pragma once
// A small store for the player tests: the booted game (run-wide managers, message box, audio)
// with a test scene of a floor, a wall behind the spawn point, a "shelf" rack of three cells
// with three pieces of Milk registered on it, a "fridge" rack of two cells, a market manager
// over both racks, loose goods on the floor and the player at the origin looking along +Z.

#include "content/Game.h"
#include "player/PlayerContent.h"
#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "player/CheckClickTrigger.h"
#include "player/CurvedMotion.h"
#include "player/FirstPersonController.h"
#include "player/PickableObjectBehaviour.h"
#include "player/PlayerCameraRayHitSystem.h"
#include "player/PlayerHand.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Physics.h"
#include "tests/game/frames.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace player_test {

inline constexpr int kStoreScene = 61;
inline constexpr float kGoodSize = 0.3f;

using game_test::Frames;
using game_test::Seconds;

// A piece of goods as the goods templates make it: kinematic until dropped, wired carryable.
inline engine::GameObject& MakeGood(engine::World& w, const std::string& name,
                                    const std::string& rackId, glm::vec3 pos) {
    engine::GameObject& g = w.CreateObject(name);
    g.tag = "Goods";
    g.transform().setLocalPosition(pos);
    g.AddComponent<engine::BoxCollider>().setSize(glm::vec3(kGoodSize));
    g.AddComponent<engine::Rigidbody>().SetKinematic(true);
    g.AddComponent<game::Item>().thisItem.Name = name;
    g.AddComponent<game::CurvedMotion>();
    g.AddComponent<game::PickableObjectBehaviour>().RackID = rackId;
    g.AddComponent<game::CheckClickTrigger>();
    game::WireCarryable(g);
    return g;
}

// A rack facing -Z (towards the spawn point): a back panel 2 x 2 with one row of cells at
// height 1, 0.3 in front of the panel. Cell i sits at world x = pos.x + 0.6 * (i - (n-1)/2).
inline game::RackSystem& MakeRack(engine::World& w, const std::string& name,
                                  const std::string& rackId, glm::vec3 pos, int cells) {
    engine::GameObject& r = w.CreateObject(name);
    r.transform().setLocalPosition(pos);
    r.transform().setLocalRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
    auto& panel = r.AddComponent<engine::BoxCollider>();
    panel.setCenter({0.f, 1.f, -0.3f});
    panel.setSize({2.f, 2.f, 0.1f});
    auto& rack = r.AddComponent<game::RackSystem>();
    rack.RackID = rackId;
    rack.RackPathName = name + "Path";
    engine::GameObject& row = w.CreateObject("Row", &r);
    row.transform().setLocalPosition({0.f, 1.f, 0.f});
    row.AddComponent<game::RackRows>();
    for (int i = 0; i < cells; ++i) {
        engine::GameObject& c = w.CreateObject("Cell" + std::to_string(i), &row);
        // Local x is mirrored by the half turn; keep world x increasing with i.
        c.transform().setLocalPosition(
            {-0.6f * (static_cast<float>(i) - 0.5f * static_cast<float>(cells - 1)), 0.f, 0.f});
        c.AddComponent<game::RackCells>();
    }
    return rack;
}

struct Store {
    std::unique_ptr<engine::Engine> eng;
    game::RackSystem* shelf = nullptr;
    game::RackSystem* fridge = nullptr;
    game::MarketManager* market = nullptr;
    std::vector<engine::GameObject*> shelfMilk;  // registered on the shelf, in cell order
    engine::GameObject* floorMilk = nullptr;     // loose on the floor, class "shelf"
    engine::GameObject* floorJuice = nullptr;    // loose on the floor, class "fridge"
    engine::GameObject* wall = nullptr;
    engine::GameObject* player = nullptr;

    explicit Store(bool withHand = true) {
        engine::EngineConfig cfg;
        cfg.headless = true;
        eng = std::make_unique<engine::Engine>(cfg);
        game::Boot(*eng);
        game::AddPlayerTemplate(*eng);
        eng->world().RegisterScene(kStoreScene, "PlayerStore", [this, withHand](engine::World& w) {
            w.Construct([&] { Build(w, withHand); });
        });
        Frames(*eng, 2);
        eng->world().LoadSceneAsync(kStoreScene);
        Frames(*eng, 2);
        for (auto* g : shelfMilk) g->GetComponent<game::CurvedMotion>()->Register();
        Seconds(*eng, 2.5f);  // the pieces land in their cells
    }
    ~Store() { eng->Shutdown(); }

    void Build(engine::World& w, bool withHand) {
        auto& floor = w.CreateObject("Floor");
        floor.transform().setLocalPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<engine::BoxCollider>().setSize({40.f, 1.f, 40.f});
        wall = &w.CreateObject("Wall");
        wall->transform().setLocalPosition({0.f, 1.5f, -4.f});
        wall->AddComponent<engine::BoxCollider>().setSize({10.f, 3.f, 0.2f});

        shelf = &MakeRack(w, "Shelf", "shelf", {-2.f, 0.f, 4.f}, 3);
        fridge = &MakeRack(w, "Fridge", "fridge", {2.f, 0.f, 4.f}, 2);
        auto& m = w.CreateObject("MarketManager").AddComponent<game::MarketManager>();
        m.RackSystems = {engine::Handle<game::RackSystem>(shelf),
                         engine::Handle<game::RackSystem>(fridge)};
        market = &m;
        for (int i = 0; i < 3; ++i)
            shelfMilk.push_back(
                &MakeGood(w, "Milk" + std::string(i == 0 ? "" : std::to_string(i)), "shelf",
                          {-3.f + static_cast<float>(i) * 0.5f, kGoodSize * 0.5f, 6.f}));
        floorMilk = &MakeGood(w, "Milk9", "shelf", {0.f, kGoodSize * 0.5f, 2.f});
        floorJuice = &MakeGood(w, "Juice", "fridge", {1.f, kGoodSize * 0.5f, 2.f});
        player = &game::SpawnPlayer(w, {0.f, 0.f, 0.f}, 0.f);
        if (!withHand)
            if (auto* hand = player->GetComponent<game::PlayerHand>()) w.Destroy(hand);
    }

    engine::World& world() { return eng->world(); }
    game::PlayerCameraRayHitSystem& ray() {
        return *player->GetComponentInChildren<game::PlayerCameraRayHitSystem>();
    }
    game::FirstPersonController& body() {
        return *player->GetComponent<game::FirstPersonController>();
    }
    game::RackCells& cell(game::RackSystem& rack, int i) {
        return *rack.RackRowsList.front()->RackCellsList[static_cast<size_t>(i)];
    }
    engine::GameObject& handCell() {
        return player->GetComponent<game::PlayerHand>()->ObjectInHandParentPosition->gameObject();
    }
    bool shown(const char* button) {
        engine::GameObject* b = player->Find(std::string("PlayerControls/") + button);
        return b && b->activeInHierarchy();
    }

    // Aims the screen centre at a point and lets the ray see it.
    void Look(glm::vec3 at) {
        std::string err;
        ASSERT_TRUE(game::LookAt(*eng, at, err)) << err;
        Frames(*eng, 1);
    }
    void LookAt(const engine::GameObject& obj) { Look(obj.transform().position()); }
    // Aims at the middle of a rack's back panel, above its row of goods.
    void LookAtPanel(const game::RackSystem& rack) {
        Look(rack.transform().position() + glm::vec3(0.f, 1.6f, 0.3f));
    }
    void Press(const char* button) {
        eng->input().SetButton(button, true);
        eng->input().SetButton(button, false);
        Frames(*eng, 2);
    }
    // Aims at a piece and takes it; the take completes at once.
    void Take(engine::GameObject& piece) {
        LookAt(piece);
        Press("Action");
    }
    std::optional<std::string> message() {
        auto* ui = game::UIManager::instance.get();
        return ui ? ui->shownMessage() : std::nullopt;
    }
    int Sounds(const char* clip) { return eng->audio().CountOneShots(clip); }
};

}  // namespace player_test
