// Timed routines, delayed calls and events.
#include "platform/engine/Engine.h"
#include "platform/engine/Events.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Runner : Component {
    SM_COMPONENT(Runner)
    std::vector<std::string> log;
    int ticks = 0;
    Routine Inner() {
        log.push_back("inner-start");
        co_await WaitForSeconds(0.1f);
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-start");
        co_await Inner();
        log.push_back("after-inner");
        co_await NextFrame{};
        log.push_back("next-frame");
        co_await WaitForSecondsRealtime(0.05f);
        log.push_back("real");
    }
    // Ticks once when started and then once per frame, so ticks shows whether the routine is still
    // being resumed.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    // The wait comes first so that the exception is raised inside a frame and not inside
    // StartCoroutine.
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    void Tick() { ++ticks; }
};

struct Timing : ::testing::Test {
    // Members are built in this order: the object needs the engine, and the component needs the
    // object.
    Engine eng{EngineConfig{}};
    GameObject& go = eng.world().CreateObject("R");
    Runner& r = go.AddComponent<Runner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Frame(1.f / 60);
    }
};

TEST_F(Timing, NestedRoutineRunsToCompletionInOrder) {
    r.StartCoroutine(r.Outer());
    // StartCoroutine runs the body at once, through the nested routine, up to the first wait.
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer-start", "inner-start"})) << "runs to its first wait at once";
    Frames(5);
    EXPECT_EQ(r.log.size(), 2u);
    Frames(1);  // 0.1 s has passed after 6 frames
    // The outer routine goes on in the same frame in which the inner one ends, so both entries
    // appear together.
    ASSERT_EQ(r.log.back(), "after-inner");
    EXPECT_EQ(r.log[2], "inner-end");
    Frames(1);
    EXPECT_EQ(r.log.back(), "next-frame");
    // The wait of 0.05 s takes 3 frames at 1/60 s; the fourth is slack.
    Frames(4);
    EXPECT_EQ(r.log.back(), "real");
}

TEST_F(Timing, ScaledWaitsPauseRealWaitsDoNot) {
    r.StartCoroutine(r.Outer());
    eng.time().timeScale = 0.f;
    Frames(60);
    EXPECT_EQ(r.log.size(), 2u) << "scaled wait is paused";
    eng.time().timeScale = 1.f;
    // Ten frames are just enough: 6 for the scaled 0.1 s, 1 for NextFrame and 3 for the real 0.05
    // s.
    Frames(10);
    EXPECT_EQ(r.log.back(), "real");
}

TEST_F(Timing, RoutinesStopWhenObjectDeactivatedOrDestroyed) {
    r.StartCoroutine(r.Forever());
    Frames(3);
    int t = r.ticks;
    go.SetActive(false);
    Frames(3);
    EXPECT_EQ(r.ticks, t);
    go.SetActive(true);
    Frames(3);
    EXPECT_EQ(r.ticks, t) << "a stopped routine does not come back";
    // Deactivating removes the routine from the scheduler instead of pausing it, which is why
    // activating the object again does not revive it.
    EXPECT_EQ(eng.scheduler().routineCount(), 0u);

    r.StartCoroutine(r.Forever());
    eng.world().Destroy(&go);
    Frames(3);
    EXPECT_EQ(eng.scheduler().routineCount(), 0u);
}

TEST_F(Timing, StartOnInactiveObjectIsRefused) {
    go.SetActive(false);
    // A return value of 0 means that no routine was started.
    EXPECT_EQ(r.StartCoroutine(r.Forever()), 0);
    EXPECT_TRUE(eng.log().Contains("inactive"));
}

TEST_F(Timing, ExceptionInRoutineIsLoggedNotThrown) {
    r.StartCoroutine(r.Throws());
    EXPECT_NO_THROW(Frames(3));
    EXPECT_TRUE(eng.log().Contains("boom"));
}

TEST_F(Timing, DelayedCallsScheduleRepeatAndCancel) {
    r.Invoke(&Runner::Tick, 0.5f);
    EXPECT_TRUE(r.IsInvoking(&Runner::Tick));
    // 0.5 s is 30 frames, so after 29 the call is still pending, and two more leave a margin for
    // rounding.
    Frames(29);
    EXPECT_EQ(r.ticks, 0);
    Frames(2);
    EXPECT_EQ(r.ticks, 1);
    EXPECT_FALSE(r.IsInvoking(&Runner::Tick));

    // ticks already stands at 1 from the single call, so three repeats make 4.
    r.InvokeRepeating(&Runner::Tick, 0.f, 0.25f);
    Frames(31);  // about 0.5 s: calls at 0, 0.25, 0.5
    EXPECT_EQ(r.ticks, 4);
    r.CancelInvoke(&Runner::Tick);
    Frames(60);
    EXPECT_EQ(r.ticks, 4);

    // Leaves a call pending on an object that is then destroyed; the frames run past its due time
    // to show that this does no harm.
    r.Invoke(&Runner::Tick, 0.1f);
    eng.world().Destroy(&go);
    EXPECT_NO_THROW(Frames(20));
}

TEST(Events, AuthoredListenersRunFirstAndSkipDestroyedTargets) {
    Engine eng{EngineConfig{}};
    auto& a = eng.world().CreateObject("A");
    auto& b = eng.world().CreateObject("B");
    std::vector<std::string> order;
    AuthoredEvent<int> ev;
    // Added first, yet it runs last: persistent listeners go before runtime ones, each group in
    // the order of adding.
    ev.AddListener([&](int v) { order.push_back("runtime" + std::to_string(v)); });
    ev.AddPersistentListener(a.shared_from_this(), [&](int v) { order.push_back("a" + std::to_string(v)); });
    ev.AddPersistentListener(b.shared_from_this(), [&](int v) { order.push_back("b" + std::to_string(v)); });
    ev.Invoke(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "runtime1"}));
    eng.world().Destroy(&a);
    // Runs a frame after the destroy request, so that the listener bound to a is skipped in the
    // next Invoke.
    eng.Frame(1.f / 60);
    order.clear();
    ev.Invoke(2);
    EXPECT_EQ(order, (std::vector<std::string>{"b2", "runtime2"}));
    ev.RemoveAllListeners();
    order.clear();
    ev.Invoke(3);
    EXPECT_EQ(order, (std::vector<std::string>{"b3"})) << "authored listeners belong to content";
}

struct Listener {
    int hits = 0;
    void OnHit() { ++hits; }
    // Adds 100 where OnHit adds 1, so the total tells which handlers ran.
    void OnOther() { hits += 100; }
};

TEST(Events, StaticEventAddRemoveSameHandler) {
    StaticEvent<> e;
    e.Invoke();  // empty: nothing happens
    Listener l1, l2;
    e.Add(&l1, &Listener::OnHit);
    e.Add(&l2, &Listener::OnHit);
    e.Add(&l1, &Listener::OnOther);
    // Removal matches object and method together: l1 keeps OnOther and l2 keeps OnHit, giving 100
    // and 1.
    e.Remove(&l1, &Listener::OnHit);
    e.Invoke();
    EXPECT_EQ(l1.hits, 100);
    EXPECT_EQ(l2.hits, 1);
}

TEST(Events, SlotLastWriterWinsAndOneShot) {
    Slot<> s;
    int a = 0, b = 0;
    s.Set([&] { ++a; });
    s.Set([&] { ++b; });
    EXPECT_TRUE(s.Invoke());
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // InvokeOnce calls the handler and then empties the slot, so the next Invoke finds nothing and
    // returns false.
    EXPECT_TRUE(s.InvokeOnce());
    EXPECT_FALSE(s.Invoke());
    EXPECT_EQ(b, 2);
}

}  // namespace
