// Colliders, rigid bodies, triggers and queries through the physics service.

#include "tests/scene/SceneTestUtil.h"

#include "platform/engine/ui/UiBuild.h"

#include <algorithm>
#include <functional>
#include <type_traits>

namespace engine::scenetest {
namespace {

// ---- triggers ----

// A zone (static trigger) and a walker: a solid box on a kinematic rigid body moved by code.
struct Triggers : SceneFixture {
    GameObject* zone = nullptr;
    TriggerLog* zoneLog = nullptr;
    TriggerLog* zoneLog2 = nullptr;
    GameObject* walker = nullptr;
    Handle<TriggerLog> walkerLog;

    void SetUp() override {
        zone = &Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
        zoneLog = &zone->AddComponent<TriggerLog>();
        zoneLog2 = &zone->AddComponent<TriggerLog>();
        MakeWalker();
    }
    // A fresh walker outside the zone (the previous one, if any, is destroyed first).
    void MakeWalker() {
        if (walker) {
            world().Destroy(walker);
            Frames(2);
        }
        world().Construct([&] {
            walker = &Object("Walker", {-6, 1, 0});
            walker->AddComponent<BoxCollider>().setSize(glm::vec3(0.5f));
            walker->AddComponent<Rigidbody>().SetKinematic(true);
            walkerLog = &walker->AddComponent<TriggerLog>();
        });
        Frames(3);
        zoneLog->events.clear();
        zoneLog2->events.clear();
    }
    void Walk(float x) {
        glm::vec3 at = walker->transform().localPosition;
        at.x = x;
        walker->transform().setLocalPosition(at);
        Frames(3);
    }
};

TEST_F(Triggers, EnterStayExitOnceOnEveryComponentOfBothObjects) {
    Walk(-3);
    EXPECT_TRUE(zoneLog->events.empty());
    Walk(-0.5f);
    Walk(0.5f);
    Walk(0.8f);
    EXPECT_TRUE(zoneLog->OneVisit("Walker", false));
    EXPECT_GE(zoneLog->Count("Stay:Walker"), 3);  // every step while inside
    Walk(4);
    Walk(6);
    for (TriggerLog* log : {zoneLog, zoneLog2}) {
        EXPECT_TRUE(log->OneVisit("Walker", true));
        EXPECT_EQ(log->Count("Enter:Walker"), 1);
        EXPECT_EQ(log->Count("Exit:Walker"), 1);
    }
    EXPECT_TRUE(walkerLog->OneVisit("Zone", true));
    EXPECT_EQ(zoneLog->events, zoneLog2->events);
}

TEST_F(Triggers, LeavingTheWorldWhileInsideGivesOneExit) {
    enum How { Destroy, Deactivate, DisableCollider };
    for (How how : {Destroy, Deactivate, DisableCollider}) {
        SCOPED_TRACE(static_cast<int>(how));
        MakeWalker();
        Walk(0);
        ASSERT_EQ(zoneLog->Count("Enter:Walker"), 1) << zoneLog->Joined();
        switch (how) {
            case Destroy:
                world().Destroy(walker);
                walker = nullptr;
                break;
            case Deactivate:
                walker->SetActive(false);
                break;
            case DisableCollider:
                walker->GetComponent<BoxCollider>()->setEnabled(false);
                break;
        }
        Frames(6);
        EXPECT_TRUE(zoneLog->OneVisit("Walker", true));
        EXPECT_TRUE(zoneLog2->OneVisit("Walker", true));
        switch (how) {
            case Destroy:
                EXPECT_FALSE(walkerLog);
                break;
            case Deactivate:
                EXPECT_EQ(walkerLog->Count("Exit:Zone"), 0);  // inactive: hears nothing
                walker->SetActive(true);                      // back, still inside
                Frames(3);
                EXPECT_EQ(zoneLog->Count("Enter:Walker"), 2);
                break;
            case DisableCollider:
                // The object is still active: its other components hear the exit.
                EXPECT_EQ(walkerLog->Count("Exit:Zone"), 1);
                break;
        }
    }
}

// Deactivates whatever enters its trigger.
struct Bouncer : Component {
    SM_COMPONENT(Bouncer)
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(Triggers, ObjectDeactivatedDuringDeliveryHearsNothingMore) {
    zone->AddComponent<Bouncer>();
    Walk(0);
    Frames(3);
    EXPECT_FALSE(walker->activeSelf());
    EXPECT_TRUE(walkerLog->events.empty());  // gone before its half of the Enter
    EXPECT_TRUE(zoneLog->OneVisit("Walker", true));
}

TEST_F(Triggers, StaticColliderMovedByCodeStillMeetsTriggers) {
    // A walker without a rigid body (a customer moved along a path).
    GameObject& plain = Box("Plain", {0, 1, 8}, glm::vec3(0.5f));
    auto& log = plain.AddComponent<TriggerLog>();
    Frames(3);
    plain.transform().setLocalPosition(
        {plain.transform().localPosition.x, plain.transform().localPosition.y, 0.f});
    Frames(3);
    EXPECT_EQ(log.Count("Enter:Zone"), 1);
    EXPECT_EQ(zoneLog->Count("Enter:Plain"), 1);
}

TEST_F(Triggers, PartsOfOneRigidBodyDoNotTriggerEachOther) {
    // A customer: body capsule plus a reach trigger on a child, overlapping the body.
    GameObject* customer = nullptr;
    world().Construct([&] {
        customer = &Object("Customer", {0, 1, 6});
        customer->AddComponent<Rigidbody>().SetKinematic(true);
        customer->AddComponent<CapsuleCollider>().setRadius(0.3f);
        GameObject& reach = Object("Reach", {0, 0, 0.3f}, customer);
        auto& t = reach.AddComponent<SphereCollider>();
        t.setRadius(0.6f);
        t.setIsTrigger(true);
    });
    auto& log = customer->AddComponent<TriggerLog>();
    Frames(3);
    customer->transform().setLocalPosition({0.f, 1.f, 5.5f});  // moving wakes the pair up
    Frames(3);
    EXPECT_TRUE(log.events.empty()) << log.Joined();
    // Walking into the zone: the rigid body's object hears about it through its child's trigger
    // and its own capsule, the zone about both colliders.
    customer->transform().setLocalPosition({0.f, 1.f, 0.f});
    Frames(3);
    EXPECT_EQ(log.Count("Enter:Zone"), 2);
    EXPECT_EQ(zoneLog->Count("Enter:Customer"), 1);
    EXPECT_EQ(zoneLog->Count("Enter:Reach"), 1);
}

// ---- queries ----

struct Queries : SceneFixture {};

TEST_F(Queries, RaycastHonoursMasksMaxDistanceAndTriggers) {
    Box("Near", {0, 0, 5}, {1, 1, 1}, false, 0);
    Box("Far", {0, 0, 10}, {1, 1, 1}, false, 8);
    Box("Zone", {0, 0, 2}, {1, 1, 1}, true, 0);
    Box("Hidden", {0, 0, 3}, {1, 1, 1}, false, kIgnoreRaycastLayer);
    const Ray ray{{0, 0, 0}, {0, 0, 2}};  // direction need not be unit length
    struct Case {
        const char* what;
        float maxDistance;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* expect;  // null: no hit
    } cases[] = {
        {"default layers skip Ignore Raycast and triggers", kInfinity, kDefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, "Near"},
        {"mask of layer 8 only", kInfinity, LayerBit(8), QueryTriggerInteraction::UseGlobal, "Far"},
        {"all layers see the Ignore Raycast box", kInfinity, kAllLayers,
         QueryTriggerInteraction::Ignore, "Hidden"},
        {"triggers asked for", kInfinity, kDefaultRaycastLayers, QueryTriggerInteraction::Collide,
         "Zone"},
        {"too short", 4.f, kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, nullptr},
        {"just long enough", 4.6f, kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
         "Near"},
        {"nothing on the mask", kInfinity, LayerBit(5), QueryTriggerInteraction::Collide, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool got = Physics::Raycast(eng, ray, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(got, c.expect != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expect);
        EXPECT_EQ(hit.transform, &hit.gameObject->transform());
        EXPECT_EQ(&hit.collider->gameObject(), hit.gameObject);
        EXPECT_NEAR(hit.distance, hit.point.z, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    }
    RaycastHit near;
    ASSERT_TRUE(Physics::Raycast(eng, ray, near));
    EXPECT_NEAR(near.distance, 4.5f, 1e-3f);

    auto all =
        Physics::RaycastAll(eng, ray, kInfinity, kAllLayers, QueryTriggerInteraction::Collide);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Hidden", "Near", "Far"}));
}

// The service places only colliders below a written transform: every way a world pose changes
// (a parent moved, a new parent, a write) must reach it, and a written object destroyed before
// the step must not.
TEST_F(Queries, CollidersFollowEveryWayTheirWorldPoseChanges) {
    GameObject& rack = Object("Rack", {0, 0, 5});
    GameObject& shelf = Object("Shelf", {0, 0, 0}, &rack);
    GameObject& good = Box("Good", {0, 0, 0}, {1, 1, 1});
    good.SetParent(&shelf, false);
    GameObject& other = Object("Other", {0, 0, 20});
    Frames(1);
    auto hitAt = [&](float x) {
        RaycastHit hit;
        const bool got = Physics::Raycast(eng, Ray{{x, 0, 0}, {0, 0, 1}}, hit);
        return got ? hit.point.z : -1.f;
    };
    EXPECT_NEAR(hitAt(0), 4.5f, 1e-3f);

    rack.transform().setLocalPosition({3, 0, 5});  // two levels up
    Frames(1);
    EXPECT_NEAR(hitAt(3), 4.5f, 1e-3f);
    EXPECT_EQ(hitAt(0), -1.f);

    good.SetParent(&other, false);  // the local pose kept, under a parent elsewhere
    Frames(1);
    EXPECT_NEAR(hitAt(0), 19.5f, 1e-3f);

    other.transform().Translate({0, 0, -10}, true);
    GameObject& gone = Box("Gone", {0, 0, 30}, {1, 1, 1});
    Frames(1);
    gone.transform().setLocalPosition({0, 0, 2});
    world().Destroy(&gone);
    eng.Frame(0.f);  // no step: it goes while listed as moved
    Frames(1);
    EXPECT_NEAR(hitAt(0), 9.5f, 1e-3f);
}

// What the world is told of a collider is behind setters, like a transform's pose.
static_assert(!std::is_assignable_v<decltype((std::declval<BoxCollider&>().size)), glm::vec3>);
static_assert(!std::is_assignable_v<decltype((std::declval<Collider&>().isTrigger)), bool>);
static_assert(!std::is_assignable_v<decltype((std::declval<GameObject&>().layer)), int>);
static_assert(!std::is_assignable_v<decltype((std::declval<Rigidbody&>().isKinematic)), bool>);

// The service looks only at colliders whose setters ran: every way of writing a field the
// world is told about (a setter, the object's layer, a script's `set`) must reach it at the
// next step, and a collider written and then destroyed before the step must not be pushed.
TEST_F(Queries, EveryColliderFieldWrittenReachesTheWorldAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> write;
        float x;             // the ray along +z starts this far beside the box's centre
        bool before, after;  // whether it hits the box before and after the write
    } cases[] = {
        {"a bigger box",
         [](GameObject& g) {
             g.GetComponent<BoxCollider>()->setSize({3, 1, 1});
         },
         1.2f, false, true},
        {"the shape moved aside",
         [](GameObject& g) {
             g.GetComponent<BoxCollider>()->setCenter({2, 0, 0});
         },
         2.f, false, true},
        {"made a trigger", [](GameObject& g) { g.GetComponent<BoxCollider>()->setIsTrigger(true); },
         0.f, true, false},
        {"moved to the Ignore Raycast layer",
         [](GameObject& g) { g.setLayer(kIgnoreRaycastLayer); }, 0.f, true, false},
        {"a script's set of the size",
         [](GameObject& g) {
             ASSERT_TRUE(
                 g.GetComponent<BoxCollider>()->SetField("size", Json::array({3, 1, 1}), {}));
         },
         1.2f, false, true},
    };
    auto hits = [&](float x, const GameObject& box) {
        RaycastHit hit;
        return Physics::Raycast(eng, Ray{{x, 0, 0}, {0, 0, 1}}, hit) && hit.gameObject == &box;
    };
    float lane = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lane += 10.f;
        GameObject& box = Box(c.what, {lane, 0, 5}, {1, 1, 1});
        Frames(1);
        EXPECT_EQ(hits(lane + c.x, box), c.before);
        c.write(box);
        Frames(1);
        EXPECT_EQ(hits(lane + c.x, box), c.after);
    }

    GameObject& gone = Box("Gone", {-10, 0, 5}, {1, 1, 1});
    Frames(1);
    gone.GetComponent<BoxCollider>()->setSize({5, 5, 5});
    world().Destroy(&gone);
    eng.Frame(0.f);  // no step: it goes while listed as changed
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(eng, Ray{{-12, 0, 0}, {0, 0, 1}}));
}

TEST_F(Queries, ScreenPointRayHitsWhatTheCameraSees) {
    Box("Target", {0, 0, 6}, {1, 1, 1});
    Box("Aside", {3, 0, 6}, {1, 1, 1});
    auto& cam = Object("Camera").AddComponent<Camera>();
    const glm::vec2 centre(eng.screen().width / 2.f, eng.screen().height / 2.f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::ScreenRaycast(cam, centre, hit));
    EXPECT_EQ(hit.gameObject->name(), "Target");
    // The point where "Aside" shows on screen picks it.
    const glm::vec3 aside = cam.WorldToScreenPoint({3, 0, 5.5f});
    ASSERT_TRUE(Physics::ScreenRaycast(cam, glm::vec2(aside), hit));
    EXPECT_EQ(hit.gameObject->name(), "Aside");
}

TEST_F(Queries, SphereCastReportsInCastOrderAndOverlapFindsWhatTouches) {
    // Created far to near so creation order differs from cast order.
    Box("C", {0.6f, 0, 12}, {1, 1, 1});
    Box("B", {-0.6f, 0, 8}, {1, 1, 1});
    Box("A", {0.6f, 0, 4}, {1, 1, 1});
    Box("Missed", {3, 0, 6}, {1, 1, 1});
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    std::vector<std::string> names;
    float last = -1.f;
    for (auto& h : Physics::SphereCastAll(eng, ray, 0.5f)) {
        names.push_back(h.gameObject->name());
        EXPECT_GT(h.distance, last);
        last = h.distance;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    RaycastHit first;
    ASSERT_TRUE(Physics::SphereCast(eng, ray, 0.5f, first));
    EXPECT_EQ(first.gameObject->name(), "A");
    // A plain ray down the middle misses all three boxes.
    EXPECT_FALSE(Physics::Raycast(eng, ray));

    auto touching = Physics::OverlapSphere(eng, {0, 0, 6}, 2.6f);
    std::vector<std::string> found;
    for (Collider* c : touching) found.push_back(c->gameObject().name());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"A", "B", "Missed"}));
}

// ---- rigid bodies ----

struct Bodies : SceneFixture {};

// A rigid body's settings reach the world at the next step with no force to push them first.
TEST_F(Bodies, SettingsWrittenByTheSettersOrAScriptTakeEffect) {
    struct Case {
        const char* what;
        bool kinematic, gravity;  // to begin with
        std::function<void(Rigidbody&)> write;
        bool falls;
    } cases[] = {
        {"let go", true, true, [](Rigidbody& rb) { rb.SetKinematic(false); }, true},
        {"let go by a script", true, true,
         [](Rigidbody& rb) { ASSERT_TRUE(rb.SetField("isKinematic", Json(false), {})); }, true},
        {"gravity turned on", false, false, [](Rigidbody& rb) { rb.setUseGravity(true); }, true},
        {"gravity turned off", false, true, [](Rigidbody& rb) { rb.setUseGravity(false); }, false},
    };
    float lane = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lane += 5.f;
        Rigidbody* rb = nullptr;
        GameObject* crate = nullptr;
        world().Construct([&] {
            crate = &Object(c.what, {lane, 5.f, 0});
            crate->AddComponent<BoxCollider>().setSize(glm::vec3(0.4f));
            rb = &crate->AddComponent<Rigidbody>();
            rb->SetKinematic(c.kinematic);
            rb->setUseGravity(c.gravity);
        });
        physics().Flush();  // in the world, not yet stepped
        ASSERT_NE(rb->bodyCollider(), nullptr);
        c.write(*rb);
        const float y = crate->transform().position().y;
        Frames(20);
        EXPECT_EQ(crate->transform().position().y < y - 0.1f, c.falls);
    }
}

TEST_F(Bodies, DroppedBodyIsTossedFallsAndLandsOnTheFloor) {
    Floor();
    Rigidbody* rb = nullptr;
    GameObject* crate = nullptr;
    world().Construct([&] {
        crate = &Object("Crate", {0, 1.5f, 0});
        crate->AddComponent<BoxCollider>().setSize(glm::vec3(0.4f));
        rb = &crate->AddComponent<Rigidbody>();
        rb->setMass(2.f);
        rb->SetKinematic(true);  // held in the hand
    });
    Frames(10);
    EXPECT_NEAR(crate->transform().position().y, 1.5f, 1e-5f);  // kinematic: gravity has no say

    // Drop: released and tossed forward and up in the same frame.
    rb->SetKinematic(false);
    rb->AddForce(glm::vec3(0, 3, 1) * 1.5f, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 0.75f, 1e-3f);  // impulse / mass, at once
    float peak = 0.f;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        peak = std::max(peak, crate->transform().position().y);
        ASSERT_GT(crate->transform().position().y, 0.15f) << "fell through the floor";
    }
    const glm::vec3 rest = crate->transform().position();
    EXPECT_GT(peak, 1.7f);
    EXPECT_GT(rest.z, 0.4f);
    EXPECT_NEAR(rest.y, 0.2f, 0.03f);  // half its size above the floor
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);

    // A teleport by code moves the body too.
    crate->transform().setLocalPosition({5, 3, 5});
    Seconds(2.f);
    EXPECT_NEAR(crate->transform().position().x, 5.f, 0.05f);
    EXPECT_NEAR(crate->transform().position().y, 0.2f, 0.03f);
}

TEST_F(Bodies, ChildColliderOfADynamicBodyRidesAlong) {
    Floor();
    GameObject* cart = nullptr;
    GameObject* handle = nullptr;
    world().Construct([&] {
        cart = &Object("Cart", {0, 2, 0});
        cart->AddComponent<Rigidbody>();
        cart->AddComponent<BoxCollider>().setSize(glm::vec3(1.f));
        handle = &Object("Handle", {0, 1, 0}, cart);
        handle->AddComponent<BoxCollider>().setSize(glm::vec3(0.2f));
    });
    Seconds(2.f);
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eng, Ray{{0, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.gameObject, handle);
    EXPECT_EQ(hit.rigidbody, cart->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.point.y, 1.6f, 0.04f);
}

// ---- 2D triggers ----

// Remembers the last segment the pointer touched, like the prize wheel does.
struct Segment : Component {
    SM_COMPONENT(Segment)
    std::vector<std::string>* touched = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().name() == "Pointer" && dynamic_cast<Collider2D*>(&other))
            touched->push_back(gameObject().name());
    }
};

TEST_F(Queries, TurningWheelTouchesEachSegmentOnceAPass) {
    std::vector<std::string> touched;
    GameObject* wheel = nullptr;
    world().Construct([&] {
        wheel = &Object("Wheel");
        wheel->transform().setLocalRotation(glm::angleAxis(glm::radians(45.f), glm::vec3(0, 0, 1)));
        // Four segments around the hub; their names are their prizes.
        const char* prizes[] = {"100", "200", "300", "400"};
        for (int i = 0; i < 4; ++i) {
            const float a = glm::radians(90.f * static_cast<float>(i));
            GameObject& s = Object(prizes[i], {2.f * std::sin(a), 2.f * std::cos(a), 0.f}, wheel);
            auto& c = s.AddComponent<BoxCollider2D>();
            c.size = {1.f, 1.f};
            c.setIsTrigger(true);
            s.AddComponent<Segment>().touched = &touched;
        }
        GameObject& pointer = Object("Pointer", {0.f, 2.f, 0.f});
        pointer.AddComponent<CircleCollider2D>().radius = 0.2f;
    });
    // A 3D box at the pointer's place never meets the flat colliders.
    Box("Pointer3D", {0, 2, 0}, glm::vec3(2.f), true).AddComponent<TriggerLog>();
    Frames(2);
    EXPECT_TRUE(touched.empty());  // half-way between two segments
    // Turn clockwise (seen from +Z) 450 degrees: every segment passes the pointer, "100" twice.
    for (int i = 0; i < 90; ++i) {
        wheel->transform().Rotate({0.f, 0.f, -5.f});
        Frames(2);
    }
    EXPECT_EQ(touched, (std::vector<std::string>{"100", "400", "300", "200", "100"}));
    EXPECT_TRUE(world().Find("Pointer3D")->GetComponent<TriggerLog>()->events.empty());
}

TEST_F(Queries, WheelOnACanvasTouchesThePointerOnScreen) {
    std::vector<std::string> touched;
    GameObject& canvas = ui::MakeCanvas(world(), "Popup");
    GameObject& wheel = ui::Element(canvas, "Wheel", ui::RectSpec::Centered({500, 500}));
    wheel.transform().setLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)));
    GameObject& seg = ui::Element(wheel, "50", ui::RectSpec::Centered({80, 80}, {0, 200}));
    auto& segCollider = seg.AddComponent<BoxCollider2D>();
    segCollider.size = {80, 80};
    segCollider.setIsTrigger(true);
    seg.AddComponent<Segment>().touched = &touched;
    GameObject& pointer =
        ui::Element(canvas, "Pointer", ui::RectSpec::Centered({20, 20}, {0, 240}));
    pointer.AddComponent<BoxCollider2D>().size = {20, 20};
    Frames(3);
    EXPECT_TRUE(touched.empty());  // the segment starts on the left of the hub
    float left = 90.f;             // degrees still to turn until the segment is upright
    for (; left > 0.f && touched.empty(); left -= 5.f) {
        wheel.transform().Rotate({0.f, 0.f, -5.f});
        Frames(2);
    }
    EXPECT_EQ(touched, (std::vector<std::string>{"50"}));
    // The boxes meet about 15 degrees before upright (on screen, in pixels).
    EXPECT_GT(left, 5.f);
    EXPECT_LT(left, 25.f);
}

// MayMeet rules a collider out only where the cast cannot reach it: whenever the sphere cast
// or the overlap at its origin finds the box, MayMeet says it may.
TEST_F(Queries, MayMeetRulesOutOnlyWhatTheCastMisses) {
    struct Case {
        const char* what;
        Ray ray;
        float radius, reach;
        bool may;
    };
    const Case cases[] = {
        {"straight ahead", {{0, 0, 0}, {0, 0, 2}}, 1.f, 10.f, true},
        {"behind", {{0, 0, 0}, {0, 0, -1}}, 1.f, 10.f, false},
        {"short of it", {{0, 0, 0}, {0, 0, 1}}, 1.f, 2.f, false},
        {"passing wide", {{3, 0, 0}, {0, 0, 1}}, 1.f, 10.f, false},
        {"grazing with the radius", {{1.2f, 0, 0}, {0, 0, 1}}, 1.f, 10.f, true},
        {"standing in it, no direction", {{0, 0, 5}, {0, 0, 0}}, 0.5f, 10.f, true},
        {"standing beside it, no direction", {{0, 0, 8}, {0, 0, 0}}, 0.5f, 10.f, false},
        {"diagonal", {{-5, 0, 0}, {1, 0, 1}}, 0.5f, 20.f, true},
    };
    Collider* box = Box("Target", {0, 0, 5}, {1, 1, 1}).GetComponent<Collider>();
    physics().Flush();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Physics::MayMeet(eng, *box, c.ray, c.radius, c.reach), c.may);
        bool met = false;
        for (Collider* o : Physics::OverlapSphere(eng, c.ray.origin, c.radius)) met |= o == box;
        for (auto& h : Physics::SphereCastAll(eng, c.ray, c.radius, c.reach))
            met |= h.collider == box;
        if (met) {
            EXPECT_TRUE(c.may);
        }
    }
}

}  // namespace
}  // namespace engine::scenetest
