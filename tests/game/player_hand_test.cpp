// The look ray, the hand and placement on racks in a small store: which buttons the ray shows,
// taking a piece off its shelf (it leaves the market's registry), putting it into the first
// free cell of a matching rack (it becomes stock again), refusals, and the drop toss.
#include "player_fixture.h"

#include "platform/scene/Vehicle.h"

#include <gtest/gtest.h>

using namespace game;
using player_test::Frames;
using player_test::Seconds;

namespace {

struct PlayerHandTest : ::testing::Test, player_test::Store {};

}  // namespace

TEST_F(PlayerHandTest, TheStoreStartsWithThreePiecesOnTheShelfAndEmptyHands) {
    ASSERT_EQ(market->RegisteredCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cell(*shelf, i).RackGameObject.get(), shelfMilk[static_cast<size_t>(i)]);
        EXPECT_EQ(shelfMilk[static_cast<size_t>(i)]->parent(), &cell(*shelf, i).gameObject());
    }
    EXPECT_FALSE(ray().inHand);
    EXPECT_FALSE(shown("ActionButton"));
    EXPECT_FALSE(shown("PlaceButton"));
    EXPECT_FALSE(shown("DropButton"));
    EXPECT_EQ(engine::Camera::main(world()), player->GetComponentInChildren<engine::Camera>());
}

TEST_F(PlayerHandTest, ActionButtonFollowsTheRayButAPlainWallLeavesItAsItWas) {
    Look(floorMilk->transform().position());
    EXPECT_EQ(ray().lookedAt(), floorMilk);
    EXPECT_TRUE(shown("ActionButton"));
    // A wall passes none of the tests: the button stays.
    Look({0.f, 1.5f, -3.9f});
    EXPECT_EQ(ray().lookedAt(), wall);
    EXPECT_TRUE(shown("ActionButton"));
    // Empty space hides it.
    Look({0.f, 30.f, 5.f});
    EXPECT_EQ(ray().lookedAt(), nullptr);
    EXPECT_FALSE(shown("ActionButton"));
    EXPECT_FALSE(shown("PlaceButton"));
    // A rack with empty hands shows nothing either.
    LookAtPanel(*shelf);
    EXPECT_EQ(ray().lookedAt(), &shelf->gameObject());
    EXPECT_FALSE(shown("ActionButton"));
    EXPECT_FALSE(shown("PlaceButton"));
}

TEST_F(PlayerHandTest, TakingAPieceOffItsShelfFreesTheCellAndTakesItOutOfTheRegistry) {
    engine::GameObject& milk = *shelfMilk[1];
    const int picks = Sounds("Pick_Item");
    Take(milk);
    // Full at once, while the piece is still on its way.
    EXPECT_TRUE(ray().inHand);
    EXPECT_EQ(ray().CurrentObjectHit.get(), &milk);
    EXPECT_FALSE(shown("ActionButton"));
    EXPECT_TRUE(shown("DropButton"));
    EXPECT_EQ(Sounds("Pick_Item"), picks + 1);
    EXPECT_EQ(milk.parent(), &handCell());
    EXPECT_FALSE(cell(*shelf, 1).isFilled);
    EXPECT_EQ(cell(*shelf, 1).RackGameObject.get(), nullptr);
    EXPECT_EQ(market->RegisteredCount(), 2);
    EXPECT_FALSE(milk.GetComponent<Item>()->thisRackCell);
    auto& pick = *milk.GetComponent<PickableObjectBehaviour>();
    EXPECT_TRUE(pick.isPicked);
    EXPECT_EQ(milk.tag, "Untagged");
    EXPECT_FALSE(milk.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(milk.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(milk.GetComponent<CurvedMotion>()->IsFlying());
    Seconds(*eng, 2.3f);
    EXPECT_LT(glm::distance(milk.transform().position(), handCell().transform().position()), 1e-3f);

    // A sale can no longer take the piece out of the hand: it takes the first one still resting
    // on the shelf.
    EXPECT_TRUE(market->RemoveItemNamed("Milk"));
    Seconds(*eng, 1.2f);
    EXPECT_FALSE(milk.pendingDestroy());
    EXPECT_EQ(milk.parent(), &handCell());
    EXPECT_FALSE(cell(*shelf, 0).isFilled);  // Milk (cell 0) was the one sold
}

TEST_F(PlayerHandTest, WhileCarryingOtherPiecesShowNoActionAndOnlyARackShowsPlace) {
    Take(*floorMilk);
    Look(shelfMilk[0]->transform().position());
    EXPECT_FALSE(shown("ActionButton"));
    EXPECT_FALSE(shown("PlaceButton"));
    Press("Action");
    EXPECT_EQ(ray().CurrentObjectHit.get(), floorMilk);
    EXPECT_EQ(shelfMilk[0]->parent(), &cell(*shelf, 0).gameObject());
    LookAtPanel(*fridge);
    EXPECT_TRUE(shown("PlaceButton"));
}

TEST_F(PlayerHandTest, PlacePutsThePieceIntoTheFirstFreeCellAsRegisteredStock) {
    engine::GameObject& milk = *shelfMilk[0];
    Take(milk);
    LookAtPanel(*shelf);
    ASSERT_TRUE(shown("PlaceButton"));
    const int drops = Sounds("Drop_Item");
    Press("Place");
    RackCells& first = cell(*shelf, 0);
    EXPECT_FALSE(ray().inHand);
    EXPECT_FALSE(shown("PlaceButton"));
    EXPECT_FALSE(shown("DropButton"));
    EXPECT_EQ(Sounds("Drop_Item"), drops + 1);
    // Recorded and registered at once, while it flies.
    EXPECT_TRUE(first.isFilled);
    EXPECT_EQ(first.RackGameObject.get(), &milk);
    EXPECT_EQ(milk.GetComponent<Item>()->thisRackCell.get(), &first);
    EXPECT_EQ(market->RegisteredCount(), 3);
    EXPECT_EQ(market->NpcGetPath("Milk"), "ShelfPath");
    // The place event made it a free object again: collider on, not picked, off the hand.
    auto& pick = *milk.GetComponent<PickableObjectBehaviour>();
    EXPECT_FALSE(pick.isPicked);
    EXPECT_TRUE(milk.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(milk.parent(), nullptr);
    Seconds(*eng, 2.3f);
    EXPECT_EQ(milk.parent(), &first.gameObject());
    EXPECT_LT(glm::distance(milk.transform().position(), first.transform().position()), 1e-3f);
    // It is stock like the others: the ray finds it again, and every piece can be sold.
    LookAt(milk);
    EXPECT_TRUE(shown("ActionButton"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(market->RemoveItemNamed("Milk")) << i;
    EXPECT_FALSE(market->RemoveItemNamed("Milk"));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cell(*shelf, i).isFilled) << i;
}

TEST_F(PlayerHandTest, ARackOfAnotherClassRefusesAndAFullRackIgnoresThePress) {
    Take(*floorJuice);  // class "fridge"
    LookAtPanel(*shelf);
    ASSERT_TRUE(shown("PlaceButton"));
    EXPECT_EQ(message(), std::nullopt);
    Press("Place");
    EXPECT_EQ(message(), std::optional<std::string>("You can't place here"));
    EXPECT_TRUE(ray().inHand);
    EXPECT_EQ(floorJuice->parent(), &handCell());
    EXPECT_EQ(market->RegisteredCount(), 3);
    UIManager::instance->messageBox()->ActionButtonOK_Close();
    Frames(*eng, 1);

    // The shelf is full: a matching piece is ignored, no message, the button stays up.
    Press("Drop");
    Seconds(*eng, 1.5f);
    Take(*floorMilk);
    LookAtPanel(*shelf);
    Press("Place");
    EXPECT_EQ(message(), std::nullopt);
    EXPECT_TRUE(ray().inHand);
    EXPECT_TRUE(shown("PlaceButton"));
    EXPECT_EQ(floorMilk->parent(), &handCell());
    EXPECT_EQ(market->RegisteredCount(), 3);
}

TEST_F(PlayerHandTest, DropTossesThePieceForwardAndUpAndItCanBeTakenAgainWhereItLands) {
    Take(*floorMilk);
    Seconds(*eng, 2.3f);
    LookAtPanel(*shelf);
    ASSERT_TRUE(shown("PlaceButton"));
    const glm::vec3 start = floorMilk->transform().position();
    const glm::vec3 forward = player->transform().forward();
    Press("Drop");
    EXPECT_FALSE(ray().inHand);
    EXPECT_FALSE(shown("DropButton"));
    EXPECT_FALSE(shown("PlaceButton")) << "an empty hand places nothing";
    auto& pick = *floorMilk->GetComponent<PickableObjectBehaviour>();
    EXPECT_FALSE(pick.isPicked);
    EXPECT_EQ(floorMilk->tag, "Goods");
    EXPECT_EQ(floorMilk->parent(), nullptr);
    EXPECT_FALSE(floorMilk->GetComponent<engine::Rigidbody>()->isKinematic);
    // Impulse (f + (0, 3, 0)) * 1.5 on a unit mass: rising and moving along the player's forward.
    glm::vec3 v = floorMilk->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GT(v.y, 3.f);
    EXPECT_GT(glm::dot(glm::vec3(v.x, 0.f, v.z), forward), 1.f);
    float top = start.y;
    for (int i = 0; i < 30; ++i) {
        Frames(*eng, 1);
        top = std::max(top, floorMilk->transform().position().y);
    }
    EXPECT_GT(top, start.y + 0.5f);
    Seconds(*eng, 3.f);
    const glm::vec3 landed = floorMilk->transform().position();
    EXPECT_NEAR(landed.y, player_test::kGoodSize * 0.5f, 0.05f);
    EXPECT_GT(glm::dot(landed - start, forward), 0.5f);

    Take(*floorMilk);
    EXPECT_TRUE(ray().inHand);
    EXPECT_EQ(floorMilk->parent(), &handCell());
    EXPECT_TRUE(floorMilk->GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(PlayerHandTest, PickingUpResetsTheRotationInTheHandAndDroppingKeepsIt) {
    floorMilk->transform().setLocalRotation(glm::angleAxis(glm::radians(40.f), glm::vec3(0, 0, 1)));
    LookAt(*floorMilk);
    Press("Action");
    const glm::quat q = floorMilk->transform().localRotation;
    EXPECT_NEAR(std::abs(glm::dot(q, glm::quat(1, 0, 0, 0))), 1.f, 1e-5f);
    Seconds(*eng, 2.3f);
    const glm::quat held = floorMilk->transform().rotation();
    floorMilk->GetComponent<CheckClickTrigger>()->CallEventOnDrop.Invoke();
    EXPECT_NEAR(std::abs(glm::dot(floorMilk->transform().rotation(), held)), 1.f, 1e-5f);
}

TEST_F(PlayerHandTest, TheActionButtonGivesAParkedCarToThePlayer) {
    engine::GameObject* carObj = nullptr;
    world().Construct([&] {
        carObj = &world().CreateObject("Car");
        carObj->transform().setLocalPosition({0.f, 0.5f, -2.5f});
        carObj->AddComponent<engine::BoxCollider>().setSize({1.5f, 1.f, 1.f});
        carObj->AddComponent<engine::Rigidbody>().SetKinematic(true);
        carObj->AddComponent<engine::VehicleController>();
    });
    auto& car = *carObj->GetComponent<engine::VehicleController>();
    int started = 0;
    car.onStartDriving.AddListener([&] { ++started; });
    Frames(*eng, 2);
    LookAt(*carObj);
    EXPECT_TRUE(shown("ActionButton"));
    Press("Action");
    EXPECT_FALSE(car.doNotControl);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(ray().inHand);
}

TEST(PlayerHandAbsent, WithoutAHandTheTakeRaisesItsEventButNothingIsTaken) {
    player_test::Store store(/*withHand=*/false);
    ASSERT_FALSE(PlayerHand::PlaceObjectInHand.isSet());
    int clicks = 0;
    store.floorMilk->GetComponent<CheckClickTrigger>()->CallEventOnClick.AddListener(
        [&] { ++clicks; });
    const int picks = store.Sounds("Pick_Item");
    store.Take(*store.floorMilk);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(store.Sounds("Pick_Item"), picks + 1);
    EXPECT_FALSE(store.ray().inHand);
    EXPECT_EQ(store.floorMilk->parent(), nullptr);
}
