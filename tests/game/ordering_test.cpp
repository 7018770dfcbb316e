// Stock ordering: the order screen's numbers, the delivery point's book and the truck on its
// wheels, in the booted game.

#include "tests/game/spine_fixture.h"

#include "economy/EconomySystemManager.h"
#include "ordering/DeliveryPoint.h"
#include "ordering/OrderBook.h"
#include "ordering/OrderCart.h"
#include "ordering/Truck.h"
#include "player/Cameras.h"
#include "player/FirstPersonController.h"
#include "player/PlayerContent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/scene/Vehicle.h"

#include <gtest/gtest.h>

namespace {

using spine_test::Advance;
using spine_test::BootedGame;

TEST(OrderNumbers, PlainDecimals) {
    const std::pair<double, const char*> cases[] = {
        {10.5, "10.5"}, {30.0, "30"},       {1.2f * 3.f, "3.6"}, {0.0, "0"},
        {7.25, "7.25"}, {10000.0, "10000"}, {-0.001, "0"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(game::PlainNumber(v), text) << v;
}

// The base is constructed first, so the engine and the economy manager already exist when this
// constructor body uses them.
struct Store : BootedGame {
    Store() {
        game::EconomySystemManager::instance->Coin_Change(1000);
        eng->world().LoadSceneAsync(1);
        // The load is asynchronous, so the world has to run for a while before the tests look up
        // scene objects or the delivery point.
        Advance(*eng, 1.f);
    }
    engine::GameObject* Find(const char* path) { return eng->world().Find(path); }
};

// The steps build on each other, because one card carries its quantity through the whole table.
// From 1, a step of 5 gives 6 and costs 6 * 2.5 = 15; a step of 20 would give 26 and stops at 12,
// costing 30. The excess is not remembered: after another +1 at the limit, -11 lands exactly on 1.
TEST(OrderCard, QuantityStaysWithinOneAndTwelve) {
    Store s;
    auto& go = s.eng->world().CreateObject("Card");
    auto& card = go.AddComponent<game::SupermarketInventoryItem>();
    Advance(*s.eng, 0.02f);
    card.Refresh("Coffee", {}, 2.5f, "Goods/Coffee", {});
    // (step, quantity after it, line cost)
    const std::tuple<int, int, float> steps[] = {{-1, 1, 2.5f},  {0, 1, 2.5f},  {5, 6, 15.f},
                                                 {20, 12, 30.f}, {1, 12, 30.f}, {-11, 1, 2.5f},
                                                 {-30, 1, 2.5f}};
    for (const auto& [step, n, cost] : steps) {
        card.UpdateCount(step);
        EXPECT_EQ(card.ItemCount, n) << step;
        EXPECT_EQ(card.CurrentSelectedItem->boughtAmount, n);
        // RetailPrice on the selected item holds the cost of the whole line, not the price of one
        // piece.
        EXPECT_FLOAT_EQ(card.CurrentSelectedItem->RetailPrice, cost);
    }
}

TEST(OrderCart, TotalIsClampedAndDeleteTakesTheFirstOfTwinEntries) {
    Store s;
    auto& go = s.eng->world().CreateObject("Inventory");
    auto& inv = go.AddComponent<game::SupermarketInventory>();
    Advance(*s.eng, 0.02f);
    auto line = [](float cost) {
        auto l = std::make_shared<game::ShopItem::Item>();
        l->RetailPrice = cost;
        l->boughtAmount = 1;
        return l;
    };
    // Adding the same pointer twice makes two entries that share one item. Two entries of 6000 sum
    // to 12000, which is cut to 10000.
    auto big = line(6000.f), twin = line(3.f);
    inv.UpdateTotalCount(big);
    inv.UpdateTotalCount(big);
    EXPECT_FLOAT_EQ(inv.CurrentCost, 10000.f);
    // Only the list is emptied here; CurrentCost is not touched. The later 13.5 (3 + 7.5 + 3)
    // therefore shows that the total is summed from the list on each update instead of being added
    // to the old 10000.
    inv.CurrentSelectedItems.clear();
    inv.UpdateTotalCount(twin);
    inv.UpdateTotalCount(line(7.5f));
    inv.UpdateTotalCount(twin);
    EXPECT_FLOAT_EQ(inv.CurrentCost, 13.5f);
    inv.DeleteLine(2);  // the second entry of the twin removes the first occurrence
    ASSERT_EQ(inv.CurrentSelectedItems.size(), 2u);
    // The order is what tells the twins apart. Removing either one leaves a total of 10.5, but
    // only removing the first puts the 7.5 line at index 0.
    EXPECT_FLOAT_EQ(inv.CurrentSelectedItems[0]->RetailPrice, 7.5f);
    EXPECT_FLOAT_EQ(inv.CurrentCost, 10.5f);
}

TEST(DeliveryPoint, TruckAtTheBayBringsEveryTravellingLineAtOnce) {
    Store s;
    auto& settings = s.eng->settings();
    game::ShopItem::Item bread;
    bread.Name = "Bread";
    bread.ItemObject = "Goods/Bread";
    bread.boughtAmount = 2;
    game::ShopItem::Item nothing = bread;
    nothing.boughtAmount = 0;  // a line without a quantity is not booked
    game::OrderBook::Place(settings, {bread, nothing});
    ASSERT_EQ(game::OrderBook::Load(settings).Lines.size(), 1u);

    auto point = game::DeliveryPoint::instance;
    ASSERT_TRUE(point);
    Advance(*s.eng, 1.f);
    // Travelling counts pieces, not lines: the single booked line holds two. Time alone does not
    // deliver them while the truck is away from the bay.
    EXPECT_EQ(point->Travelling, 2);
    EXPECT_EQ(point->PiecesHere(), 0);

    // The truck driven into the bay.
    auto* truck = s.Find("DeliveryTruck");
    auto* bay = s.Find("TruckBay");
    ASSERT_TRUE(truck && bay);
    truck->transform().setPosition(bay->transform().position() + glm::vec3(0.f, 0.2f, 0.f));
    Advance(*s.eng, 0.5f);
    EXPECT_TRUE(point->TruckAtBay);
    EXPECT_EQ(point->Travelling, 0);
    // Waiting still counts pieces that already stand at the point, so it matches PiecesHere as
    // long as there is a slot for each.
    EXPECT_EQ(point->Waiting, 2);
    EXPECT_EQ(point->PiecesHere(), 2);
    // Arrival marks the line in the saved book and does not remove it, so the entry can still be
    // read at index 0.
    EXPECT_TRUE(game::OrderBook::Load(settings).Lines.at(0).Arrived);
}

// Four orders of 12 make 48 pieces. The slots fill to columns * rows * layers, while Waiting and
// the book's pending count both stay at 48, so putting pieces out does not take them off the book.
TEST(DeliveryPoint, FullSlotsKeepTheRestBooked) {
    Store s;
    auto point = game::DeliveryPoint::instance;
    ASSERT_TRUE(point);
    game::ShopItem::Item rice;
    rice.Name = "Rice";
    rice.ItemObject = "Goods/Rice";
    rice.boughtAmount = 12;
    auto& settings = s.eng->settings();
    for (int i = 0; i < 4; ++i) game::OrderBook::Place(settings, {rice});
    Advance(*s.eng, 0.5f);
    // Arrival is triggered directly, so this test needs no truck in the bay.
    point->ArriveAll();
    Advance(*s.eng, 0.5f);
    EXPECT_EQ(point->Waiting, 48);
    EXPECT_EQ(point->PiecesHere(), point->slotColumns * point->slotRows * point->slotLayers);
    EXPECT_EQ(game::OrderBook::PiecesPending(game::OrderBook::Load(settings)), 48);
}

TEST(Truck, DrivesOnlyWithTheEngineOnAndBrakesWhenOff) {
    Store s;
    auto* truck = s.Find("DeliveryTruck");
    ASSERT_TRUE(truck);
    auto* tc = truck->GetComponent<game::TruckController>();
    auto* driver = truck->GetComponent<game::TruckDriver>();
    Advance(*s.eng, 1.f);  // settle on the suspension
    driver->Awake();
    tc->listensToKeys = true;  // as if seated
    // The throttle stays held through both of the next phases, so the engine switch is the only
    // thing that differs between standing still and driving off.
    s.eng->input().SetAxis("Vertical", 1.f);
    const glm::vec3 start = truck->transform().position();
    Advance(*s.eng, 2.f);
    EXPECT_LT(glm::length(truck->transform().position() - start), 0.2f);  // braked

    tc->SwitchEngine();
    Advance(*s.eng, 3.f);
    const glm::vec3 moved = truck->transform().position() - start;
    // Height is left out so that movement on the suspension cannot pass for driving.
    EXPECT_GT(glm::length(glm::vec2(moved.x, moved.z)), 2.f);
    // It drives along its nose (the truck is parked facing -z, towards its bay).
    EXPECT_LT(moved.z, -2.f);

    s.eng->input().SetAxis("Vertical", 0.f);
    // SwitchEngine is a toggle: the same call that started the engine now stops it.
    tc->SwitchEngine();
    // The truck gets three seconds to roll out before its rest position is taken; drift is then
    // measured over one further second.
    Advance(*s.eng, 3.f);
    const glm::vec3 stopped = truck->transform().position();
    Advance(*s.eng, 1.f);
    EXPECT_LT(glm::length(truck->transform().position() - stopped), 0.05f);
    EXPECT_FLOAT_EQ(tc->wheelFL->brakeTorque, 3000.f);
}

TEST(Truck, DrivingLooksThroughTheChaseCameraAndGettingOutGivesTheViewBack) {
    Store s;
    auto* truck = s.Find("DeliveryTruck");
    ASSERT_TRUE(truck);
    auto* driver = truck->GetComponent<game::TruckDriver>();
    auto& w = s.eng->world();
    game::FirstPersonController* player = game::FindPlayer(w);
    ASSERT_TRUE(player);
    // The main camera is looked up again on every call because it changes during the test. With no
    // main camera the name is "none", so a comparison fails instead of dereferencing null.
    auto mainCamera = [&] {
        engine::Camera* c = engine::Camera::main(w);
        return c ? c->gameObject().name() : std::string("none");
    };
    EXPECT_EQ(mainCamera(), "PlayerCamera");

    player->Teleport(driver->ExitPoint->transform().position());
    driver->GetIn();
    ASSERT_TRUE(driver->isInside);
    Advance(*s.eng, 0.1f);
    EXPECT_EQ(mainCamera(), "ChaseCamera");
    // Up and behind the truck, looking the way it faces.
    const auto& cam = driver->ChaseCamera->transform();
    const glm::vec3 back = cam.position() - truck->transform().position();
    EXPECT_NEAR(back.y, game::CameraFollow::kHeight, 0.5f);
    // The dot product is the offset measured along the truck's nose, so below -4 means more than
    // four units behind it.
    EXPECT_LT(glm::dot(back, truck->transform().forward()), -4.f);
    // A dot product above 0.8 allows the view to be up to about 37 degrees off the truck's
    // heading, which leaves room for a downward tilt.
    EXPECT_GT(glm::dot(cam.forward(), truck->transform().forward()), 0.8f);
    EXPECT_FALSE(player->gameObject().Find("PlayerControls")->activeSelf());

    // Getting out must undo all that getting in changed: the main camera, the chase camera's
    // active state and the player's on-screen controls.
    driver->GetOut();
    Advance(*s.eng, 0.1f);
    EXPECT_EQ(mainCamera(), "PlayerCamera");
    EXPECT_FALSE(driver->ChaseCamera->activeSelf());
    EXPECT_TRUE(player->gameObject().Find("PlayerControls")->activeSelf());
}

}  // namespace
