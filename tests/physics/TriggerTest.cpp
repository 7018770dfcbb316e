// Trigger overlap events: one Enter, a Stay per step, one Exit, whatever ends the overlap.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "tests/physics/PhysicsTestUtil.h"

namespace engine::physics {
namespace {

using testing::kDt;
using testing::StepFor;

// Events of the last step as a compact string, e.g. "E1:2 S1:3".
std::string Describe(const std::vector<TriggerEvent>& events) {
    std::string s;
    for (const TriggerEvent& e : events) {
        if (!s.empty()) s += ' ';
        s += "ESX"[e.kind];
        s += std::to_string(e.trigger) + ":" + std::to_string(e.other);
    }
    return s;
}

std::string Ev(char kind, BodyId trigger, BodyId other) {
    return std::string(1, kind) + std::to_string(trigger) + ":" + std::to_string(other);
}

enum class Mover { Kinematic, Dynamic, KinematicTrigger };

struct TransitionCase {
    const char* name;
    bool zoneIsTrigger;  // the zone at the origin; otherwise the mover must be a trigger
    bool zoneStatic;
    Mover mover;
};

class TriggerTransitions : public ::testing::TestWithParam<TransitionCase> {};

// A body is teleported into the zone, held there, and taken out again.
TEST_P(TriggerTransitions, EnterStayExitExactlyOnce) {
    const TransitionCase& c = GetParam();
    PhysicsWorld w;
    BodyDesc zone = testing::StaticBox({0, 0, 0}, {1, 1, 1});
    zone.isTrigger = c.zoneIsTrigger;
    zone.kinematic = !c.zoneStatic;
    zone.user = 100;
    const BodyId z = w.AddBody(zone);

    BodyDesc m;
    m.shape = Shape::MakeSphere(0.25f);
    m.position = {5, 0, 0};
    m.user = 200;
    m.kinematic = c.mover != Mover::Dynamic;
    m.mass = 1.f;
    m.useGravity = false;
    m.isTrigger = c.mover == Mover::KinematicTrigger;
    const BodyId b = w.AddBody(m);

    const BodyId trig = c.zoneIsTrigger ? z : b;
    const BodyId other = trig == z ? b : z;
    const std::vector<std::pair<glm::vec3, std::string>> script = {
        {{5, 0, 0}, ""},
        {{0.5f, 0, 0}, Ev('E', trig, other)},
        {{0.6f, 0, 0}, Ev('S', trig, other)},
        {{0, 0.5f, 0}, Ev('S', trig, other)},
        {{5, 0, 0}, Ev('X', trig, other)},
        {{5, 0, 0}, ""},
        {{-0.5f, 0, 0}, Ev('E', trig, other)},
    };
    for (size_t i = 0; i < script.size(); ++i) {
        w.SetPose(b, {script[i].first, {}});
        w.Step(kDt);
        EXPECT_EQ(Describe(w.Events()), script[i].second) << c.name << " step " << i;
    }
    ASSERT_FALSE(w.Events().empty());
    EXPECT_EQ(w.Events()[0].triggerUser, w.GetUser(trig));
    EXPECT_EQ(w.Events()[0].otherUser, w.GetUser(other));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerTransitions,
    ::testing::Values(
        TransitionCase{"static zone, kinematic body", true, true, Mover::Kinematic},
        TransitionCase{"static zone, dynamic body", true, true, Mover::Dynamic},
        TransitionCase{"kinematic zone, dynamic body", true, false, Mover::Dynamic},
        TransitionCase{"static zone, kinematic trigger", true, true, Mover::KinematicTrigger},
        TransitionCase{"static solid, kinematic trigger", false, true, Mover::KinematicTrigger}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A dynamic body falling through a zone under gravity.
TEST(Triggers, FallingBodyEntersOnceAndExitsOnce) {
    PhysicsWorld w;
    BodyDesc zone = testing::StaticBox({0, 5, 0}, {2, 0.5f, 2});
    zone.isTrigger = true;
    const BodyId z = w.AddBody(zone);
    const BodyId b = w.AddBody(testing::DynamicBox({0, 8, 0}, {0.2f, 0.2f, 0.2f}));

    std::string seen;  // one letter per event, in order
    for (int i = 0; i < 150; ++i) {
        w.Step(kDt);
        for (const TriggerEvent& e : w.Events()) {
            EXPECT_EQ(e.trigger, z);
            EXPECT_EQ(e.other, b);
            seen += "ESX"[e.kind];
        }
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 'E');
    EXPECT_EQ(seen.back(), 'X');
    EXPECT_EQ(seen.substr(1, seen.size() - 2), std::string(seen.size() - 2, 'S'));
}

enum class Ending { RemoveOther, RemoveTrigger, DisableOther, DisableTrigger, OtherBecomesTrigger };

class TriggerEndings : public ::testing::TestWithParam<Ending> {};

// Whatever ends an overlap from outside the step, the next step reports its Exit once.
TEST_P(TriggerEndings, ExitOnceAtNextStep) {
    PhysicsWorld w;
    BodyDesc zone = testing::StaticBox({0, 0, 0}, {1, 1, 1});
    zone.isTrigger = true;
    zone.user = 7;
    const BodyId z = w.AddBody(zone);
    BodyDesc body = testing::StaticBox({0, 0, 0}, {0.3f, 0.3f, 0.3f});
    body.kinematic = true;
    body.user = 9;
    const BodyId b = w.AddBody(body);
    // A second body stays inside throughout: its pair must be untouched.
    BodyDesc bystander = body;
    bystander.user = 11;
    const BodyId c = w.AddBody(bystander);
    w.Step(kDt);
    ASSERT_EQ(Describe(w.Events()), Ev('E', z, b) + " " + Ev('E', z, c));

    switch (GetParam()) {
        case Ending::RemoveOther:
            w.RemoveBody(b);
            break;
        case Ending::RemoveTrigger:
            w.RemoveBody(z);
            break;
        case Ending::DisableOther:
            w.SetEnabled(b, false);
            break;
        case Ending::DisableTrigger:
            w.SetEnabled(z, false);
            break;
        case Ending::OtherBecomesTrigger:
            w.SetTrigger(b, true);
            break;
    }
    const bool zoneGone =
        GetParam() == Ending::RemoveTrigger || GetParam() == Ending::DisableTrigger;
    w.Step(kDt);
    std::string expected = Ev('X', z, b);
    if (zoneGone)
        expected += " " + Ev('X', z, c);
    else if (GetParam() == Ending::OtherBecomesTrigger)
        expected += " " + Ev('E', z, b) + " " + Ev('S', z, c) + " " + Ev('E', b, c);
    else
        expected += " " + Ev('S', z, c);
    EXPECT_EQ(Describe(w.Events()), expected);
    ASSERT_FALSE(w.Events().empty());
    EXPECT_EQ(w.Events()[0].triggerUser, 7u);
    EXPECT_EQ(w.Events()[0].otherUser, 9u);

    w.Step(kDt);
    for (const TriggerEvent& e : w.Events()) EXPECT_NE(e.kind, TriggerEvent::Exit);

    // Re-enabling starts a fresh overlap.
    if (GetParam() == Ending::DisableOther || GetParam() == Ending::DisableTrigger) {
        w.SetEnabled(GetParam() == Ending::DisableOther ? b : z, true);
        w.Step(kDt);
        const std::string now = Describe(w.Events());
        EXPECT_NE(now.find(Ev('E', z, b)), std::string::npos) << now;
    }
}

INSTANTIATE_TEST_SUITE_P(All, TriggerEndings,
                         ::testing::Values(Ending::RemoveOther, Ending::RemoveTrigger,
                                           Ending::DisableOther, Ending::DisableTrigger,
                                           Ending::OtherBecomesTrigger));

// A body that comes to rest inside a zone falls asleep; the overlap still reports Stay, and
// moving the (static) zone away from the sleeping body still ends it.
TEST(Triggers, SleepingBodyStaysUntilZoneMoves) {
    PhysicsWorld w;
    testing::AddFloor(w);
    BodyDesc zone = testing::StaticBox({0, 1, 0}, {2, 1, 2});
    zone.isTrigger = true;
    const BodyId z = w.AddBody(zone);
    const BodyId b = w.AddBody(testing::DynamicBox({0, 0.5f, 0}, {0.25f, 0.25f, 0.25f}));

    w.Step(kDt);
    EXPECT_EQ(Describe(w.Events()), Ev('E', z, b));
    StepFor(w, 4.f);
    ASSERT_TRUE(w.IsSleeping(b));
    w.Step(kDt);
    EXPECT_EQ(Describe(w.Events()), Ev('S', z, b));

    w.SetPose(z, {{10, 1, 0}, {}});
    w.Step(kDt);
    EXPECT_EQ(Describe(w.Events()), Ev('X', z, b));
    w.SetPose(z, {{0, 1, 0}, {}});
    w.Step(kDt);
    EXPECT_EQ(Describe(w.Events()), Ev('E', z, b));
}

// The layer matrix decides which pairs meet, for triggers as for contacts.
TEST(Triggers, LayerMatrixFiltersPairs) {
    PhysicsWorld w;
    BodyDesc zone = testing::StaticBox({0, 0, 0}, {1, 1, 1}, 4);
    zone.isTrigger = true;
    const BodyId z = w.AddBody(zone);
    BodyDesc body = testing::StaticBox({0, 0, 0}, {0.3f, 0.3f, 0.3f}, 5);
    body.kinematic = true;
    const BodyId b = w.AddBody(body);
    w.Step(kDt);
    EXPECT_EQ(Describe(w.Events()), Ev('E', z, b));
    w.SetLayerCollision(4, 5, false);
    w.Step(kDt);
    EXPECT_EQ(Describe(w.Events()), Ev('X', z, b));
    w.Step(kDt);
    EXPECT_EQ(Describe(w.Events()), "");
    w.SetLayerCollision(5, 4, true);
    w.Step(kDt);
    EXPECT_EQ(Describe(w.Events()), Ev('E', z, b));
}

// Flat triggers for a prize wheel: eight pie slices turning under a fixed pointer, in a world
// of their own. Whatever the angle, the pointer overlaps exactly the slice under it.
TEST(Triggers, FlatWheelSlicesUnderAPointer) {
    WorldSettings flat;
    flat.gravity = glm::vec3{0.f};
    PhysicsWorld w(flat);
    constexpr int kSlices = 8;
    constexpr float kStep = 2.f * glm::pi<float>() / kSlices;
    std::vector<BodyId> slices;
    for (int i = 0; i < kSlices; ++i) {
        const float a0 = float(i) * kStep, a1 = a0 + kStep;
        const glm::vec2 outline[] = {{0, 0},
                                     {100 * std::cos(a0), 100 * std::sin(a0)},
                                     {100 * std::cos(a1), 100 * std::sin(a1)}};
        BodyDesc d;
        d.shape = Shape::MakeFlatPolygon(outline, 10.f);
        d.isTrigger = true;
        d.kinematic = true;
        slices.push_back(w.AddBody(d));
    }
    BodyDesc pointer;
    pointer.shape = Shape::MakeFlatBox({2, 5}, 10.f);
    pointer.position = {0, 90, 3};  // a little off the wheel's plane
    pointer.isTrigger = true;
    const BodyId p = w.AddBody(pointer);

    std::set<BodyId> touching;
    for (int turn = 0; turn < 3 * kSlices; ++turn) {
        // Slice k spans [k, k+1) * kStep before turning; the pointer sits at 90 degrees.
        const float angle = float(turn) * kStep * 0.5f + 0.1f;
        const glm::quat spin = glm::angleAxis(angle, glm::vec3(0, 0, 1));
        for (BodyId s : slices) w.SetPose(s, {{0, 0, 0}, spin});
        w.Step(kDt);
        for (const TriggerEvent& e : w.Events()) {
            if (e.trigger != p && e.other != p) continue;  // neighbouring slices touch too
            const BodyId slice = e.trigger == p ? e.other : e.trigger;
            if (e.kind == TriggerEvent::Enter) {
                EXPECT_TRUE(touching.insert(slice).second);
            } else if (e.kind == TriggerEvent::Exit) {
                EXPECT_EQ(touching.erase(slice), 1u);
            }
        }
        float local = glm::half_pi<float>() - angle;
        local -= std::floor(local / (2.f * glm::pi<float>())) * 2.f * glm::pi<float>();
        const BodyId expected = slices[size_t(local / kStep)];
        EXPECT_EQ(touching, std::set<BodyId>{expected}) << "turn " << turn;
    }
}

// A pair whose bodies stand still keeps its answer between steps; a pose or a shape that
// changes (on either side) asks again. The boxes' bounds overlap all along, so only the narrow
// test decides.
TEST(TriggerAnswers, StillPairsKeepThemAndAChangeOfPoseOrShapeAsksAgain) {
    PhysicsWorld w;
    BodyDesc zone = testing::StaticBox({0, 0, 0}, {1, 1, 1});
    zone.isTrigger = true;
    const BodyId z = w.AddBody(zone);
    BodyDesc near = testing::StaticBox({2.1f, 0, 0}, {1, 1, 1});
    near.kinematic = true;
    const BodyId n = w.AddBody(near);

    auto step = [&] {
        w.Step(kDt);
        return Describe(w.Events());
    };
    EXPECT_EQ(step(), "");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(step(), "") << "still apart";
    w.SetShape(n, Shape::MakeBox({1.2f, 1, 1}));
    EXPECT_EQ(step(), Ev('E', z, n)) << "a bigger box touches without moving";
    EXPECT_EQ(step(), Ev('S', z, n));
    w.MovePose(n, {{2.5f, 0, 0}, glm::quat(1, 0, 0, 0)});
    EXPECT_EQ(step(), Ev('X', z, n));
    w.MovePose(z, {{0.4f, 0, 0}, glm::quat(1, 0, 0, 0)});
    EXPECT_EQ(step(), Ev('E', z, n)) << "the trigger side moving counts as much";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(), Ev('S', z, n));
}

}  // namespace
}  // namespace engine::physics
