// The street outside the store (vehicles, walkers, the countdown, the player check), the
// guidance line and the cameras, in the real store with its street.

#include "content/Game.h"
#include "player/PlayerContent.h"
#include "content/StoreContent.h"
#include "customers/StreetContent.h"
#include "customers/StreetTraffic.h"
#include "player/Cameras.h"
#include "player/NavmeshPathDraw.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "tests/game/frames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Scene id that both fixtures below register under. They can share it because each fixture creates
// an engine of its own.
constexpr int kStreetScene = 71;

using game_test::Frames;
using game_test::Seconds;

// The story store with its street and the player at the entrance.
struct Street {
    // The fixture owns the engine. The two pointers below only refer to objects in its world; they
    // stay null until the scene builder has run, and player stays null for good when withPlayer is
    // false.
    std::unique_ptr<engine::Engine> eng;
    engine::GameObject* player = nullptr;
    engine::GameObject* store = nullptr;

    // Boots a headless engine, registers the scene, then loads it. The plan's fields, in the order
    // the tests fill them, are the number of cars, the number of walkers and whether there is a
    // delivery van: {4, 2, false} gives four cars, two walkers and no van.
    explicit Street(game::content::StreetPlan plan = {}, bool withPlayer = true) {
        engine::EngineConfig cfg;
        cfg.headless = true;
        eng = std::make_unique<engine::Engine>(cfg);
        game::Boot(*eng);
        // The builder runs later, during the load, so plan and withPlayer are captured by value.
        // Capturing this is sound because the fixture can't be copied or moved: it holds a
        // unique_ptr and declares a destructor.
        eng->world().RegisterScene(
            kStreetScene, "Street", [this, plan, withPlayer](engine::World& w) {
                w.Construct([&] {
                    store = &w.CreateObject("Store");
                    game::BuildStoryStore(*store);
                    if (withPlayer) player = &game::SpawnPlayer(w, {0.f, 0.f, -6.f}, 0.f);
                    game::content::BuildStoreSurroundings(w, *store, player, plan);
                });
            });
        Frames(*eng, 2);
        // The load is asynchronous, so frames must run after the request before a test may look up
        // objects by path.
        eng->world().LoadSceneAsync(kStreetScene);
        Frames(*eng, 2);
    }
    ~Street() { eng->Shutdown(); }

    engine::World& world() { return eng->world(); }
    // Looks an object up by its full path from the scene root. ASSERT_NE can't be used in a
    // function that returns a value, hence EXPECT_NE; the path must name an object of the loaded
    // scene, and the message prints it.
    engine::GameObject& at(const std::string& path) {
        auto* go = world().FindPath(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    template <class T>
    T& comp(const std::string& path) {
        // The object must carry a T, since the pointer is dereferenced without a check.
        return *at(path).GetComponent<T>();
    }
    std::string countdownText() {
        return comp<engine::TextMesh>("/Street/CountdownPoint/TimerPanel/Timertext").text;
    }
};

TEST(StreetTraffic, CarsDriveTheLoopAndWalkersTurnRoundAtTheirEnds) {
    Street s({4, 2, false}, false);
    auto& car = s.at("/Street/Cars/Car1");
    auto& wheel = s.at("/Street/Cars/Car1/FrontWheels");
    // Position and rotation are copied here because car and wheel refer to live objects that
    // change as frames run.
    const glm::vec3 from = car.transform().position();
    const glm::quat wheelFrom = wheel.transform().localRotation;
    Seconds(*s.eng, 3.f);
    EXPECT_GT(glm::length(car.transform().position() - from), 10.f) << "the car drives";
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.999 stands for a turn of about 5 degrees.
    EXPECT_LT(glm::dot(wheelFrom, wheel.transform().localRotation), 0.999f) << "wheels spin";
    // Car1 starts at the front road's left end and heads right, then round the corner.
    auto& loop = *car.GetComponent<game::StreetLoop>();
    // Index of the loop point the car is heading for, taken at 3 s and compared at 20 s. The
    // comparison holds only while the index has not gone back to a lower value by then.
    const int early = loop.next;
    Seconds(*s.eng, 17.f);
    EXPECT_GT(loop.next, early) << "on to the next points of the loop";
    EXPECT_LT(car.transform().position().z, -17.f) << "round the corner, off the front road";

    // A walker turns round at its finish trigger and walks back to its start.
    auto& walker = s.at("/Street/Walkers/Walker1");
    auto& finish = s.at("/Street/Walkers/FinishPoint1");
    auto* agent = walker.GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_NEAR(agent->destination().x, finish.transform().position().x, 0.5f);
    // Put the walker just short of its finish and let it walk in.
    agent->Warp(finish.transform().position() - glm::vec3(3.f, 0.f, 0.f));
    // Set again after the warp so the walker still heads for its finish, 3 units away, with 4 s to
    // get there. The destination checked afterwards can then only have changed because the walker
    // turned round.
    agent->SetDestination(finish.transform().position());
    Seconds(*s.eng, 4.f);
    auto& startPoint = s.at("/Street/Walkers/StartPoint1");
    EXPECT_NEAR(agent->destination().x, startPoint.transform().position().x, 0.5f)
        << "back towards the start";
}

TEST(StreetTraffic, TheVanCountsDownOnceFromFiveToZeroNearItsMarkedPoint) {
    Street s({0, 0, true}, false);
    auto& van = *s.at("/Street/Cars/DeliveryVan").GetComponent<game::CarMovement>();
    auto& panel = s.at("/Street/CountdownPoint/TimerPanel");
    EXPECT_FALSE(panel.activeSelf()) << "far from the point: no countdown yet";
    EXPECT_EQ(van.timervalue, 0);
    // Bring the van within 50 units of its point.
    auto* agent = van.gameObject().GetComponent<engine::NavMeshAgent>();
    // The marked point is 5 units from (0, 0, -16), so from here, 40 units along the same road, it
    // is 35 to 45 units away, inside the 50.
    agent->Warp({-40.f, 0.f, -16.f});
    // The van needs a path as well as being near: the next test shows that a vehicle without one
    // starts no countdown.
    agent->SetDestination({40.f, 0.f, -16.f});
    Frames(*s.eng, 3);
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_EQ(van.timervalue, 1);
    EXPECT_EQ(s.countdownText(), "5");
    std::vector<std::string> seen{s.countdownText()};
    // Six more samples cover 2.1 s. The 0.35 s spacing has to match the pace of the countdown, as
    // slower sampling would skip a digit and faster sampling would repeat one. The second "0"
    // shows that it stops at zero.
    for (int i = 0; i < 6; ++i) {
        Seconds(*s.eng, 0.35f);
        seen.push_back(s.countdownText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "0", "0"}));
    // Leaving and coming back never starts it again.
    agent->Warp({-66.f, 0.f, -48.f});
    Frames(*s.eng, 2);
    agent->Warp({-30.f, 0.f, -16.f});
    // 9 is a marker outside the 5 to 0 range. The van is back within 25 to 35 units of its point,
    // so a second countdown would overwrite it.
    van.timenum = 9;
    Seconds(*s.eng, 1.f);
    EXPECT_EQ(van.timenum, 9);
    EXPECT_TRUE(panel.activeSelf()) << "the panel is left showing";
}

TEST(StreetTraffic, AnArrivedVehicleNeverStartsTheCountdown) {
    Street s({0, 0, true}, false);
    auto& van = *s.at("/Street/Cars/DeliveryVan").GetComponent<game::CarMovement>();
    // With no corners left, the loop has no point to send the van to, so the path cleared below
    // stays cleared.
    van.gameObject().GetComponent<game::StreetLoop>()->corners.clear();
    auto* agent = van.gameObject().GetComponent<engine::NavMeshAgent>();
    agent->Warp({0.f, 0.f, -16.f});  // 5 units from its point, and no path
    agent->ResetPath();
    Seconds(*s.eng, 1.f);
    EXPECT_EQ(van.timervalue, 0);
}

TEST(StreetTraffic, OnePlayerCheckLoopPerVehicleEveryQuarterSecond) {
    Street s({1, 0, false}, true);
    auto& car = *s.at("/Street/Cars/Car1").GetComponent<game::CarMovement>();
    // The car must stand still, or it would drive away from the player and the number of
    // detections would depend on its speed.
    car.gameObject().GetComponent<game::StreetLoop>()->corners.clear();
    car.gameObject().GetComponent<engine::NavMeshAgent>()->ResetPath();
    int detections = 0;
    car.PlayerDetect.AddListener([&] { ++detections; });
    // The player stands next to the car.
    s.player->transform().setPosition(car.gameObject().transform().position() +
                                      glm::vec3(0.f, 0.f, 3.f));
    Frames(*s.eng, 2);
    // Three starts in a row: if each began a loop of its own, the count below would be 12 instead
    // of 4.
    car.StartDetectionRadius();
    car.StartDetectionRadius();
    car.StartDetectionRadius();
    EXPECT_TRUE(car.detecting());
    // The extra 0.01 s lets the fourth check, due at about 1 s, fall inside the window despite
    // rounding in the frame times.
    Seconds(*s.eng, 1.01f);
    EXPECT_EQ(detections, 4) << "one loop, four checks a second";
    // Out of range: no more detections.
    s.player->transform().setPosition({0.f, 0.f, -6.f});
    Frames(*s.eng, 2);
    const int before = detections;
    Seconds(*s.eng, 1.f);
    EXPECT_EQ(detections, before);
    // WaitToStart starts nothing new while the loop runs.
    car.WaitToStart();
    Seconds(*s.eng, 5.5f);
    EXPECT_TRUE(car.detecting());
}

TEST(StreetTraffic, CarsStopForThePlayerOnTheRoad) {
    Street s({1, 0, false}, true);
    auto& carGo = s.at("/Street/Cars/Car1");
    auto& car = *carGo.GetComponent<game::CarMovement>();
    car.StartDetectionRadius();
    Seconds(*s.eng, 0.5f);
    // 2 units towards +x, which is the way Car1 drives at first, so the player stands in front of
    // it.
    s.player->transform().setPosition(carGo.transform().position() + glm::vec3(2.f, 0.f, 0.f));
    // Slightly longer than the quarter second between checks, so at least one check sees the
    // player.
    Seconds(*s.eng, 0.3f);
    EXPECT_TRUE(carGo.GetComponent<engine::NavMeshAgent>()->isStopped());
    s.player->transform().setPosition({0.f, 0.f, -6.f});
    Seconds(*s.eng, 1.f);
    EXPECT_FALSE(carGo.GetComponent<engine::NavMeshAgent>()->isStopped());
}

TEST(GuidancePath, DrawsOnTheFloorToTheCounterRedrawsAndStops) {
    Street s({0, 0, false}, true);
    auto& draw = s.comp<game::NavmeshPathDraw>("/Player/GuidePath");
    auto& line = s.comp<engine::LineRenderer>("/Player/GuidePath");
    ASSERT_TRUE(draw.destination);
    EXPECT_EQ(draw.destination->name(), "CheckoutArea");
    ASSERT_TRUE(line.material);
    EXPECT_EQ(line.material->name, "path_mat");
    Frames(*s.eng, 2);
    ASSERT_GE(line.positionCount(), 2);
    // Both ends lie on the floor (its top at 0), not at a height of some object's origin.
    EXPECT_NEAR(line.positions.front().y, game::NavmeshPathDraw::kLift, 0.05f);
    EXPECT_NEAR(line.positions.back().y, game::NavmeshPathDraw::kLift, 0.05f);
    const glm::vec3 goal = draw.destination->transform().position();
    // Only x and z are compared with the goal, because the line ends on the floor whatever the
    // height of the destination's origin.
    EXPECT_NEAR(line.positions.back().x, goal.x, 0.3f);
    EXPECT_NEAR(line.positions.back().z, goal.z, 0.3f);

    // Every 0.1 s it is drawn again, following the player, on the mesh as it stands: an
    // obstacle that came since does not make it bake another.
    auto* nav = s.eng->GetService<engine::NavigationService>();
    ASSERT_TRUE(nav && nav->hasMesh());
    const int bakes = nav->bakes();
    s.world().CreateObject("Crate").AddComponent<engine::NavMeshObstacle>();
    const int before = draw.draws;
    Seconds(*s.eng, 1.f);
    // One second at 0.1 s gives 10 redraws. One more or less is allowed, since the window may open
    // anywhere between two redraws.
    EXPECT_NEAR(draw.draws - before, 10, 1);
    EXPECT_EQ(nav->bakes(), bakes);
    s.player->transform().setPosition({-4.f, 0.f, -5.f});
    Seconds(*s.eng, 0.2f);
    EXPECT_NEAR(line.positions.front().x, -4.f, 0.3f);

    draw.Stop();
    // No frame runs between Stop and this check, so Stop itself has to clear the line.
    EXPECT_EQ(line.positionCount(), 0);
    const int stoppedAt = draw.draws;
    Seconds(*s.eng, 1.f);
    EXPECT_EQ(draw.draws, stoppedAt) << "no redraw after Stop";
    draw.Draw();
    EXPECT_GE(line.positionCount(), 2);
    Seconds(*s.eng, 0.5f);
    // The direct Draw call may account for one draw, so going more than two past the old count
    // needs the timer to be running.
    EXPECT_GT(draw.draws, stoppedAt + 2) << "Draw starts the redraws again";

    // Without a destination nothing is drawn; a new one is picked up at once.
    draw.SetDestination({});
    EXPECT_EQ(line.positionCount(), 0);
    // Three redraw periods pass, to show that the timer doesn't bring the line back while the
    // destination is empty.
    Seconds(*s.eng, 0.3f);
    EXPECT_EQ(line.positionCount(), 0);
    game::content::SetGuidanceTarget(s.world(), &s.at("/Store/Pallet"));
    EXPECT_GE(line.positionCount(), 2);
}

// ---------------------------------------------------------------- cameras

struct CameraRig {
    std::unique_ptr<engine::Engine> eng;
    engine::GameObject* cam = nullptr;
    engine::GameObject* target = nullptr;
    explicit CameraRig(bool mainCamera = true) {
        engine::EngineConfig cfg;
        cfg.headless = true;
        eng = std::make_unique<engine::Engine>(cfg);
        game::Boot(*eng);
        eng->world().RegisterScene(kStreetScene, "Cameras", [this, mainCamera](engine::World& w) {
            w.Construct([&] {
                target = &w.CreateObject("Target");
                cam = &w.CreateObject("Camera");
                cam->transform().localPosition = {0.f, 2.f, -10.f};
                cam->AddComponent<engine::Camera>();
                if (mainCamera) cam->tag = "MainCamera";
            });
        });
        Frames(*eng, 2);
        eng->world().LoadSceneAsync(kStreetScene);
        Frames(*eng, 2);
    }
    ~CameraRig() { eng->Shutdown(); }
    template <class T>
    T& Add() {
        T* c = nullptr;
        // The pointer is dereferenced right after this call, so Construct has to run the lambda
        // before it returns.
        eng->world().Construct([&] { c = &cam->AddComponent<T>(); });
        return *c;
    }
};

TEST(Cameras, ChaseCameraSitsFourUpFiveBackPitchedDown23Degrees) {
    CameraRig rig;
    rig.target->transform().localRotation = engine::QuatFromEuler({0.f, 90.f, 0.f});
    // Placed before the component is added, because the follow offset takes its x from here: 1.5
    // from the target. The y and z of 9 are replaced by 4 and -5.
    rig.cam->transform().localPosition = {1.5f, 9.f, 9.f};
    auto& follow = rig.Add<game::CameraFollow>();
    follow.carTransform = engine::Handle<engine::GameObject>(rig.target);
    Seconds(*rig.eng, 6.f);
    // The offset keeps its measured x; in the car's frame (facing +x) it is 4 up, 5 behind.
    EXPECT_FLOAT_EQ(follow.offset.x, 1.5f);
    EXPECT_FLOAT_EQ(follow.offset.y, 4.f);
    EXPECT_FLOAT_EQ(follow.offset.z, -5.f);
    const glm::vec3 p = rig.cam->transform().position();
    // With the car turned 90 degrees, its forward axis is world +x and its right axis is world -z.
    // The offset (1.5, 4, -5) therefore becomes (-5, 4, -1.5).
    EXPECT_NEAR(p.x, -5.f, 0.05f);
    EXPECT_NEAR(p.y, 4.f, 0.05f);
    EXPECT_NEAR(p.z, -1.5f, 0.05f);
    const glm::vec3 fwd = rig.cam->transform().forward();
    EXPECT_NEAR(glm::degrees(std::asin(-fwd.y)), 23.f, 0.2f) << "pitched down";
    // At a pitch of 23 degrees the x part of a straight view is cos 23, about 0.92, so 0.9 leaves
    // only a little room for a sideways error.
    EXPECT_GT(fwd.x, 0.9f) << "looking along the car";
    EXPECT_TRUE(rig.eng->log().Contains("Offset is "));
}

TEST(Cameras, OrbitPitchStaysWithinItsLimitsAndNeedsAMainCamera) {
    for (bool withMain : {true, false}) {
        CameraRig rig(withMain);
        auto& orbit = rig.Add<game::CameraRotateAround>();
        orbit.target = engine::Handle<engine::GameObject>(rig.target);
        auto& in = rig.eng->input();
        const glm::vec3 before = rig.cam->transform().position();
        // Drag up and hold from near the lowest pitch, then down from near the highest.
        for (float dy : {-400.f, 400.f}) {
            // Starting 3 degrees from the limit being tested lets the drag reach it well within
            // the 240 frames.
            rig.cam->transform().setEulerAngles({dy < 0 ? 3.f : 77.f, 0.f, 0.f});
            in.PointerDown({640.f, 360.f});
            Frames(*rig.eng, 1);
            // The pointer also moves 60 pixels sideways, so the camera travels round the target as
            // well as tilting.
            in.PointerMove({700.f, 360.f + dy});
            float lo = 1e9f, hi = -1e9f;
            // The extremes are gathered frame by frame, so an overshoot that lasts a single frame
            // is caught too.
            for (int i = 0; i < 240; ++i) {
                Frames(*rig.eng, 1);
                float pitch = rig.cam->transform().eulerAngles().x;
                // Euler angles can come back in the range 0 to 360, where a pitch of -2 reads as
                // 358. Without this step it would count as a high pitch instead of a low one.
                if (pitch > 180.f) pitch -= 360.f;
                lo = std::min(lo, pitch);
                hi = std::max(hi, pitch);
            }
            in.PointerUp({700.f, 360.f + dy});
            Frames(*rig.eng, 1);
            if (withMain) {
                EXPECT_GE(lo, -1e-3f);
                EXPECT_LE(hi, 80.f + 1e-3f);
                EXPECT_NEAR(dy < 0 ? lo : hi, dy < 0 ? 0.f : 80.f, 0.5f) << "reaches the limit";
            }
        }
        if (withMain)
            EXPECT_GT(glm::length(rig.cam->transform().position() - before), 1.f) << "orbits";
        else
            EXPECT_FLOAT_EQ(glm::length(rig.cam->transform().position() - before), 0.f)
                << "nothing without a main camera";
    }
}

TEST(Cameras, FollowAndGlideCamerasMoveByTheirFractions) {
    CameraRig rig;
    rig.target->transform().localPosition = {10.f, 0.f, 0.f};
    auto& follow = rig.Add<game::CameraMovement>();
    follow.player = engine::Handle<engine::GameObject>(rig.target);
    follow.offset = {0.f, 2.f, -4.f};
    Frames(*rig.eng, 1);
    // One frame closes 0.125 of the gap to target + offset = (10, 2, -4).
    EXPECT_NEAR(rig.cam->transform().position().x, 1.25f, 1e-3f);
    Seconds(*rig.eng, 2.f);
    // Each frame leaves 0.875 of the gap, so the 10 units shrink below 0.01 after 52 frames.
    EXPECT_NEAR(rig.cam->transform().position().x, 10.f, 1e-2f);
    // Removed before the next part, as otherwise it would keep pulling the same camera back to the
    // target while the glide moves it.
    rig.eng->world().Destroy(&follow);
    Frames(*rig.eng, 1);

    auto& point = rig.eng->world().CreateObject("Viewpoint");
    point.transform().localPosition = {0.f, 5.f, 5.f};
    point.transform().localRotation = engine::QuatFromEuler({30.f, 0.f, 0.f});
    auto& glide = rig.Add<game::CameraMoveToPoint>();
    glide.PointPosition = engine::Handle<engine::GameObject>(&point);
    Frames(*rig.eng, 1);
    // Read after one frame with canMove still false; this is the place the camera must return to
    // once canMove is switched off again.
    const glm::vec3 rest = glide.CurrentPosition;
    glide.canMove = true;
    Seconds(*rig.eng, 8.f);
    EXPECT_LT(glm::length(rig.cam->transform().position() - point.transform().position()), 0.01f);
    EXPECT_NEAR(rig.cam->transform().eulerAngles().x, 30.f, 0.01f);
    glide.canMove = false;
    Seconds(*rig.eng, 8.f);
    EXPECT_LT(glm::length(rig.cam->transform().localPosition - rest), 0.01f);
    EXPECT_NEAR(rig.cam->transform().eulerAngles().x, 0.f, 0.01f);
}

}  // namespace
