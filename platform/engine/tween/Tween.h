#pragma once
// Tweens: values, positions, scales and rotations that glide to a target over time, with
// easing, delays, loops, completion callbacks and delayed calls.
//
//     auto* tweens = TweenSystem::Of(engine);
//     tweens->Scale(go, glm::vec3(1.2f), 0.3f).SetEase(Ease::OutBounce).OnComplete([&] { ... });
//     tweens->To(0.f, 1.f, 2.f, [&](float t) { ... }).SetTarget(go).SetEase(Ease::Linear);
//     tweens->DelayedCall(1.5f, [&] { ... }, /*realtime=*/true);
//
// A tween starts counting on the frame after it is made, so one of d seconds made at time t
// finishes on the first frame at or after t + d, with its final value set exactly and then
// OnComplete called once. Tweens follow scaled game time unless made real-time. A tween bound to
// a target (the object it moves, or SetTarget) is dropped silently, without callbacks, once the
// target is gone.

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};
SM_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine,
        InOutSine, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, InElastic, OutElastic,
        InOutElastic, InBounce, OutBounce, InOutBounce)

// Easing curves: t in 0..1 -> eased progress, 0 at 0 and 1 at 1 (Back and Elastic overshoot).
namespace ease {
float Linear(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);
}  // namespace ease

float Evaluate(Ease e, float t);

enum class LoopType { Restart, Yoyo };
SM_ENUM(LoopType, Restart, Yoyo)

// How a rotation tween turns: Shortest takes the short way to the target orientation;
// FullTurns interpolates the Euler angles as numbers, so (0, 360, 0) from rest turns once
// around; Additive turns by the given angles from the current orientation.
enum class RotateMode { Shortest, FullTurns, Additive };
SM_ENUM(RotateMode, Shortest, FullTurns, Additive)

class TweenSystem;
namespace detail {
struct TweenState;
}

// A small handle to a running tween; calls on a finished tween do nothing.
class Tween {
  public:
    Tween() = default;

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    // Real time (unaffected by the game's time scale) or scaled game time (the default).
    Tween& SetRealtime(bool realtime = true);
    // loops < 0: forever. Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Binds the tween's life to an object or component.
    Tween& SetTarget(const Object& target);
    template <class T>
    Tween& SetTarget(const Handle<T>& target) {
        return SetTargetWeak(std::weak_ptr<Object>(target.weak()));
    }
    Tween& OnStart(std::function<void()> fn);     // when the delay is over
    Tween& OnUpdate(std::function<void()> fn);    // after every step
    Tween& OnComplete(std::function<void()> fn);  // once, after the final value is set

    // Stops the tween; with `complete` it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool active() const;
    bool paused() const;
    float elapsed() const;  // seconds played since the delay ended, loops included
    float duration() const;

  private:
    friend class TweenSystem;
    Tween& SetTargetWeak(std::weak_ptr<Object> target);
    explicit Tween(std::weak_ptr<detail::TweenState> s) : s_(std::move(s)) {}
    std::weak_ptr<detail::TweenState> s_;
};

class TweenSystem : public Service {
  public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem* Of(Engine& e) { return e.GetService<TweenSystem>(); }

    // Value tweens: the setter gets the eased value at every step (from `from` to `to`).
    Tween To(float from, float to, float duration, std::function<void(float)> setter);
    Tween To(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter);
    Tween To(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter);
    Tween To(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter);

    // Transform tweens on `target`. The start value is read when the tween starts (after its
    // delay), so chained tweens pick up where the previous one left off.
    Tween Scale(Handle<GameObject> target, glm::vec3 to, float duration);  // local scale
    Tween Scale(Handle<GameObject> target, float to, float duration);
    Tween Move(Handle<GameObject> target, glm::vec3 to, float duration);  // world position
    Tween LocalMove(Handle<GameObject> target, glm::vec3 to, float duration);
    Tween Rotate(Handle<GameObject> target, glm::vec3 eulerDegrees, float duration,
                 RotateMode mode = RotateMode::Shortest);  // world orientation
    Tween LocalRotate(Handle<GameObject> target, glm::vec3 eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Shortest);

    // Calls `fn` once after `seconds` (scaled game time unless `realtime`).
    Tween DelayedCall(float seconds, std::function<void()> fn, bool realtime = false);

    // Stops every tween bound to `target`; returns how many.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    int activeCount() const;
    int CountOf(const Object* target) const;

    void Update() override;

  private:
    Tween Add(std::shared_ptr<detail::TweenState> s);
    Tween TransformTween(Handle<GameObject> target, float duration,
                         std::function<std::function<void(float)>(GameObject&)> begin);

    Engine* engine_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    std::vector<std::shared_ptr<detail::TweenState>> added_;  // made while stepping
    bool stepping_ = false;
};

}  // namespace engine
