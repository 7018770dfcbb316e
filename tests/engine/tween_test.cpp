// Tweens: easing curves, timing, callbacks, targets and time scale.
#include "platform/engine/Engine.h"
#include "platform/engine/tween/Tween.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Easing, EndpointsAndKnownPoints) {
    // Goes through the enum's entries, so an added curve is tested without a change here. Curves
    // that overshoot on the way must still start at 0 and end at 1.
    for (auto& e : sm_enum_entries(static_cast<Ease*>(nullptr))) {
        auto ease = static_cast<Ease>(e.value);
        EXPECT_FLOAT_EQ(Evaluate(ease, 0.f), 0.f) << e.name;
        EXPECT_FLOAT_EQ(Evaluate(ease, 1.f), 1.f) << e.name;
        EXPECT_FLOAT_EQ(Evaluate(ease, -0.5f), 0.f) << e.name << " clamps below 0";
        EXPECT_FLOAT_EQ(Evaluate(ease, 1.5f), 1.f) << e.name << " clamps above 1";
    }
    // The In and Out forms mirror each other, In(t) = 1 - Out(1 - t). OutBounce gives 0.765625 at
    // 0.5, so InBounce gives 0.234375 there; OutBounce at 0.25 likewise fixes InBounce at 0.75.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBounce, 0.75f, 0.52734375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EnumName(c.ease) << " at " << c.t;
    // The named functions are the same curves.
    EXPECT_FLOAT_EQ(ease::OutBounce(0.5f), Evaluate(Ease::OutBounce, 0.5f));
}

struct TweenFixture : ::testing::Test {
    Engine eng{EngineConfig{}};
    // Declared after eng because the service is added to that engine; eng.Frame then drives the
    // tweens.
    TweenSystem& tweens = eng.AddService<TweenSystem>(eng);
    // The default step of 0.25 s is exact in binary, which is what lets the tests compare stepped
    // values with ==.
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) eng.Frame(dt);
    }
};

TEST_F(TweenFixture, ValueTweenStepsEndsExactlyAndCompletesOnce) {
    std::vector<float> seen;
    int completed = 0;
    auto t = tweens.To(10.f, 20.f, 1.f, [&](float v) { seen.push_back(v); })
                 .SetEase(Ease::Linear)
                 .OnComplete([&] { ++completed; });
    EXPECT_TRUE(t.active());
    // A tween of 1 s needs 4 frames. The two extra ones show that the setter and the completion
    // callback are not called again.
    Frames(6);
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 15.f, 17.5f, 20.f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.active());
    t.Kill(true);  // finished: nothing happens
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenFixture, DelayThenStartValueIsReadWhenTheTweenStarts) {
    auto& go = eng.world().CreateObject("Box");
    int completed = 0;
    // Chained like a take-off pulse: up with out-bounce, back with in-bounce once that ends.
    tweens.Scale(go, glm::vec3(2.f), 0.5f).SetEase(Ease::OutBounce).SetDelay(0.5f).OnComplete([&] {
        tweens.Scale(go, 1.f, 0.5f).SetEase(Ease::InBounce).OnComplete([&] { ++completed; });
    });
    // Had the start value been read when the tween was made, it would be 1 and not 1.5.
    go.transform().setLocalScale(glm::vec3(1.5f));  // changed before the delay is over
    Frames(2);
    EXPECT_EQ(go.transform().localScale, glm::vec3(1.5f)) << "untouched during the delay";
    Frames(1);
    // The delay used up two frames, so this one is half-way through 0.5 s: 1.5 + 0.5 * 0.765625 =
    // 1.8828125.
    EXPECT_NEAR(go.transform().localScale.x, 1.5f + 0.5f * ease::OutBounce(0.5f), 1e-5f);
    Frames(1);
    EXPECT_EQ(go.transform().localScale, glm::vec3(2.f));
    // The chained tween needs two frames from here; the third shows that its end value stays.
    Frames(3);
    EXPECT_EQ(go.transform().localScale, glm::vec3(1.f));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, TweenDiesSilentlyWithItsTarget) {
    auto& go = eng.world().CreateObject("Goods");
    auto& other = eng.world().CreateObject("Other");
    int calls = 0;
    // The target is tied in three ways: by Move itself, by SetTarget with an object and by
    // SetTarget with a handle. CountOf has to see all three.
    tweens.Move(go, {10, 0, 0}, 1.f).OnComplete([&] { ++calls; });
    tweens.To(0.f, 1.f, 1.f, [&](float) { ++calls; }).SetTarget(go);
    tweens.DelayedCall(0.5f, [&] { ++calls; }).SetTarget(Handle<GameObject>(&go));
    auto survivor = tweens.Rotate(other, {0, 90, 0}, 1.f);
    EXPECT_EQ(tweens.CountOf(&go), 3);
    eng.world().Destroy(&go);
    Frames(8);
    // Destroy takes effect during the first frame, after the tweens have stepped. The setter of To
    // therefore runs once, at 0.25 s, while the delayed call due at 0.5 s and both completions are
    // dropped.
    EXPECT_EQ(calls, 1) << "only the value step of the frame the object was destroyed in";
    EXPECT_EQ(tweens.CountOf(&go), 0);
    EXPECT_FALSE(survivor.active());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenFixture, KillByTargetAndKillWithCompletion) {
    auto& go = eng.world().CreateObject("Card");
    int completed = 0;
    tweens.Scale(go, 3.f, 1.f).OnComplete([&] { ++completed; });
    tweens.LocalMove(go, {0, 5, 0}, 1.f).OnComplete([&] { ++completed; });
    // A null setter is accepted; the tween then serves just for its callback. Adding 10 keeps its
    // completion apart from those of the killed tweens.
    auto other = tweens.To(0.f, 1.f, 1.f, nullptr).OnComplete([&] { completed += 10; });
    Frames(1);
    // Returns how many tweens were killed. Without the completion flag their callbacks stay silent
    // and the values remain where they were.
    EXPECT_EQ(tweens.Kill(&go), 2);
    Frames(8);
    EXPECT_EQ(completed, 10);
    EXPECT_NE(go.transform().localScale, glm::vec3(3.f));

    completed = 0;
    auto t = tweens.Scale(go, 3.f, 1.f).SetDelay(5.f).OnComplete([&] { ++completed; });
    // Works even though the delay of 5 s has not passed: the end value is set and the callback
    // runs at once, with no frame in between.
    t.Kill(true);
    EXPECT_EQ(go.transform().localScale, glm::vec3(3.f)) << "complete jumps to the end";
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, TimeScaleZeroPausesScaledTweensOnly) {
    float scaled = 0.f, real = 0.f;
    int scaledCalls = 0, realCalls = 0;
    tweens.To(0.f, 1.f, 1.f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetRealtime makes a tween ignore timeScale; for DelayedCall the last argument, true, does
    // the same.
    tweens.To(0.f, 1.f, 1.f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealtime();
    tweens.DelayedCall(0.5f, [&] { ++scaledCalls; });
    tweens.DelayedCall(
        0.5f, [&] { ++realCalls; }, true);
    eng.time().timeScale = 0.f;
    Frames(4);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(real, 1.f);
    EXPECT_EQ(realCalls, 1);
    eng.time().timeScale = 2.f;
    // A frame of 0.25 s at scale 2 counts as 0.5 s, so the scaled tween is half-way and the scaled
    // call falls due. Nothing was carried over from the paused frames.
    Frames(1);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenFixture, RotationModes) {
    auto& go = eng.world().CreateObject("Spinner");
    // Full turns: one whole revolution about y, facing backwards half-way.
    tweens.Rotate(go, {0, 360, 0}, 1.f, RotateMode::FullTurns).SetEase(Ease::Linear);
    // Half of 360 degrees turns forward from +z to -z. Along the shortest path, 360 degrees would
    // be no turn at all.
    Frames(2);
    glm::vec3 f = go.transform().forward();
    EXPECT_NEAR(f.z, -1.f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(go.transform().forward().z, 1.f, 1e-4f);

    // Shortest: 270 degrees is reached by turning -90.
    tweens.Rotate(go, {0, 270, 0}, 1.f).SetEase(Ease::Linear);
    Frames(2);
    // Half of -90 degrees is -45, which reads as 315. A turn the long way round would show 135
    // here.
    EXPECT_NEAR(go.transform().eulerAngles().y, 315.f, 1e-2f);
    Frames(2);
    EXPECT_NEAR(go.transform().eulerAngles().y, 270.f, 1e-2f);
}

TEST_F(TweenFixture, StartsCountingOnTheFrameAfterItIsMade) {
    std::vector<float> seen;
    eng.Frame(0.25f);
    tweens.To(0.f, 1.f, 0.5f, [&](float v) { seen.push_back(v); })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    Frames(4);
    // The first value is 0.5, not 0, because the first frame after creation already counts in
    // full. Yoyo then plays the second loop backwards, from 1 to 0.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.f, 0.5f, 0.f}));
    // Paused tweens hold still.
    seen.clear();
    auto t = tweens.To(0.f, 1.f, 1.f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Frames(1);
    // The three paused frames call no setter and add no time, so the next value after 0.25 is 0.5.
    t.Pause();
    Frames(3);
    t.Play();
    Frames(1);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f}));
}

}  // namespace
