// The player's body and its script hooks, the on-screen buttons, the tap variant of the ray
// and placement zones, in the small store of player_fixture.h.
#include "player_fixture.h"

#include "platform/engine/ui/UiButton.h"

#include <gtest/gtest.h>

using namespace game;
using player_test::Frames;
using player_test::Seconds;

namespace {

// Joins the small store with walking helpers. PlacementZone below derives from it as well, so a
// change here affects both groups of tests.
struct PlayerMoveTest : ::testing::Test, player_test::Store {
    // Holds both axes for the given time, then zeroes them and runs one more frame, so the release
    // has been processed before a test reads the position and the next Walk starts from rest.
    void Walk(float h, float v, float seconds) {
        eng->input().SetAxis("Horizontal", h);
        eng->input().SetAxis("Vertical", v);
        Seconds(*eng, seconds);
        eng->input().SetAxis("Horizontal", 0.f);
        eng->input().SetAxis("Vertical", 0.f);
        Frames(*eng, 1);
    }
    // On level floor this reads y = 0, so the player's origin lies at the bottom of the capsule,
    // not at its middle.
    glm::vec3 feet() { return player->transform().position(); }
};

}  // namespace

TEST_F(PlayerMoveTest, AxesWalkAlongTheViewAndWallsStopAndSlideTheCapsule) {
    body().SetView(180.f, 0.f);  // towards the wall at z = -4 (front face at -3.9)
    Walk(0.f, 1.f, 0.5f);
    // The walk starts at z = 0 and yaw 180 faces -Z, so half a second should cover moveSpeed * 0.5
    // in the negative direction.
    EXPECT_NEAR(feet().z, -body().moveSpeed * 0.5f, 0.15f);
    EXPECT_NEAR(feet().x, 0.f, 1e-3f);
    EXPECT_NEAR(feet().y, 0.f, 1e-3f);
    EXPECT_TRUE(body().isGrounded);
    Walk(0.f, 1.f, 2.f);
    // The capsule's axis can come no nearer to the wall face than its radius. The two checks below
    // demand contact without penetration and leave at most 0.1 of gap.
    const float stop = -3.9f + body().radius;
    EXPECT_GT(feet().z, stop);
    EXPECT_LT(feet().z, stop + 0.1f);
    // Pressing diagonally into the wall slides along it.
    const glm::vec3 before = feet();
    // With yaw still 180, the forward part of the push is blocked while the sideways part must
    // survive. A body that merely stopped on contact would fail the x check.
    Walk(1.f, 1.f, 0.5f);
    EXPECT_GT(feet().z, stop);
    EXPECT_GT(std::abs(feet().x - before.x), 0.5f);
}

TEST_F(PlayerMoveTest, LookDeltaTurnsTheBodyAndTiltsTheCameraWithinItsLimits) {
    eng->input().AddLook({100.f, 0.f});
    Frames(*eng, 1);
    EXPECT_NEAR(body().yaw, 100.f * body().lookSensitivity, 1e-3f);
    const glm::vec3 f = player->transform().forward();
    // Yaw 0 faces +Z and grows towards +X, hence atan2(x, z). The comparison works only while the
    // yaw stays within the -180 to 180 degrees that atan2 returns.
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), body().yaw, 1e-2f);
    // A delta this large overshoots the limit in one step, so the pitch must land exactly on
    // maxPitch.
    eng->input().AddLook({0.f, 10000.f});
    Frames(*eng, 1);
    EXPECT_FLOAT_EQ(body().pitch, body().maxPitch);
    EXPECT_LT(ray().transform().forward().y, -0.9f);  // positive pitch looks down
}

TEST_F(PlayerMoveTest, LookAndGoToAimTheScreenCentre) {
    std::string err;
    const glm::vec3 target = floorJuice->transform().position();
    // Qualified because the fixture has its own LookAt, which would hide the free function inside
    // a test body.
    ASSERT_TRUE(game::LookAt(*eng, target, err));
    auto* cam = engine::Camera::main(world());
    // Projecting the target back through the main camera checks the aim on its own terms: a
    // correct view puts the point within half a pixel of the screen's centre.
    const glm::vec3 screen = cam->WorldToScreenPoint(target);
    EXPECT_NEAR(screen.x, eng->screen().width * 0.5f, 0.5f);
    EXPECT_NEAR(screen.y, eng->screen().height * 0.5f, 0.5f);

    ASSERT_TRUE(GoTo(*eng, fridge->gameObject(), err)) << err;
    Frames(*eng, 1);
    // 1.5 in front along the rack's own forward (-Z here), facing it.
    const glm::vec3 expected =
        fridge->transform().position() + fridge->transform().forward() * kGoToDistance;
    EXPECT_NEAR(feet().x, expected.x, 1e-3f);
    EXPECT_NEAR(feet().z, expected.z, 1e-3f);
    // The player must face against the rack's forward. A dot product of 0.99 allows about 8
    // degrees of error.
    EXPECT_GT(glm::dot(player->transform().forward(), -fridge->transform().forward()), 0.99f);
    ASSERT_NE(ray().lookedAt(), nullptr);
    EXPECT_EQ(ray().lookedAt(), &fridge->gameObject());

    // An engine with nothing booted has no player, so both helpers must return false instead of
    // touching a missing one, and LookAt gives its reason in err.
    engine::Engine bare(engine::EngineConfig{});
    EXPECT_FALSE(game::LookAt(bare, target, err));
    EXPECT_EQ(err, "no player in the scene");
    EXPECT_FALSE(GoTo(bare, *wall, err));
}

TEST_F(PlayerMoveTest, TheOnScreenButtonsPressTheirVirtualButtons) {
    // Looking at a piece is what makes the action button active; the press below goes through the
    // UI button itself instead of the fixture's Press.
    LookAt(*floorMilk);
    engine::GameObject* action = player->Find("PlayerControls/ActionButton");
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->activeInHierarchy());
    action->GetComponent<engine::ui::Button>()->Press();
    Frames(*eng, 2);
    EXPECT_TRUE(ray().inHand);
    player->Find("PlayerControls/DropButton")->GetComponent<engine::ui::Button>()->Press();
    Frames(*eng, 2);
    EXPECT_FALSE(ray().inHand);
}

TEST_F(PlayerMoveTest, TheTapVariantCastsThroughTheTouchedPoint) {
    auto& tap = world().CreateObject("Tapper").AddComponent<PlayerClickRayHitSystem>();
    // The tap variant casts through the camera it is given, so the test hands it the player's main
    // camera.
    tap.HitCamera = engine::Handle<engine::Camera>(engine::Camera::main(world()));
    int clicks = 0;
    floorJuice->GetComponent<CheckClickTrigger>()->CallEventOnClick.AddListener([&] { ++clicks; });
    Frames(*eng, 1);
    const glm::vec3 p = tap.HitCamera->WorldToScreenPoint(floorJuice->transform().position());
    // Down and up are both queued before any frame runs, so the whole tap falls between two frames
    // and must still count as one click.
    eng->input().PointerDown({p.x, p.y});
    eng->input().PointerUp({p.x, p.y});
    Frames(*eng, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(eng->log().Contains("Hit: Juice"));
    EXPECT_TRUE(eng->log().Contains("Hit Point: ("));
    // Nothing taken: the tap variant sets no completion step.
    EXPECT_FALSE(ray().inHand);
    eng->input().PointerDown({p.x, 2.f});
    eng->input().PointerUp({p.x, 2.f});
    // Negative pitch looks up. The tap and the new view are both in place before the frames run,
    // so the cast goes into empty space.
    body().SetView(0.f, -80.f);
    Frames(*eng, 2);
    EXPECT_TRUE(eng->log().Contains("No hit detected."));
}

namespace {

// A trigger zone on the floor, turned 30 degrees, accepting "Goods".
struct PlacementZone : PlayerMoveTest {
    Placement* zone = nullptr;
    int fills = 0, unfills = 0;
    glm::vec3 filledAt{0.f};
    engine::GameObject* filledObject = nullptr;

    // The listeners count fills and unfills, so a test can tell a repeated event from a state that
    // merely stayed the same.
    void SetUp() override {
        world().Construct([&] {
            auto& z = world().CreateObject("Zone");
            // With a height of 1 and its centre at 0.5, the zone reaches from the floor up to y =
            // 1.
            z.transform().setLocalPosition({-0.3f, 0.5f, -2.2f});
            z.transform().setLocalRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0)));
            auto& box = z.AddComponent<engine::BoxCollider>();
            box.setIsTrigger(true);
            box.setSize({2.f, 1.f, 2.f});
            zone = &z.AddComponent<Placement>();
            zone->TagToAccept = "Goods";
        });
        zone->OnFillEvent.AddListener([this] { ++fills; });
        zone->OnUnFillEvent.AddListener([this] { ++unfills; });
        Frames(*eng, 2);
    }
    // A kinematic box moved by code meets the trigger at the next physics step.
    engine::GameObject& Box(const char* name, const char* tag, glm::vec3 at) {
        // Callers place the box outside the zone first, so that a later MoveTo produces a real
        // entry. Being kinematic, it does not fall and stays where the test puts it.
        engine::GameObject* b = nullptr;
        world().Construct([&] {
            b = &world().CreateObject(name);
            b->tag = tag;
            b->transform().setLocalPosition(at);
            b->AddComponent<engine::BoxCollider>().setSize(glm::vec3(0.2f));
            b->AddComponent<engine::Rigidbody>().SetKinematic(true);
        });
        Frames(*eng, 2);
        return *b;
    }
    // Setting the position raises no trigger event by itself; the three frames give physics time
    // to notice the entry or exit.
    void MoveTo(engine::GameObject& b, glm::vec3 at) {
        b.transform().setPosition(at);
        Frames(*eng, 3);
    }
};

}  // namespace

TEST_F(PlacementZone, AcceptsOneObjectOfItsTagAndAnyOfThatTagLeavingEmptiesIt) {
    // Offset by (0.5, -0.3) from the zone's centre, about 0.58 on the floor plane. That is under
    // the half width of 1, so the point is inside at any turn, yet far enough off centre for
    // snapping to show.
    const glm::vec3 inside{0.2f, 0.3f, -2.5f};
    engine::GameObject& other = Box("Other", "Untagged", {5.f, 0.3f, -2.f});
    MoveTo(other, inside);
    EXPECT_FALSE(zone->isFilled);
    EXPECT_NEAR(glm::distance(other.transform().position(), inside), 0.f, 1e-4f);

    engine::GameObject& first = Box("First", "Goods", {5.f, 0.3f, -1.f});
    MoveTo(first, inside);
    EXPECT_TRUE(zone->isFilled);
    EXPECT_EQ(fills, 1);
    // Snapped onto the zone's position and orientation, and back at the scene root.
    EXPECT_LT(glm::distance(first.transform().position(), zone->transform().position()), 1e-4f);
    // The absolute value is needed because q and -q are the same rotation. An unturned box would
    // give cos(15 degrees), about 0.966, and fail.
    EXPECT_NEAR(std::abs(glm::dot(first.transform().rotation(), zone->transform().rotation())), 1.f,
                1e-5f);
    EXPECT_EQ(first.parent(), nullptr);

    engine::GameObject& second = Box("Second", "Goods", {5.f, 0.3f, 0.f});
    MoveTo(second, inside);
    EXPECT_EQ(fills, 1);
    EXPECT_LT(glm::distance(second.transform().position(), inside), 1e-4f);  // not snapped

    MoveTo(second, {5.f, 0.3f, 0.f});
    EXPECT_FALSE(zone->isFilled);  // the accepted one is still inside
    EXPECT_EQ(unfills, 1);
    // Its tag was never accepted, so its exit must not raise a second unfill.
    MoveTo(other, {5.f, 0.3f, -2.f});
    EXPECT_EQ(unfills, 1);
}

TEST_F(PlacementZone, ADroppedPieceFallsIntoTheZoneButACarriedOneIsNotAccepted) {
    body().SetView(180.f, 0.f);
    Take(*floorMilk);
    // Waits out the flight into the hand, so the piece really travels with the player when he is
    // teleported.
    Seconds(*eng, 2.3f);
    // Carried through the zone: "Untagged", collider off.
    body().Teleport({-0.3f, 0.f, -1.6f});
    Frames(*eng, 3);
    EXPECT_FALSE(zone->isFilled);
    // Far enough back that the piece leaves the hand outside the zone and falls into it.
    body().Teleport({0.f, 0.f, 0.4f});
    body().SetView(180.f, 0.f);
    Frames(*eng, 3);
    Press("Drop");
    Seconds(*eng, 3.f);
    EXPECT_TRUE(zone->isFilled);
    // The piece may move about while it settles, but must be accepted only once.
    EXPECT_EQ(fills, 1);
    // This is the height of a piece lying on the floor, not that of the zone's centre, which
    // snapping uses.
    EXPECT_NEAR(floorMilk->transform().position().y, player_test::kGoodSize * 0.5f, 0.05f);
}
