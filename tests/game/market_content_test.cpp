// The authored store: catalogue, goods templates, store rooms and the level's goods.

#include "content/StoreContent.h"
#include "data/ShopItem.h"
#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "player/CheckClickTrigger.h"
#include "player/CurvedMotion.h"
#include "player/PickableObjectBehaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/UiSprite.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Builds the authored store in a headless engine and checks that its parts fit together: catalogue
// records with their templates and icons, racks with the paths customers walk, and a level's goods
// with the cells they end up in. The constructor registers the templates, Open lays out a store
// scene with one level's goods, and Advance runs the frames in which the store opens and the goods
// fly. Open must come before Advance in tests about a running store. The market is reached through
// MarketManager::instance, which outlives no engine, so tests that need another store shut one
// engine down before building the next.
struct StoreFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> eng;

    StoreFixture() {
        engine::EngineConfig cfg;
        cfg.headless = true;
        eng = std::make_unique<engine::Engine>(cfg);
        eng->AddService<engine::TweenSystem>(*eng);
        game::AddStoreTemplates(*eng);
    }
    // Shutdown runs while eng still owns the engine; the unique_ptr frees it only after this body.
    ~StoreFixture() override { eng->Shutdown(); }

    void Advance(float seconds) {
        // Rounds to the nearest frame, so 0.9 s is 54 frames and 0.2 s is 12. The loop below runs
        // at least one frame, even for zero seconds.
        int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < std::max(1, frames); ++i) eng->Frame(1.f / 60.f);
    }

    // A scene with the mode's store and one level's goods, as the gameplay scenes build them.
    void Open(game::Modes mode, int level) {
        // Mode and level are captured by value, so the builder does not depend on Open's arguments
        // when the scene calls it later.
        eng->resources().RegisterTemplate("Levels/Test", [mode, level](engine::GameObject& root) {
            game::LayOutLevelGoods(root, level, mode);
        });
        eng->world().RegisterScene(1, "Store", [mode](engine::World& w) {
            // The store and its goods are built in one Construct block, store first, so the racks
            // are in place with their cells before the goods start looking for room.
            w.Construct([&] {
                game::BuildStoreVariant(w.CreateObject("Store"), mode);
                w.Instantiate("Levels/Test");
            });
        });
        eng->world().LoadSceneAsync(1);
        // The load is asynchronous; this frame brings the scene in. It also counts towards the
        // store's clock, so Advance(0.9f) after Open ends on frame 55.
        eng->Frame(1.f / 60.f);
    }

    std::shared_ptr<game::ShopItemScriptable> Catalogue() {
        return eng->resources().LoadAsset<game::ShopItemScriptable>("ShopItemScriptable");
    }
};

// Shelves are searched by containment, so a name inside another one would send a customer to the
// wrong goods. The loops visit both orders of a pair, which catches containment either way round.
TEST_F(StoreFixture, CatalogueNamesAreDistinctAndNoneContainsAnother) {
    auto cat = Catalogue();
    ASSERT_TRUE(cat);
    ASSERT_GE(cat->AllShopItems.size(), 10u);
    bool someFraction = false;
    for (auto& a : cat->AllShopItems) {
        for (auto& b : cat->AllShopItems) {
            // Records are told apart by address, not by name, so two records with the same name
            // are still compared and fail.
            if (&a != &b) {
                EXPECT_FALSE(game::ShelfNameMatches(b.Name, a.Name))
                    << b.Name << " contains " << a.Name;
            }
        }
        EXPECT_GT(a.SellingPrice, a.RetailPrice) << a.Name;
        EXPECT_GT(a.MarketPrice, 0.f) << a.Name;
        // Set once a price differs from its whole part, as 2.5 differs from 2. At least one such
        // price must exist, or a price cut down to an integer somewhere would go unnoticed.
        someFraction =
            someFraction || a.SellingPrice != static_cast<float>(static_cast<int>(a.SellingPrice));
        // Its icon and its template are in place.
        EXPECT_EQ(a.ItemSprite.path, game::ItemImagePath(a.Name));
        auto icon = eng->resources().Get<engine::ui::Sprite>(a.ItemSprite.path);
        ASSERT_TRUE(icon) << a.Name;
        // Four bytes per pixel: a 16 by 16 icon must hold 1024.
        EXPECT_EQ(icon->rgba.size(), static_cast<size_t>(icon->width * icon->height * 4));
        EXPECT_NE(eng->resources().FindTemplate(a.ItemObject), nullptr) << a.Name;
    }
    EXPECT_TRUE(someFraction);
}

TEST_F(StoreFixture, GoodsTemplateCarriesEverythingAPieceNeeds) {
    auto cat = Catalogue();
    std::set<std::string> classes;
    for (auto& rec : cat->AllShopItems) {
        engine::GameObject* go = eng->world().Instantiate(rec.ItemObject);
        ASSERT_NE(go, nullptr) << rec.Name;
        auto* item = go->GetComponent<game::Item>();
        ASSERT_NE(item, nullptr);
        // Comparing the JSON text covers the serialised record as a whole, so a template that
        // drops or alters one of those fields fails here.
        EXPECT_EQ(engine::ToJsonText(item->thisItem), engine::ToJsonText(rec));
        EXPECT_NE(go->GetComponent<game::CurvedMotion>(), nullptr);
        // The template leaves MoveOnStart off, so a plain copy does not go looking for a rack cell
        // by itself.
        EXPECT_FALSE(go->GetComponent<game::CurvedMotion>()->MoveOnStart);
        auto* pick = go->GetComponent<game::PickableObjectBehaviour>();
        ASSERT_NE(pick, nullptr);
        classes.insert(pick->RackID);
        auto* click = go->GetComponent<game::CheckClickTrigger>();
        ASSERT_NE(click, nullptr);
        EXPECT_GT(click->CallEventOnClick.listenerCount(), 0);
        EXPECT_GT(click->CallEventOnDrop.listenerCount(), 0);
        EXPECT_NE(go->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_GE(go->GetComponents<engine::MeshRenderer>().size(), 2u);

        // The counter copy shows the same goods but cannot be carried.
        engine::GameObject* shown = eng->world().Instantiate(rec.ItemObject + game::kCounterSuffix);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetComponent<game::Item>()->thisItem.Name, rec.Name);
        EXPECT_EQ(shown->GetComponent<game::CheckClickTrigger>(), nullptr);
    }
    // The set is compared exactly: a new rack class in the catalogue, or the last good of a class
    // going away, has to be matched here.
    EXPECT_EQ(classes, (std::set<std::string>{"fridge", "produce", "shelf"}));
}

TEST_F(StoreFixture, EveryStoreHasFourRacksOfSeveralClassesAndThePathsCustomersNeed) {
    for (game::Modes mode : {game::Modes::Story, game::Modes::Sniper, game::Modes::Tank}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each mode gets an engine of its own, apart from the fixture's, so racks and paths of one
        // store cannot satisfy the checks for the next.
        auto e = std::make_unique<engine::Engine>(engine::EngineConfig{});
        game::AddStoreTemplates(*e);
        engine::GameObject* root = nullptr;
        e->world().Construct([&] { root = &e->world().CreateObject("Store"); });
        game::BuildStoreVariant(*root, mode);
        e->Frame(1.f / 60.f);

        auto market = game::MarketManager::instance;
        ASSERT_TRUE(market);
        EXPECT_TRUE(market->ShopOpenClose);
        ASSERT_GE(market->RackSystems.size(), 4u);
        std::set<std::string> classes;
        auto* paths = e->GetService<engine::PathRegistry>();
        ASSERT_NE(paths, nullptr);
        for (auto& rack : market->RackSystems) {
            classes.insert(rack->RackID);
            // Two to three rows of four to eight cells give a rack between 8 and 24 places.
            EXPECT_GE(rack->RackRowsList.size(), 2u);
            EXPECT_LE(rack->RackRowsList.size(), 3u);
            for (auto& row : rack->RackRowsList) {
                EXPECT_GE(row->RackCellsList.size(), 4u);
                EXPECT_LE(row->RackCellsList.size(), 8u);
            }
            // NpcGetPath hands out RackPathName, so a rack whose path is not registered would
            // leave customers without a way to it.
            EXPECT_TRUE(paths->Has(rack->RackPathName)) << rack->RackPathName;
            // The look ray must find the rack object itself.
            EXPECT_NE(rack->gameObject().GetComponent<engine::BoxCollider>(), nullptr);
        }
        EXPECT_GE(classes.size(), 2u);
        // Rack3 is the path NpcGetPath falls back on when no rack holds the goods, so it must
        // exist in each mode's store.
        EXPECT_TRUE(paths->Has("Rack3"));
        EXPECT_NE(e->world().FindPath("/Store/Floor"), nullptr);
        e->Shutdown();
    }
}

TEST_F(StoreFixture, LevelGoodsFlyIntoCellsOfTheirOwnClassAndTheStoreOpens) {
    Open(game::Modes::Story, 0);
    auto market = game::MarketManager::instance;
    ASSERT_TRUE(market);
    engine::GameObject* npcs = market->Npcs.get();
    ASSERT_NE(npcs, nullptr);
    const auto pieces = eng->world().FindObjectsOfType<game::Item>(true);
    ASSERT_GT(pieces.size(), 20u);

    Advance(0.9f);
    EXPECT_TRUE(market->CurrentShopItems.empty()) << "nothing registers before a second";
    EXPECT_FALSE(npcs->activeSelf());
    Advance(0.2f);
    EXPECT_TRUE(npcs->activeSelf()) << "the store opens one second after the scene starts";

    // Goods register within about a second and a half and fly for a little over two, so six more
    // seconds let the last one land.
    Advance(6.f);
    EXPECT_EQ(market->CurrentShopItems.size(), pieces.size());
    std::map<std::string, int> perRack;
    for (auto* piece : pieces) {
        auto* cell = piece->thisRackCell.get();
        ASSERT_NE(cell, nullptr) << piece->thisItem.Name;
        ASSERT_NE(cell->rack(), nullptr);
        // A piece may rest only on a rack of its own class; a free cell on another rack does not
        // count as room.
        EXPECT_EQ(cell->rack()->RackID,
                  piece->gameObject().GetComponent<game::PickableObjectBehaviour>()->RackID)
            << piece->thisItem.Name;
        EXPECT_EQ(piece->transform().parent(), &cell->transform());
        EXPECT_NEAR(glm::distance(piece->transform().position(), cell->transform().position()), 0.f,
                    1e-3f);
        ++perRack[cell->rack()->gameObject().name()];
    }
    // The fridge and the produce stand come first in search order and fill up completely.
    EXPECT_EQ(perRack["Rack1"], 18);
    // Both totals are the full capacity of those racks in the story store, so a change to its
    // rows, its cells or the goods of level 0 changes them.
    EXPECT_EQ(perRack["Rack2"], 10);
    EXPECT_EQ(market->NpcGetPath("Milk"), "Rack1");
    EXPECT_EQ(market->NpcGetPath("Apples"), "Rack2");
    EXPECT_EQ(market->NpcGetPath("Nothing like this"), "Rack3");
}

// The other modes' stores with fuller levels: every piece still lands on a rack of its class.
TEST_F(StoreFixture, VariantLevelsFillRacksOfTheRightClass) {
    struct Case {
        game::Modes mode;
        int level;
    };
    for (auto c : {Case{game::Modes::Sniper, 2}, Case{game::Modes::Tank, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The old engine is shut down by hand, as the fixture's destructor only sees the last one.
        // The lines below then repeat the constructor's set-up, which a new engine lacks.
        eng->Shutdown();
        eng = std::make_unique<engine::Engine>(engine::EngineConfig{});
        eng->AddService<engine::TweenSystem>(*eng);
        game::AddStoreTemplates(*eng);
        Open(c.mode, c.level);
        Advance(8.f);
        const auto pieces = eng->world().FindObjectsOfType<game::Item>(true);
        // Without a lower bound the loop below would pass on an empty level.
        ASSERT_GT(pieces.size(), 40u);
        for (auto* piece : pieces) {
            auto* cell = piece->thisRackCell.get();
            ASSERT_NE(cell, nullptr) << piece->thisItem.Name;
            EXPECT_EQ(cell->rack()->RackID,
                      piece->gameObject().GetComponent<game::PickableObjectBehaviour>()->RackID)
                << piece->thisItem.Name;
        }
    }
}

}  // namespace
