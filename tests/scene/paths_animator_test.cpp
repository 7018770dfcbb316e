// Waypoint paths with their follower, and the animator state machine.

#include "tests/scene/SceneTestUtil.h"

namespace engine::scenetest {
namespace {

// ---- waypoint paths ----

// "Aisle": child points along +X, the middle one making walkers wait; "Exit": a point list.
struct Paths : SceneFixture {
    PathFollower* walker = nullptr;
    Waypoint* middle = nullptr;
    // Raised by the onPathEnd listener added in SetUp, so a test can tell one arrival from
    // repeated ones.
    int ends = 0;

    void SetUp() override {
        world().Construct([&] {
            // The children's positions are relative to this object, so the aisle's points lie at x
            // = 0, 4 and 8 on z = 10 in the world.
            GameObject& aisle = Object("Aisle", {0, 0, 10});
            aisle.AddComponent<WaypointPath>();  // named after its object
            Object("P0", {0, 0, 0}, &aisle);
            // P1 alone carries a Waypoint; P0 and P2 are plain objects and still count as points
            // of the path.
            middle = &Object("P1", {4, 0, 0}, &aisle).AddComponent<Waypoint>();
            middle->waitTime = 0.5f;
            Object("P2", {8, 0, 0}, &aisle);

            auto& exit = Object("ExitRoute").AddComponent<WaypointPath>();
            exit.pathName = "Exit";
            exit.points = {{0, 0, -2}, {0, 0, -6}};

            // Starts exactly on P0, so the timed walks below begin with the leg towards P1.
            walker = &Object("Customer", {0, 0, 10}).AddComponent<PathFollower>();
            walker->speed = 4.f;
            walker->turnSpeed = 0.f;
        });
        walker->onPathEnd.AddListener([this] { ++ends; });
    }
};

TEST_F(Paths, UnknownNameFailsOnceAndKeepsTheCurrentWalk) {
    // The second path is listed under its pathName, not as "ExitRoute", while the aisle, given no
    // pathName, falls back to its object's name.
    EXPECT_EQ(eng.GetService<PathRegistry>()->Names(), (std::vector<std::string>{"Aisle", "Exit"}));
    ASSERT_TRUE(walker->SetPath("Aisle"));
    Frames(15);  // a metre along
    const glm::vec3 before = walker->transform().position();
    // Counted just before the failing call, so the check below catches both a missing message and
    // a repeated one.
    const size_t lines = eng.log().Lines().size();

    EXPECT_FALSE(walker->SetPath("Rack99"));
    ASSERT_EQ(eng.log().Lines().size(), lines + 1);
    EXPECT_NE(eng.log().Lines().back().find("Rack99"), std::string::npos);
    EXPECT_EQ(walker->currentPath(), "Aisle");
    EXPECT_EQ(walker->points().size(), 3u);
    Frames(15);
    // 15 frames at 4 units a second cover 1 unit; 0.9 leaves some slack.
    EXPECT_GT(walker->transform().position().x, before.x + 0.9f);  // still walking the aisle

    ASSERT_TRUE(walker->SetPath("Exit"));
    EXPECT_EQ(walker->currentPath(), "Exit");
    // From about x = 2, z = 10 it is some 12.2 units to the first exit point and 4 more to the
    // last, roughly 4 seconds at speed 4.
    Seconds(6.f);
    EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(0, 0, -6)), 0.f, 1e-4f);
}

TEST_F(Paths, FollowerWaitsAtMarkedPointsAndReachesTheEndOnce) {
    int reachedMiddle = 0;
    middle->onReached.AddListener([&] { ++reachedMiddle; });
    ASSERT_TRUE(walker->SetPath("Aisle"));
    Frames(30);  // half-way to P1, heading +X
    EXPECT_NEAR(walker->transform().position().x, 2.f, 0.1f);
    EXPECT_NEAR(glm::dot(walker->transform().forward(), glm::vec3(1, 0, 0)), 1.f, 1e-4f);
    // P1 is 60 frames from the start, so after 62 the walker has arrived and its 30-frame wait has
    // begun.
    Frames(32);  // at P1: waits there half a second
    EXPECT_EQ(reachedMiddle, 1);
    const float at = walker->transform().position().x;
    EXPECT_NEAR(at, 4.f, 1e-4f);
    // Frame 82 in all, still inside the wait that lasts until about frame 90.
    Frames(20);
    EXPECT_NEAR(walker->transform().position().x, 4.f, 1e-4f);

    Seconds(4.f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(walker->finished());
    EXPECT_NEAR(walker->transform().position().x, 8.f, 1e-4f);
    // Without looping, standing at the end must not raise onPathEnd again.
    Seconds(2.f);
    EXPECT_EQ(ends, 1);

    // Looping: every lap ends once.
    walker->loop = true;
    ASSERT_TRUE(walker->SetPath("Aisle"));
    // The walker starts at P2, so a lap is 8 units back to P0 and 8 out again: 4 seconds plus the
    // 0.5 wait. The second end falls at about 9 seconds of the 9.5 run, the third not before 13.5,
    // which takes ends from 1 to 3.
    Seconds(2.f * (8.f + 8.f) / 4.f + 2.f * 0.5f + 0.5f);  // two laps and their waits
    EXPECT_EQ(ends, 3);
}

TEST_F(Paths, DisabledFollowerStandsStill) {
    ASSERT_TRUE(walker->SetPath("Aisle"));
    Frames(10);
    walker->setEnabled(false);
    const glm::vec3 held = walker->transform().position();
    Frames(30);
    EXPECT_EQ(walker->transform().position(), held);
    walker->setEnabled(true);
    // No new SetPath here: the walk has to resume from where it was held.
    Frames(10);
    EXPECT_GT(walker->transform().position().x, held.x);
}

TEST_F(Paths, PathThatGoesAwayNoLongerResolves) {
    world().FindPath("/ExitRoute")->SetActive(false);
    EXPECT_FALSE(walker->SetPath("Exit"));
    // The lookup must find the object while it is inactive too, since the result is dereferenced
    // to switch it back on.
    world().FindPath("/ExitRoute")->SetActive(true);
    EXPECT_TRUE(walker->SetPath("Exit"));
}

TEST_F(Paths, ScriptsCanHandOverPathsAndSendAgentsByName) {
    // Calls an operation the way a script does, looked up by the component's type name. A missing
    // operation fails the test but yields a null Json instead of a crash, and any error text
    // counts as a failure.
    auto call = [&](Component& c, const char* op, std::vector<Json> args) {
        const auto* o = eng.types().Find(c.TypeName(), op);
        EXPECT_NE(o, nullptr) << op;
        std::string err;
        Json r = o ? o->call(c, args, err) : Json();
        EXPECT_TRUE(err.empty()) << err;
        return r;
    };
    EXPECT_EQ(call(*walker, "SetPath", {"Exit"}), Json(true));
    // An unknown path is an ordinary false result for a script; call would fail the test if it
    // came with an error text.
    EXPECT_EQ(call(*walker, "SetPath", {"Nowhere"}), Json(false));
    EXPECT_EQ(walker->currentPath(), "Exit");

    NavMeshAgent* agent = nullptr;
    world().Construct([&] {
        auto& s = Object("Floor").AddComponent<NavMeshSurface>();
        s.floors = {NavBox{{0, 0, 0}, {10, 0, 10}}};
        agent = &Object("Shopper", {-3, 0, -3}).AddComponent<NavMeshAgent>();
    });
    // The target is passed as three separate numbers, x, y and z.
    EXPECT_EQ(call(*agent, "SetDestination", {3, 0, 3.5}), Json(true));
    EXPECT_NEAR(agent->destination().x, 3.f, 0.1f);
    // The straight way is about 8.8 units, so the agent's default speed has to average a little
    // over 2 units a second.
    Seconds(4.f);
    EXPECT_NEAR(agent->transform().position().z, 3.5f, 0.2f);
}

// ---- animator ----

// Counts what happens to the state it is attached to.
struct Counter : StateMachineBehaviour {
    int enters = 0, exits = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++enters; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exits; }
};

// A customer's animator: Idle -> (Walk) -> Walk; any -> (Pickable) -> Take; Take when done ->
// Walk. A second layer has a Wave state.
struct Animation : SceneFixture {
    Animator* anim = nullptr;
    // Shared with the animator, so the counts stay readable here after AddBehaviour.
    std::shared_ptr<Counter> take = std::make_shared<Counter>();
    // Names of the base layer's states in the order they were left, filled by the exit listeners.
    std::vector<std::string> left;

    void SetUp() override {
        world().Construct([&] {
            anim = &Object("Customer").AddComponent<Animator>();
            // The second value is the state's length in seconds and the last its layer. Idle and
            // Still come first on their layers and are the states the tests find at the start.
            anim->states = {{"Idle", 1.f, true, 1.f, 0},
                            {"Walk", 0.8f, true, 1.f, 0},
                            {"Take", 0.5f, false, 1.f, 0},
                            {"Still", 1.f, true, 1.f, 1},
                            {"Wave", 2.f, true, 1.f, 1}};
            anim->transitions = {{"Idle", "Walk", "Walk", -1.f, "", true},
                                 {"*", "Take", "Pickable", -1.f, "", true},
                                 {"Take", "Walk", "", 1.f, "", true}};
        });
        anim->AddBehaviour("Take", take);
        for (const char* s : {"Idle", "Walk", "Take"})
            anim->AddStateExitListener(s, [this](Animator&, const AnimatorStateInfo& info, int) {
                // The info passed to an exit listener describes the state being left, not the one
                // being entered.
                left.push_back(info.name);
            });
    }
};

TEST_F(Animation, TriggersMoveBetweenStatesAndLeavingCallsBack) {
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    EXPECT_EQ(anim->GetCurrentStateName(1), "Still");
    Frames(30);
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.5f, 0.02f);

    anim->SetTrigger("Walk");
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Walk");
    EXPECT_FALSE(anim->IsTriggerSet("Walk"));  // consumed
    EXPECT_EQ(left, (std::vector<std::string>{"Idle"}));

    anim->SetTrigger("Walk");  // no transition from Walk uses it: it waits
    Frames(5);
    EXPECT_TRUE(anim->IsTriggerSet("Walk"));
    anim->ResetTrigger("Walk");

    anim->SetTrigger("Pickable");
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Take");
    EXPECT_EQ(take->enters, 1);
    // 21 frames since the trigger are 0.35 s; the 15 further ones below make 0.6 s, past Take's
    // 0.5.
    Frames(20);  // a third of a second into the half-second take
    EXPECT_EQ(anim->GetCurrentStateName(), "Take");
    EXPECT_EQ(take->exits, 0);
    Frames(15);
    EXPECT_EQ(anim->GetCurrentStateName(), "Walk");  // left on its own once played through
    EXPECT_EQ(take->exits, 1);
    EXPECT_EQ(left, (std::vector<std::string>{"Idle", "Walk", "Take"}));
    EXPECT_EQ(anim->GetCurrentStateName(1), "Still");  // the other layer is untouched
}

TEST_F(Animation, PlayJumpsToAStateAndTimeOnItsLayer) {
    ASSERT_TRUE(anim->Play("Take", 0, 0.6f));
    // No frame has run yet: Play changes the state, its time and the exit callbacks at once.
    EXPECT_EQ(anim->GetCurrentStateName(), "Take");
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.6f, 1e-5f);
    EXPECT_EQ(left, (std::vector<std::string>{"Idle"}));
    ASSERT_TRUE(anim->Play("Wave", 1, 0.25f));
    // Normalized time grows by seconds over length: Wave goes from 0.25 to 0.25 + 0.1 / 2 = 0.3,
    // Take from 0.6 to 0.6 + 0.1 / 0.5 = 0.8.
    Frames(6);  // 0.1 s more
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.3f, 0.01f);
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.8f, 0.01f);
    // Take has 0.2 of its half second left, which is 6 frames.
    Frames(8);
    EXPECT_EQ(anim->GetCurrentStateName(), "Walk");  // the rest of Take played out
    EXPECT_EQ(left, (std::vector<std::string>{"Idle", "Take"}));
    EXPECT_FALSE(anim->Play("Dance"));
}

TEST_F(Animation, ReEnabledAnimatorStartsOver) {
    anim->SetTrigger("Walk");
    Frames(2);
    ASSERT_EQ(anim->GetCurrentStateName(), "Walk");
    anim->setEnabled(false);
    Frames(2);
    EXPECT_EQ(anim->GetCurrentStateName(), "Walk");  // frozen while off
    anim->setEnabled(true);
    // Read before any frame runs, so the restart must already show when setEnabled returns.
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.f, 1e-6f);

    anim->keepStateOnDisable = true;
    // The restart above put the animator back in Idle, so Walk has to be triggered again before
    // the flag can be tested.
    anim->SetTrigger("Walk");
    Frames(2);
    anim->setEnabled(false);
    anim->setEnabled(true);
    EXPECT_EQ(anim->GetCurrentStateName(), "Walk");
}

}  // namespace
}  // namespace engine::scenetest
