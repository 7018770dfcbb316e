// Racks, the market manager's registry and the curved flight of goods.

#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/StockLedger.h"
#include "market/RackSystem.h"
#include "player/CurvedMotion.h"
#include "player/ShelfGoods.h"

#include "platform/engine/Engine.h"
#include "platform/engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using game::CurvedMotion;
using game::Item;
using game::MarketManager;
using game::RackCells;
using game::RackSystem;

// Checks racks, the market manager, its stock ledger and the curved flight of goods on small
// stores built by hand. MakeRack, MakePiece and MakeMarket create the objects, and Register books
// a piece into the first free cell and starts its flight. Tests then read the same state from
// several sides, the cell, the piece, the market's lists and the ledger, which must agree. Racks
// have to exist before MakeMarket, which stores handles to them. Booking takes effect at once,
// while flights, destruction and the opening of the store need frames from Advance.
// MarketManager::instance follows the latest market made.
struct MarketFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> eng;
    engine::World* w = nullptr;

    MarketFixture() {
        engine::EngineConfig cfg;
        cfg.headless = true;
        eng = std::make_unique<engine::Engine>(cfg);
        eng->AddService<engine::TweenSystem>(*eng);
        // Borrowed from eng, so it is valid only as long as that engine is.
        w = &eng->world();
    }
    ~MarketFixture() override { eng->Shutdown(); }

    void Advance(float seconds) {
        // Rounds to the nearest frame: 0.98 s becomes 59 frames, just short of a second. Tests
        // that probe both sides of a time limit depend on this.
        int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < std::max(1, frames); ++i) eng->Frame(1.f / 60.f);
    }

    // A rack with rows of `cells[i]` cells; cells 1 unit apart along x, rows 1 unit apart.
    RackSystem& MakeRack(const std::string& name, const std::string& path, std::vector<int> cells,
                         glm::vec3 at = {}) {
        RackSystem* rack = nullptr;
        // A rack gathers its rows and cells when it is created and does not notice later ones. The
        // rack component is added first here, which works because the gathering waits for the end
        // of the Construct block; without the block the rack would miss its cells.
        w->Construct([&] {
            auto& go = w->CreateObject(name);
            go.transform().localPosition = at;
            rack = &go.AddComponent<RackSystem>();
            rack->RackPathName = path;
            // The racks share one class, so which of them takes a piece in these tests turns on
            // their order and room.
            rack->RackID = "shelf";
            for (size_t r = 0; r < cells.size(); ++r) {
                auto& row = w->CreateObject("Row" + std::to_string(r), &go);
                row.transform().localPosition = {0.f, static_cast<float>(r), 0.f};
                row.AddComponent<game::RackRows>();
                for (int c = 0; c < cells[r]; ++c) {
                    auto& cell = w->CreateObject("Cell" + std::to_string(c), &row);
                    cell.transform().localPosition = {static_cast<float>(c), 0.f, 0.f};
                    cell.AddComponent<RackCells>();
                }
            }
        });
        return *rack;
    }

    // Indexes follow the order in which the rack gathered its rows and cells. A wrong index throws
    // through at() instead of reading past the list.
    RackCells& CellOf(RackSystem& rack, int row, int cell) {
        return *rack.RackRowsList.at(static_cast<size_t>(row))
                    ->RackCellsList.at(static_cast<size_t>(cell));
    }

    MarketManager& MakeMarket(std::vector<RackSystem*> racks, bool open = false) {
        MarketManager* m = nullptr;
        w->Construct([&] {
            auto& go = w->CreateObject("MarketManager");
            m = &go.AddComponent<MarketManager>();
            // The order of this list is the search order, both for free cells and for customer
            // paths.
            for (auto* r : racks) m->RackSystems.emplace_back(r);
            m->ShopOpenClose = open;
            auto& npcs = w->CreateObject("Npcs");
            // The customers' object starts inactive; its becoming active is how the tests see that
            // the store has opened.
            npcs.SetActive(false);
            m->Npcs = engine::Handle<engine::GameObject>(&npcs);
        });
        return *m;
    }

    CurvedMotion& MakePiece(const std::string& name, glm::vec3 at = {0.f, 0.f, -5.f},
                            bool moveOnStart = false) {
        CurvedMotion* cm = nullptr;
        w->Construct([&] {
            auto& go = w->CreateObject(name);
            go.transform().localPosition = at;
            go.AddComponent<Item>().thisItem.Name = name;
            cm = &go.AddComponent<CurvedMotion>();
            // Set inside the Construct block, so the flag is in place before the piece starts and
            // decides whether to register itself.
            cm->MoveOnStart = moveOnStart;
            // Comes last, once the Item and the CurvedMotion it works with are on the object.
            game::WireShelfGoods(go);
        });
        return *cm;
    }

    // Registers a piece as CurvedMotion::Register does and returns its cell (null: none).
    RackCells* Register(MarketManager& m, CurvedMotion& g) {
        RackCells* got = nullptr;
        // The callback runs before RegisterObject returns, so got is set in time. It is not called
        // when there is no room or the piece is already stock, and then the result is null and no
        // flight starts.
        m.RegisterObject(g, [&](RackCells& c) {
            got = &c;
            g.MoveObject(c);
        });
        return got;
    }

    static Item& ItemOf(CurvedMotion& g) { return *g.gameObject().GetComponent<Item>(); }
};

// ---- racks ----

TEST_F(MarketFixture, EmptyCellIsFirstFitRowsThenCellsAndReservesAtOnce) {
    // Two rows of 2 and 3 cells: five calls walk row 0 and then row 1, and the sixth finds
    // nothing.
    auto& rack = MakeRack("Rack", "Rack1", {2, 3});
    std::vector<std::pair<int, int>> expected{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}};
    for (auto [row, cell] : expected) {
        RackCells* got = nullptr;
        rack.GetEmptyCell([&](RackCells& c) { got = &c; });
        ASSERT_EQ(got, &CellOf(rack, row, cell)) << "row " << row << " cell " << cell;
        // The cell counts as filled before anything has arrived. Otherwise two pieces in flight
        // could be given the same cell.
        EXPECT_TRUE(got->isFilled);
        EXPECT_FALSE(got->RackGameObject);  // reserved, no occupant
    }
    // Full: no callback, nothing changes.
    bool called = false;
    EXPECT_EQ(rack.GetEmptyCell([&](RackCells&) { called = true; }), nullptr);
    EXPECT_FALSE(called);

    // A freed cell in the middle is the next one offered.
    CellOf(rack, 0, 1).RemoveObject();
    EXPECT_EQ(rack.GetEmptyCell(), &CellOf(rack, 0, 1));
}

TEST_F(MarketFixture, RackGathersOnlyActiveRowsAndCellsWhenCreated) {
    RackSystem* rack = nullptr;
    w->Construct([&] {
        auto& go = w->CreateObject("Rack");
        rack = &go.AddComponent<RackSystem>();
        auto& row = w->CreateObject("Row", &go);
        row.AddComponent<game::RackRows>();
        auto& off = w->CreateObject("Off", &row);
        off.AddComponent<RackCells>();
        // Switched off before the Construct block ends, which is before the rack gathers its
        // cells.
        off.SetActive(false);
        w->CreateObject("On", &row).AddComponent<RackCells>();
    });
    ASSERT_EQ(rack->RackRowsList.size(), 1u);
    ASSERT_EQ(rack->RackRowsList[0]->RackCellsList.size(), 1u);
    EXPECT_EQ(rack->RackRowsList[0]->RackCellsList[0]->gameObject().name(), "On");

    // Cells added later are never offered.
    auto& late = w->CreateObject("Late", &rack->RackRowsList[0]->gameObject());
    late.AddComponent<RackCells>();
    // Calling without a callback reserves too: the first call takes On, the only gathered cell,
    // and the second gets null although Late is free.
    EXPECT_NE(rack->GetEmptyCell(), nullptr);
    EXPECT_EQ(rack->GetEmptyCell(), nullptr);

    auto& bare = MakeRack("Bare", "Bare", {});
    // With no rows there is neither a free cell nor an occupant, and both searches simply come
    // back empty.
    EXPECT_EQ(bare.GetEmptyCell(), nullptr);
    EXPECT_FALSE(bare.GetRackItem(""));
}

TEST_F(MarketFixture, RackItemMatchesOccupantsBySubstringOnly) {
    auto& rack = MakeRack("Rack", "Rack1", {3});
    auto& shake = MakePiece("Milkshake");
    // The flag and the occupant are set separately, as RackObject records the piece and isFilled
    // makes it count. This lets the test build a reserved cell and an unfilled one with an
    // occupant.
    CellOf(rack, 0, 0).isFilled = true;
    CellOf(rack, 0, 0).RackObject(&shake.gameObject());
    CellOf(rack, 0, 1).isFilled = true;  // reserved: no occupant

    struct Case {
        const char* wanted;
        bool found;
    };
    // The wanted name must lie inside the occupant's name, with the same case. Milk is found in
    // Milkshake, but Milkshakes is longer than the occupant's name and milk differs in case.
    for (auto c : std::vector<Case>{{"Milk", true},
                                    {"shake", true},
                                    {"Milkshake", true},
                                    {"milk", false},
                                    {"Milkshakes", false},
                                    {"Bread", false}})
        EXPECT_EQ(rack.GetRackItem(c.wanted), c.found) << c.wanted;

    // An occupant recorded in a cell that is not filled does not count.
    CellOf(rack, 0, 0).isFilled = false;
    EXPECT_FALSE(rack.GetRackItem("Milk"));
}

// ---- market manager ----

TEST_F(MarketFixture, RegisterTakesFirstRackWithRoomAndRecordsThePiece) {
    // Three cells for four pieces: Tea fills A, Rice and Soap go to B, and Salt is refused.
    auto& a = MakeRack("A", "PathA", {1});
    auto& b = MakeRack("B", "PathB", {2});
    auto& m = MakeMarket({&a, &b});
    std::vector<CurvedMotion*> pieces;
    for (const char* n : {"Tea", "Rice", "Soap", "Salt"}) pieces.push_back(&MakePiece(n));

    std::vector<RackCells*> expected{&CellOf(a, 0, 0), &CellOf(b, 0, 0), &CellOf(b, 0, 1), nullptr};
    for (size_t i = 0; i < pieces.size(); ++i) {
        CurvedMotion& g = *pieces[i];
        RackCells* got = Register(m, g);
        EXPECT_EQ(got, expected[i]) << i;
        // A refused piece is left as it was, with no cell and not registered, so it can be offered
        // again later.
        if (!got) {
            EXPECT_FALSE(g.isRegistered);
            EXPECT_FALSE(ItemOf(g).thisRackCell);
            continue;
        }
        EXPECT_TRUE(g.isRegistered);
        EXPECT_EQ(got->RackGameObject.get(), &g.gameObject());
        EXPECT_EQ(ItemOf(g).thisRackCell.get(), got);
    }
    ASSERT_EQ(m.CurrentShopItems.size(), 3u);
    ASSERT_EQ(m.ObjectToFill.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Both lists keep the order of registration and run in step: index i is the motion in one
        // and the item of the same piece in the other.
        EXPECT_EQ(m.ObjectToFill[i].get(), pieces[i]);
        EXPECT_EQ(m.CurrentShopItems[i].get(), &ItemOf(*pieces[i]));
    }
}

TEST_F(MarketFixture, NpcGetPathNamesFirstRackHoldingTheGoodsElseRack3) {
    auto& a = MakeRack("A", "PathA", {1});
    auto& b = MakeRack("B", "PathB", {2});
    auto& c = MakeRack("C", "PathC", {2});
    auto& m = MakeMarket({&a, &b, &c});
    for (const char* n : {"Tea", "Milkshake", "Rice", "Tea", "Soap"}) Register(m, MakePiece(n));
    // a: Tea; b: Milkshake, Rice; c: Tea, Soap

    struct Case {
        const char* wanted;
        const char* path;
    };
    // Tea stands on racks A and C, and the earlier rack wins. The search is case-sensitive, so tea
    // ends at the fallback like the unknown Bread.
    for (auto k : std::vector<Case>{{"Tea", "PathA"},
                                    {"Soap", "PathC"},
                                    {"Milk", "PathB"},  // contained in Milkshake
                                    {"Bread", "Rack3"},
                                    {"tea", "Rack3"}})
        EXPECT_EQ(m.NpcGetPath(k.wanted), k.path) << k.wanted;

    // No racks at all: the fallback.
    auto& empty = MakeMarket({});
    EXPECT_EQ(empty.NpcGetPath("Tea"), "Rack3");
}

TEST_F(MarketFixture, SaleTakesAnExactMatchFirstFreesItsCellAndDestroysLater) {
    auto& rack = MakeRack("A", "PathA", {3});
    auto& m = MakeMarket({&rack});
    // Making the market wrote this key, as it was missing. It is removed again so that the check
    // further down sees a later write and not that first one.
    eng->settings().DeleteKey("RackItems");
    auto& shake = MakePiece("Milkshake");
    auto& milk = MakePiece("Milk");
    Register(m, shake);
    Register(m, milk);

    game::ShopItem::Item wanted;
    wanted.Name = "Milk";
    // The Milk, though the Milkshake was registered first: a Milk sale never takes a Milkshake
    // while Milk rests on the shelves.
    ASSERT_TRUE(m.RemoveItemFromRack(wanted));
    RackCells& freed = CellOf(rack, 0, 1);
    EXPECT_FALSE(freed.isFilled);
    EXPECT_FALSE(freed.RackGameObject);
    EXPECT_TRUE(CellOf(rack, 0, 0).isFilled);
    ASSERT_EQ(m.CurrentShopItems.size(), 1u);
    EXPECT_EQ(m.CurrentShopItems[0].get(), &ItemOf(shake));
    EXPECT_EQ(m.ObjectToFill.size(), 1u);
    // The key is back with an empty list although the Milkshake still stands on the rack, so the
    // stored list does not mirror the shelves.
    EXPECT_EQ(eng->settings().GetString("RackItems"), R"({"RackItem":[]})");

    // The cell is offered again at once while the sold piece is still there for a second.
    EXPECT_EQ(rack.GetEmptyCell(), &freed);
    // A handle turns false once its object is destroyed, which a plain pointer could not show.
    engine::Handle<engine::GameObject> sold(&milk.gameObject());
    Advance(0.9f);
    EXPECT_TRUE(sold);
    Advance(0.2f);
    EXPECT_FALSE(sold);

    // No Milk left: the name is matched by containment, the Milkshake goes, then nothing.
    ASSERT_TRUE(m.RemoveItemFromRack(wanted));
    EXPECT_FALSE(CellOf(rack, 0, 0).isFilled);
    // The cell reserved above is filled but has no occupant, so it gives the sale nothing to take.
    EXPECT_FALSE(m.RemoveItemFromRack(wanted));
    EXPECT_TRUE(m.CurrentShopItems.empty());
}

TEST_F(MarketFixture, SaleMatchingTable) {
    // Pieces registered in this order; each case sells one name from a fresh store and names
    // the piece (registration index) that must go, -1 for none.
    const std::vector<std::string> shelf{"Milkshake", "Tea", "Milk", "Milk", "Green Tea"};
    struct Case {
        const char* wanted;
        int sold;
    };
    // Milk takes index 2, the first exact match, past the Milkshake at 0. The names shake and
    // Green have no exact match and take the first piece containing them, at 0 and 4. A different
    // case matches nothing.
    for (auto c : std::vector<Case>{{"Milk", 2},
                                    {"Tea", 1},
                                    {"shake", 0},
                                    {"Green", 4},
                                    {"milk", -1},
                                    {"Bread", -1}}) {
        SCOPED_TRACE(c.wanted);
        // Eight cells for five pieces, so no registration fails for want of room and the indexes
        // stay valid.
        auto& rack = MakeRack("R", "PathR", {8});
        auto& m = MakeMarket({&rack});
        std::vector<CurvedMotion*> pieces;
        for (auto& n : shelf) {
            pieces.push_back(&MakePiece(n));
            Register(m, *pieces.back());
        }
        game::ShopItem::Item wanted;
        wanted.Name = c.wanted;
        EXPECT_EQ(m.RemoveItemFromRack(wanted), c.sold >= 0);
        // Only the sold piece may stop being stock. With -1 no index is equal, so the whole shelf
        // must still be there.
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(ItemOf(*pieces[i]).IsStock(), static_cast<int>(i) != c.sold) << i;
        // The cases share one engine, so each store is torn down here. Destruction happens as
        // frames run, hence the short Advance before the next rack is built.
        w->Destroy(&rack.gameObject());
        w->Destroy(&m.gameObject());
        for (auto* p : pieces) w->Destroy(&p->gameObject());
        Advance(0.1f);
    }
}

TEST_F(MarketFixture, RackItemsKeyIsWrittenEmptyOnlyWhenMissing) {
    // Written before the market is made, because the manager looks at the key on creation and must
    // leave an existing list alone.
    eng->settings().SetString("RackItems", R"({"RackItem":[{"Name":"Tea","SellingPrice":2.5}]})");
    auto& kept = MakeMarket({});
    EXPECT_EQ(eng->settings().GetString("RackItems"),
              R"({"RackItem":[{"Name":"Tea","SellingPrice":2.5}]})");
    auto loaded = kept.LoadRacks();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].Name, "Tea");
    EXPECT_FLOAT_EQ(loaded[0].SellingPrice, 2.5f);

    eng->settings().DeleteKey("RackItems");
    auto& fresh = MakeMarket({});
    EXPECT_EQ(eng->settings().GetString("RackItems"), R"({"RackItem":[]})");
    EXPECT_TRUE(fresh.LoadRacks().empty());
    EXPECT_EQ(MarketManager::instance.get(), &fresh);  // a later market replaces the earlier
}

// Follows one piece from shelf to hand to another rack. Freeing the cell is enough to undo the
// booking on all sides: the piece, both market lists and the customer path.
TEST_F(MarketFixture, LiftedPieceLeavesTheRegistryAndRejoinsWhenPutOnARack) {
    auto& a = MakeRack("A", "PathA", {2});
    auto& b = MakeRack("B", "PathB", {2});
    auto& m = MakeMarket({&a, &b});
    auto& tea = MakePiece("Tea");
    RackCells* home = Register(m, tea);
    ASSERT_EQ(home, &CellOf(a, 0, 0));

    // The hand frees the cell the piece is taken from.
    tea.endPoint->RemoveObject();
    EXPECT_FALSE(tea.isRegistered);
    EXPECT_FALSE(ItemOf(tea).thisRackCell);
    EXPECT_TRUE(m.CurrentShopItems.empty());
    EXPECT_TRUE(m.ObjectToFill.empty());
    EXPECT_EQ(m.NpcGetPath("Tea"), "Rack3");

    // A sale cannot take it out of the hand, and another piece now in its old cell is safe.
    auto& other = MakePiece("Tea");
    Register(m, other);
    // The freed cell is the first with room, so the second Tea lands where the first one was.
    ASSERT_EQ(ItemOf(other).thisRackCell.get(), home);
    game::ShopItem::Item wanted;
    wanted.Name = "Tea";

    // Put on rack B: the reserved cell records it and the market registers it again.
    RackCells* placed = b.GetEmptyCell([&](RackCells& c) { game::PutOnShelf(tea.gameObject(), c); });
    // A cell that is reserved but has no occupant still accepts the piece it was reserved for.
    ASSERT_EQ(placed, &CellOf(b, 0, 0));
    EXPECT_TRUE(tea.isRegistered);
    EXPECT_EQ(placed->RackGameObject.get(), &tea.gameObject());
    EXPECT_EQ(ItemOf(tea).thisRackCell.get(), placed);
    ASSERT_EQ(m.CurrentShopItems.size(), 2u);
    // A piece that rejoins goes to the end of the list, behind the Tea registered while it was
    // away.
    EXPECT_EQ(m.CurrentShopItems[1].get(), &ItemOf(tea));
    EXPECT_EQ(m.NpcGetPath("Tea"), "PathA");

    // Two sales clear the two Teas, one on each rack. Had the lifted piece left a stale entry
    // behind, the cells checked below would not both be free.
    ASSERT_TRUE(m.RemoveItemFromRack(wanted));
    ASSERT_TRUE(m.RemoveItemFromRack(wanted));
    EXPECT_FALSE(home->isFilled);
    EXPECT_FALSE(placed->isFilled);
}

TEST_F(MarketFixture, SaleSkipsAPieceFlyingToTheHand) {
    auto& rack = MakeRack("A", "PathA", {2});
    auto& m = MakeMarket({&rack});
    auto& tea = MakePiece("Tea");
    Register(m, tea);
    RackCells* hand = nullptr;
    // This cell belongs to no rack, so the market does not search it and the ledger has no route
    // for it.
    w->Construct([&] { hand = &w->CreateObject("Hand").AddComponent<RackCells>(); });

    // The walk into a hand: off the shelf, then the flight to the hand's cell.
    game::TakeOffShelf(tea.gameObject());
    tea.MoveObject(*hand);
    game::ShopItem::Item wanted;
    wanted.Name = "Tea";
    EXPECT_FALSE(m.RemoveItemFromRack(wanted));
    EXPECT_FALSE(CellOf(rack, 0, 0).isFilled);
    // A flight alone does not fill its target cell, so the hand stays unfilled until something
    // books or marks it.
    EXPECT_FALSE(hand->isFilled);
}

TEST_F(MarketFixture, StoreOpensOneSecondAfterStartWhenSet) {
    for (bool open : {true, false}) {
        auto& m = MakeMarket({}, open);
        engine::GameObject* npcs = m.Npcs.get();
        // Together with the next step this brackets the opening: closed after 54 frames, open by
        // frame 66. With ShopOpenClose unset the customers stay inactive past that point.
        Advance(0.9f);
        EXPECT_FALSE(npcs->activeSelf()) << open;
        Advance(0.2f);
        EXPECT_EQ(npcs->activeSelf(), open);
        EXPECT_EQ(m.IsOpen(), open);
        w->Destroy(&m.gameObject());
        // The customers' object is a root of its own, not a child of the market, so it has to be
        // destroyed separately.
        w->Destroy(npcs);
        Advance(0.1f);
    }
}

// ---- curved motion ----

TEST(CurvedMotionMath, CalculateCurveIsStraightLinePlusHeight) {
    // Height 2, reached in the middle of the flight and back to zero at both ends.
    const auto arc = game::FloatCurve::Arc(2.f);
    const auto flat = game::FloatCurve::Constant(0.f);
    struct Case {
        const game::FloatCurve* curve;
        float t;
        glm::vec3 expected;
    };
    const glm::vec3 s{0.f, 1.f, 0.f}, e{4.f, 1.f, -2.f};
    // From s to e, a quarter of the way on the flat curve gives (1, 1, -0.5). Half way is (2, 1,
    // -1), and the arc adds 2 to the height, which gives (2, 3, -1).
    for (auto c : std::vector<Case>{{&flat, 0.f, s},
                                    {&flat, 0.25f, {1.f, 1.f, -0.5f}},
                                    {&arc, 0.5f, {2.f, 3.f, -1.f}},
                                    {&arc, 1.f, e},
                                    {&flat, 1.5f, e},    // t clamped for the line
                                    {&arc, -1.f, s}}) {  // and the curve held at its ends
        glm::vec3 p = CurvedMotion::CalculateCurve(s, e, *c.curve, c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.t;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.t;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.t;
    }
    // The arc rises smoothly and stays within its height.
    float prev = -1.f;
    // Covers the rising half only, so each height must be at least the one before.
    for (float t = 0.f; t <= 0.5f; t += 0.05f) {
        float h = arc.Evaluate(t);
        EXPECT_GE(h, prev);
        EXPECT_LE(h, 2.f + 1e-5f);
        prev = h;
    }
    // A curve without keys evaluates to zero, so it adds nothing to the straight line.
    EXPECT_FLOAT_EQ(game::FloatCurve{}.Evaluate(0.3f), 0.f);
}

// Samples a single flight frame by frame, for what cannot be read from its end state: the pulses,
// the spin and the height of the arc.
TEST_F(MarketFixture, FlightPulsesSpinsAndParentsUnderTheCellAtTheEnd) {
    auto& rack = MakeRack("A", "PathA", {1}, {3.f, 1.f, 2.f});
    auto& g = MakePiece("Tea", {0.f, 0.f, -4.f});
    RackCells& cell = CellOf(rack, 0, 0);
    // MoveObject books nothing, so the cell is marked by hand as a registration would have done.
    cell.isFilled = true;
    g.MoveObject(cell);
    EXPECT_EQ(g.endPoint.get(), &cell);
    engine::Transform& t = g.transform();

    float maxScale = 0.f, maxY = -1.f;
    bool spunPastHalf = false;
    for (int f = 1; f <= 126; ++f) {  // 2.1 s
        eng->Frame(1.f / 60.f);
        maxScale = std::max(maxScale, t.localScale.x);
        maxY = std::max(maxY, t.position().y);
        float yaw = t.eulerAngles().y;
        // One second in, the yaw must be well away from a full turn. The band leaves out values
        // near 0 and 360, so a piece that does not spin fails.
        if (f == 60 && yaw > 30.f && yaw < 330.f) spunPastHalf = true;
        if (f == 18) {
            EXPECT_NEAR(t.localScale.x, 1.f, 0.05f) << "take-off pulse over by 0.3 s";
        }
        // Frame 123 is 2.05 s, just before the landing. Parenting earlier would put the piece
        // under the cell while it is still in the air.
        if (f == 123) {
            EXPECT_EQ(t.parent(), nullptr) << "not parented before landing";
        }
    }
    // The bound is below 2 because the peak can fall between two frames.
    EXPECT_GT(maxScale, 1.8f);  // both pulses reach the authored 2
    // The flight goes from height 0 to a cell at height 1, so 1.5 can only come from the arc.
    EXPECT_GT(maxY, 1.5f);      // the arc rises above both ends
    EXPECT_TRUE(spunPastHalf);
    // Six more frames bring the flight to 2.2 s, when it must be over.
    Advance(0.1f);
    ASSERT_NE(t.parent(), nullptr);
    EXPECT_EQ(&t.parent()->gameObject(), &cell.gameObject());
    EXPECT_NEAR(glm::distance(t.position(), cell.transform().position()), 0.f, 1e-3f);
    EXPECT_NEAR(t.localScale.x, 1.f, 1e-4f);
    EXPECT_FALSE(g.IsFlying());
}

TEST_F(MarketFixture, CurveEndingAboveZeroLeavesThePieceThatHigh) {
    auto& rack = MakeRack("A", "PathA", {1});
    auto& g = MakePiece("Tea");
    // This curve does not come back to zero, so the final position keeps its offset. The landing
    // parents the piece but does not snap it to the cell.
    g.motionCurve = game::FloatCurve::Constant(0.5f);
    g.MoveObject(CellOf(rack, 0, 0));
    Advance(2.3f);
    glm::vec3 d = g.transform().position() - CellOf(rack, 0, 0).transform().position();
    EXPECT_NEAR(d.y, 0.5f, 1e-3f);
    EXPECT_NEAR(d.x, 0.f, 1e-3f);
}

TEST_F(MarketFixture, MoveOnStartRegistersAfterOneToOneAndAHalfSeconds) {
    auto& rack = MakeRack("A", "PathA", {8});
    auto& m = MakeMarket({&rack});
    std::vector<CurvedMotion*> on, off;
    for (int i = 0; i < 6; ++i)
        on.push_back(&MakePiece("On" + std::to_string(i), {0, 0, -3}, true));
    off.push_back(&MakePiece("Off", {0, 0, -3}, false));
    // 59 frames, just under the earliest possible registration at one second.
    Advance(0.98f);
    EXPECT_TRUE(m.CurrentShopItems.empty());
    // 92 frames in all, about 1.53 s, just past the latest registration. Pieces may register at
    // different moments in between, so only the total is checked.
    Advance(0.55f);
    EXPECT_EQ(m.CurrentShopItems.size(), on.size());
    for (auto* g : on) {
        EXPECT_TRUE(g->isRegistered);
    }
    // Long enough for the last starter to land, as a flight takes a little over two seconds.
    Advance(3.f);
    EXPECT_FALSE(off[0]->isRegistered);
    for (auto* g : on) {
        EXPECT_EQ(g->transform().parent(), &g->endPoint->transform());
    }
}

// ---- stock ledger ----

TEST_F(MarketFixture, LedgerBooksWhatTheStoreHoldsPerGood) {
    auto& a = MakeRack("A", "PathA", {2});
    auto& b = MakeRack("B", "PathB", {3});
    auto& m = MakeMarket({&a, &b});
    std::vector<CurvedMotion*> pieces;
    for (const char* n : {"Tea", "Rice", "Tea", "Soap"}) {
        pieces.push_back(&MakePiece(n));
        Register(m, *pieces.back());
    }
    // a: Tea, Rice; b: Tea, Soap
    game::StockLedger& books = m.ledger();
    EXPECT_EQ(books.OnShelves, 4);
    EXPECT_EQ(books.CountOf("Tea"), 2);
    EXPECT_EQ(books.CountOf("Soap"), 1);
    // A good the ledger has not seen counts as zero and is no error.
    EXPECT_EQ(books.CountOf("Bread"), 0);
    // The route is the path of the first rack that holds the good; Tea stands on both racks and
    // gets PathA.
    EXPECT_EQ(books.Goods.at("Tea").Route, "PathA");
    EXPECT_EQ(books.Goods.at("Soap").Route, "PathB");

    // Taken into a hand: off the books, the route follows the stock that is left.
    ASSERT_EQ(books.Take(ItemOf(*pieces[0])), &CellOf(a, 0, 0));
    EXPECT_FALSE(CellOf(a, 0, 0).isFilled);
    EXPECT_EQ(books.Take(ItemOf(*pieces[0])), nullptr) << "not stock any more";
    EXPECT_EQ(books.CountOf("Tea"), 1);
    EXPECT_EQ(books.Goods.at("Tea").Route, "PathB");
    // Sold: counted per good and in all.
    EXPECT_TRUE(books.Sell(ItemOf(*pieces[2])));
    // A second sale of the same piece is refused, which keeps the sold totals from counting it
    // twice.
    EXPECT_FALSE(books.Sell(ItemOf(*pieces[2])));
    EXPECT_EQ(books.Goods.at("Tea").Sold, 1);
    // The entry for Tea stays after its last piece is gone, keeping the sold count, and its route
    // becomes the fallback.
    EXPECT_EQ(books.Goods.at("Tea").Route, "Rack3");
    EXPECT_EQ(books.Sold, 1);
    // Four pieces less one taken and one sold leaves Rice and Soap.
    EXPECT_EQ(books.OnShelves, 2);
    // Reflected for scripts: Goods/<Name>/OnShelves.
    auto goods = books.GetField("Goods");
    ASSERT_TRUE(goods);
    EXPECT_EQ((*goods)["Rice"]["OnShelves"], 1);
    EXPECT_EQ((*goods)["Tea"]["Sold"], 1);

    // A piece destroyed by other means leaves the books, and its cell is free again.
    w->Destroy(&pieces[1]->gameObject());
    Advance(0.1f);
    EXPECT_EQ(books.OnShelves, 1);
    EXPECT_EQ(m.CurrentShopItems.size(), 1u);
    EXPECT_EQ(books.CountOf("Rice"), 0);
    EXPECT_FALSE(CellOf(a, 0, 1).isFilled);
    // The Tea taken earlier can be registered again, and it gets the first cell because both cells
    // of rack A are free by now.
    EXPECT_EQ(Register(m, *pieces[0]), &CellOf(a, 0, 0));
}

TEST_F(MarketFixture, PlacingRegistersOnceAndAMoveFreesTheOldCell) {
    auto& a = MakeRack("A", "PathA", {3});
    auto& m = MakeMarket({&a});
    auto& tea = MakePiece("Tea");
    auto& rice = MakePiece("Rice");
    game::StockLedger& books = m.ledger();
    Item& t = ItemOf(tea);
    EXPECT_TRUE(books.Place(t, CellOf(a, 0, 0), &tea));
    // Placing a piece where it already stands succeeds but books nothing new; the counts below
    // stay at one.
    EXPECT_TRUE(books.Place(t, CellOf(a, 0, 0), &tea));
    EXPECT_EQ(m.CurrentShopItems.size(), 1u);
    EXPECT_EQ(books.CountOf("Tea"), 1);
    // Registering a piece that is already stock does nothing.
    EXPECT_EQ(Register(m, tea), nullptr);
    EXPECT_FALSE(CellOf(a, 0, 1).isFilled);

    // Another piece cannot take an occupied cell.
    EXPECT_FALSE(books.Place(ItemOf(rice), CellOf(a, 0, 0), &rice));
    EXPECT_FALSE(ItemOf(rice).IsStock());
    EXPECT_EQ(CellOf(a, 0, 0).RackGameObject.get(), &tea.gameObject());

    // Straight from one cell to another: the old one is free, the piece is stock once.
    EXPECT_TRUE(books.Place(t, CellOf(a, 0, 2), &tea));
    EXPECT_FALSE(CellOf(a, 0, 0).isFilled);
    EXPECT_FALSE(CellOf(a, 0, 0).RackGameObject);
    EXPECT_EQ(t.thisRackCell.get(), &CellOf(a, 0, 2));
    EXPECT_EQ(m.CurrentShopItems.size(), 1u);
    EXPECT_EQ(m.ObjectToFill.size(), 1u);
    EXPECT_TRUE(tea.isRegistered);

    // isRegistered is the ledger's view: reflected, not writable.
    EXPECT_EQ(tea.GetField("isRegistered"), std::optional<engine::Json>(true));
    EXPECT_FALSE(tea.SetField("isRegistered", false, {}));
    EXPECT_TRUE(tea.isRegistered);
    // Emptying the cell is enough to clear the flag, both in code and as seen through reflection.
    CellOf(a, 0, 2).RemoveObject();
    EXPECT_FALSE(tea.isRegistered);
    EXPECT_EQ(tea.GetField("isRegistered"), std::optional<engine::Json>(false));
}

TEST_F(MarketFixture, AFlightReportsItsLandingOnceAndKnowsNoShelf) {
    auto& a = MakeRack("A", "PathA", {1});
    auto& m = MakeMarket({&a});
    auto& tea = MakePiece("Tea");
    int landed = 0;
    // The check inside the listener fixes an order: the piece is already parented under the cell
    // when the event fires, so listeners may rely on it.
    tea.OnLanded.AddListener([&] {
        ++landed;
        EXPECT_EQ(tea.transform().parent(), &CellOf(a, 0, 0).transform());
    });
    // A bare flight books nothing: the cell stays free and the piece is not stock.
    tea.MoveObject(CellOf(a, 0, 0));
    EXPECT_FALSE(CellOf(a, 0, 0).isFilled);
    EXPECT_TRUE(m.CurrentShopItems.empty());
    // Still in the air at 2.0 s and landed by 2.2 s. The extra second further down shows that the
    // event does not repeat.
    Advance(2.0f);
    EXPECT_EQ(landed, 0);
    Advance(0.2f);
    EXPECT_EQ(landed, 1);
    Advance(1.f);
    EXPECT_EQ(landed, 1);
    // Landing does not register a piece; that is done by Register, PutOnShelf or the ledger's
    // Place.
    EXPECT_FALSE(tea.isRegistered);
}

// For a piece that is not in the books, TakeOffShelf goes by the cell it last flew to. It must not
// empty that cell when another piece is recorded there.
TEST_F(MarketFixture, TakingAnUnbookedPieceFreesItsLastCellOnlyWhenNoOtherPieceHoldsIt) {
    auto& a = MakeRack("A", "PathA", {2});
    MakeMarket({&a});
    auto& tea = MakePiece("Tea");
    auto& rice = MakePiece("Rice");
    // Flown into reserved cells without the books (an authored flight).
    RackCells& c0 = CellOf(a, 0, 0);
    RackCells& c1 = CellOf(a, 0, 1);
    c0.isFilled = c1.isFilled = true;
    tea.MoveObject(c0);
    rice.MoveObject(c1);
    // Both pieces now have a claim on c1: the Rice flew there, but the recorded occupant is the
    // Tea.
    c1.RackObject(&tea.gameObject());  // c1 records another piece
    game::TakeOffShelf(tea.gameObject());
    EXPECT_FALSE(c0.isFilled) << "reserved for the tea, nothing recorded: freed";
    game::TakeOffShelf(rice.gameObject());
    EXPECT_TRUE(c1.isFilled) << "holds the tea: left alone";
    EXPECT_EQ(c1.RackGameObject.get(), &tea.gameObject());
}

}  // namespace

// Hold takes a piece off the books and hides it while a sale is pending, and Release either
// completes the sale or puts the piece back. The fallback when its own cell is gone is the next
// free one, here on rack B.
TEST_F(MarketFixture, AHeldPieceLeavesWhenPaidAndComesBackWhenTheSaleIsGivenUp) {
    auto& rack = MakeRack("A", "PathA", {2});
    auto& other = MakeRack("B", "PathB", {1});
    auto& m = MakeMarket({&rack, &other});
    auto& milk = MakePiece("Milk");
    auto& soda = MakePiece("Soda");
    Register(m, milk);
    Register(m, soda);
    // Both flights are finished first, so a later change of parent comes from Release and not from
    // a landing.
    Advance(3.f);  // both land in their cells
    game::StockLedger& books = m.ledger();
    ASSERT_EQ(books.OnShelves, 2);

    struct Case {
        const char* what;
        bool sold;
        bool homeTaken;  // the piece's own cell was filled while it was held
        int onShelves, soldCount;
        const char* cellAfter;  // where the piece rests afterwards ("" gone)
    } cases[] = {
        {"given up, own cell free", false, false, 2, 0, "A/Row0/Cell0"},
        {"given up, own cell taken", false, true, 3, 0, "B/Row0/Cell0"},
        {"paid", true, false, 2, 1, ""},
    };
    // The cases share one store, so their order matters. The first puts the Milk back in A. In the
    // second, Bread takes that cell and the Milk goes to B, making three pieces. The third sells
    // it, leaving Soda and Bread.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game::Item* piece = books.Hold("Milk");
        ASSERT_TRUE(piece);
        // Taken before Release, because a paid piece is destroyed and the plain pointer could not
        // be used afterwards.
        engine::Handle<engine::GameObject> go(&piece->gameObject());
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(books.Goods["Milk"].OnShelves, 0);
        // A held piece is not yet sold. The two numbers agree because Milk is the only good this
        // test sells.
        EXPECT_EQ(books.Goods["Milk"].Sold, books.Sold);
        EXPECT_FALSE(books.Hold("Milk"));  // the only Milk is held
        if (c.homeTaken) Register(m, MakePiece("Bread"));
        books.Release(*piece, c.sold);
        // Six frames are enough for a paid piece to go, unlike RemoveItemFromRack, which leaves
        // the sold piece for a second.
        Advance(0.1f);
        EXPECT_EQ(books.OnShelves, c.onShelves);
        EXPECT_EQ(books.Sold, c.soldCount);
        if (*c.cellAfter == '\0') {
            EXPECT_FALSE(go);
            continue;
        }
        ASSERT_TRUE(go);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(books.Goods["Milk"].OnShelves, 1);
        // The piece is under its cell after a tenth of a second, far less than a flight takes, so
        // Release sets it down directly.
        auto* cell = go->parent()->GetComponent<RackCells>();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->RackGameObject.get(), go.get());
        // The parents run from cell to row to rack, which gives a path such as A/Row0/Cell0.
        EXPECT_EQ(go->parent()->parent()->parent()->name() + "/" + go->parent()->parent()->name() +
                      "/" + go->parent()->name(),
                  c.cellAfter);
    }
}
