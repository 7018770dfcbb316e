/*
 * Advances timed animations frame by frame and hands out weak handles to them. A factory method
 * fills a shared TweenState and Add queues it; from the next frame on, Update passes live,
 * unpaused states to Step, which uses up the delay, calls Begin, moves the clock and then either
 * applies an eased value or calls Finish. The system's two lists own the states. Callbacks may add
 * or kill tweens during a step: new ones wait in the second list, and killed ones are only flagged
 * dead until the loop ends.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// ---- easing ----

namespace ease {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float Linear(float t) {
    return t;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return 1.f - (1.f - t) * (1.f - t);
}
// Two parabolas that meet at the midpoint: at t = 0.5 the first gives 2 * 0.25 = 0.5 and the
// second 1 - 2 * 0.25 = 0.5.
float InOutQuad(float t) {
    return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
}
float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    float u = 1.f - t;
    return 1.f - u * u * u;
}
float InOutCubic(float t) {
    if (t < 0.5f) return 4.f * t * t * t;
    float u = 1.f - t;
    return 1.f - 4.f * u * u * u;
}
float InSine(float t) {
    return 1.f - std::cos(t * kPi * 0.5f);
}
float OutSine(float t) {
    return std::sin(t * kPi * 0.5f);
}
float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1.f) * 0.5f;
}
float InExpo(float t) {
    // The bare formula gives 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
    return t <= 0.f ? 0.f : std::exp2(10.f * t - 10.f);
}
float OutExpo(float t) {
    return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
}
float InOutExpo(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return t < 0.5f ? std::exp2(20.f * t - 10.f) * 0.5f
                    : (2.f - std::exp2(-20.f * t + 10.f)) * 0.5f;
}
// The two weights differ by 1, so the curve still ends at 1, while the square term wins early and
// pulls it below 0: at t = 0.5 it is about 0.338 - 0.425 = -0.088.
float InBack(float t) {
    return (kBack + 1.f) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
    float u = t - 1.f;
    return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    if (t < 0.5f) return (4.f * t * t * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) * 0.5f;
    float u = 2.f * t - 2.f;
    return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) * 0.5f;
}
float InElastic(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // The sine repeats every 0.3 of t. At t = 1 its phase is -0.75 * 2pi/3 = -pi/2, so the curve
    // arrives at 1 just as the exponential reaches full size.
    return -std::exp2(10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
}
float OutElastic(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return std::exp2(-10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
}
float InOutElastic(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // One swing takes 4.5 / 20 = 0.225 of t. At t = 0.5 the phase is -1.125 * c = -pi/2, so both
    // halves give 0.5 there.
    constexpr float c = 2.f * kPi / 4.5f;
    return t < 0.5f
               ? -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) * 0.5f
               : (std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) * 0.5f + 1.f;
}
// Four equally steep parabolas that touch 1 at t = 1/2.75, 2/2.75, 2.5/2.75 and 1. Between the
// touches they dip to 0.75, 0.9375 and 0.984375; the later branches first shift t so that 0 is the
// bottom of their arc.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
// OutBounce reversed in both time and value, so the small bounces come first.
float InBounce(float t) {
    return 1.f - OutBounce(1.f - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f
                    : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
}

}  // namespace ease

float Evaluate(Ease e, float t) {
    using F = float (*)(float);
    // Indexed by the enum's value, so the order must match Ease. The assertion checks only the
    // count; two swapped entries would still compile.
    static constexpr F kFns[] = {
        ease::Linear,    ease::InQuad,     ease::OutQuad,    ease::InOutQuad,    ease::InCubic,
        ease::OutCubic,  ease::InOutCubic, ease::InSine,     ease::OutSine,      ease::InOutSine,
        ease::InExpo,    ease::OutExpo,    ease::InOutExpo,  ease::InBack,       ease::OutBack,
        ease::InOutBack, ease::InElastic,  ease::OutElastic, ease::InOutElastic, ease::InBounce,
        ease::OutBounce, ease::InOutBounce};
    static_assert(std::size(kFns) == static_cast<size_t>(Ease::InOutBounce) + 1);
    auto i = static_cast<size_t>(e);
    // A value outside the enum falls back to linear progress.
    if (i >= std::size(kFns)) return t;
    // Pins both ends, because a curve such as InSine comes only within rounding of 1 at t = 1.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return kFns[i](t);
}

// ---- state ----

namespace detail {

struct TweenState {
    float duration = 0.f;
    float delayLeft = 0.f;
    Ease ease = Ease::OutQuad;
    bool realtime = false;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // Needed beside the weak pointer, because an empty one also reads as expired and would make an
    // unbound tween look orphaned.
    bool hasTarget = false;
    std::weak_ptr<const Object> target;

    std::function<void()> begin;       // reads start values when the delay is over
    std::function<void(float)> apply;  // sets the value for an eased progress
    std::function<void()> onStart, onUpdate, onComplete;

    int64_t createdFrame = 0;
    float t = 0.f;        // time into the current loop
    float elapsed = 0.f;  // since the delay ended
    int loopsDone = 0;
    bool started = false;
    bool paused = false;
    bool dead = false;

    bool targetGone() const { return hasTarget && target.expired(); }
    // Progress at which the last loop leaves the value. An even Yoyo count ends on a backward
    // pass: loops = 2 gives 0, loops = 3 gives 1. An endless tween completed by hand ends at 1.
    float endProgress() const {
        bool backwards = loopType == LoopType::Yoyo && loops > 0 && (loops - 1) % 2 == 1;
        return backwards ? 0.f : 1.f;
    }
    void Apply(float p) {
        // Flips the progress before easing, so a backward pass retraces the forward curve: with
        // InQuad, 0.25 becomes 0.75 and yields 0.5625.
        if (loopType == LoopType::Yoyo && loopsDone % 2 == 1) p = 1.f - p;
        if (apply) apply(Evaluate(ease, p));
    }
    // Sets the flag first, so completing the tween from onStart does not begin it again. The begin
    // hook goes before onStart because it builds apply for transform tweens.
    void Begin() {
        started = true;
        if (begin) begin();
        if (onStart) onStart();
    }
    // Marks the tween dead before the callbacks, so a Kill from inside one returns at once and
    // onComplete cannot run twice.
    void Finish() {
        dead = true;
        if (apply) apply(Evaluate(ease, endProgress()));
        if (onUpdate) onUpdate();
        if (onComplete) onComplete();
    }
};

}  // namespace detail

namespace {
// Slack in seconds for summed frame times that round just short: at t = 0.999995 a one-second loop
// already counts as over.
constexpr float kEpsilon = 1e-5f;

void Step(detail::TweenState& s, float dt) {
    if (!s.started) {
        if (s.delayLeft > dt + kEpsilon) {
            s.delayLeft -= dt;
            return;
        }
        // The part of the frame beyond the delay is played: with 0.1 s left and dt = 0.25, the
        // tween itself gets 0.15. The max covers a delay that the slack ended early.
        dt = std::max(0.f, dt - s.delayLeft);
        s.delayLeft = 0.f;
        s.Begin();
        // Callbacks run by Begin may have killed the tween or destroyed its target.
        if (s.dead || s.targetGone()) return;
    }
    s.t += dt;
    s.elapsed += dt;
    // Keeps zero out of the division below and ends delayed calls, whose duration is 0.
    if (s.duration <= 0.f) {
        s.Finish();
        return;
    }
    // One long frame may cover several loops. With duration 1, three loops and t = 2.25, two
    // passes leave t = 0.25 and loopsDone = 2, and 0.25 is applied. A negative loop count never
    // meets the finish test.
    while (s.t + kEpsilon >= s.duration) {
        if (s.loops >= 0 && s.loopsDone + 1 >= s.loops) {
            s.Finish();
            return;
        }
        s.t = std::max(0.f, s.t - s.duration);
        ++s.loopsDone;
    }
    s.Apply(s.t / s.duration);
    if (s.onUpdate) s.onUpdate();
}

}  // namespace

// ---- handle ----

#define SM_TWEEN_STATE_OR_RETURN \
    auto s = s_.lock();          \
    if (!s || s->dead) return *this

// The macro locks the state and returns early when it is gone or dead, so a chain of setters on an
// empty handle does nothing.
Tween& Tween::SetEase(Ease e) {
    SM_TWEEN_STATE_OR_RETURN;
    s->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    SM_TWEEN_STATE_OR_RETURN;
    // Ignored once the delay is over; a negative delay counts as none.
    if (!s->started) s->delayLeft = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetRealtime(bool realtime) {
    SM_TWEEN_STATE_OR_RETURN;
    s->realtime = realtime;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    SM_TWEEN_STATE_OR_RETURN;
    s->loops = loops == 0 ? 1 : loops;
    s->loopType = type;
    return *this;
}
// An object not owned by a shared pointer yields an empty weak pointer here, so the tween counts
// as orphaned and is dropped. The cast only removes const to match SetTargetWeak.
Tween& Tween::SetTarget(const Object& target) {
    return SetTargetWeak(
        std::weak_ptr<Object>(std::const_pointer_cast<Object>(target.weak_from_this().lock())));
}
Tween& Tween::SetTargetWeak(std::weak_ptr<Object> target) {
    SM_TWEEN_STATE_OR_RETURN;
    s->hasTarget = true;
    s->target = std::move(target);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    SM_TWEEN_STATE_OR_RETURN;
    s->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    SM_TWEEN_STATE_OR_RETURN;
    s->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    SM_TWEEN_STATE_OR_RETURN;
    s->onComplete = std::move(fn);
    return *this;
}

#undef SM_TWEEN_STATE_OR_RETURN

void Tween::Kill(bool complete) {
    auto s = s_.lock();
    if (!s || s->dead) return;
    if (!complete || s->targetGone()) {
        s->dead = true;
        return;
    }
    // A tween still in its delay has not read its start value or built its setter, so it begins
    // first. onStart may kill it, hence the second check.
    if (!s->started) s->Begin();
    if (!s->dead) s->Finish();
}
// Holds the delay as well as the motion, since Update skips a paused tween before Step. Kill still
// works on it.
void Tween::Pause() {
    if (auto s = s_.lock()) s->paused = true;
}
void Tween::Play() {
    if (auto s = s_.lock()) s->paused = false;
}
// Stays true while a tween is paused or waiting out its delay.
bool Tween::active() const {
    auto s = s_.lock();
    return s && !s->dead && !s->targetGone();
}
bool Tween::paused() const {
    auto s = s_.lock();
    return s && s->paused;
}
float Tween::elapsed() const {
    auto s = s_.lock();
    return s ? s->elapsed : 0.f;
}
float Tween::duration() const {
    auto s = s_.lock();
    return s ? s->duration : 0.f;
}

// ---- system ----

TweenSystem::TweenSystem(Engine& engine) : engine_(&engine) {}
TweenSystem::~TweenSystem() = default;

// Takes ownership and stamps the creation frame. During Update new tweens go to added_, because
// growing tweens_ would change the list being looped over.
Tween TweenSystem::Add(std::shared_ptr<detail::TweenState> s) {
    s->createdFrame = engine_->time().frameCount;
    Tween handle{std::weak_ptr<detail::TweenState>(s)};
    (stepping_ ? added_ : tweens_).push_back(std::move(s));
    return handle;
}

// Builds an unbound tween. The eased factor can leave 0..1 with Back and Elastic, so the setter
// may see values beyond `to`: 0 to 10 with OutBack gives about 10.88 at half time.
template <class V>
static std::shared_ptr<detail::TweenState> ValueState(V from, V to, float duration,
                                                      std::function<void(V)> setter) {
    auto s = std::make_shared<detail::TweenState>();
    s->duration = duration;
    s->apply = [from, to, setter = std::move(setter)](float e) {
        if (setter) setter(from + (to - from) * e);
    };
    return s;
}

Tween TweenSystem::To(float from, float to, float duration, std::function<void(float)> setter) {
    return Add(ValueState(from, to, duration, std::move(setter)));
}
Tween TweenSystem::To(glm::vec2 from, glm::vec2 to, float duration,
                      std::function<void(glm::vec2)> setter) {
    return Add(ValueState(from, to, duration, std::move(setter)));
}
Tween TweenSystem::To(glm::vec3 from, glm::vec3 to, float duration,
                      std::function<void(glm::vec3)> setter) {
    return Add(ValueState(from, to, duration, std::move(setter)));
}
Tween TweenSystem::To(glm::vec4 from, glm::vec4 to, float duration,
                      std::function<void(glm::vec4)> setter) {
    return Add(ValueState(from, to, duration, std::move(setter)));
}

// Common path of the transform tweens: `begin` reads the start value and returns the setter, which
// becomes apply when the delay ends. A null target gives an empty handle.
Tween TweenSystem::TransformTween(Handle<GameObject> target, float duration,
                                  std::function<std::function<void(float)>(GameObject&)> begin) {
    if (!target) return {};
    auto s = std::make_shared<detail::TweenState>();
    s->duration = duration;
    s->hasTarget = true;
    s->target = std::weak_ptr<GameObject>(target.weak());
    // A raw pointer, because a shared one held by the state's own function would form a cycle and
    // keep the state from being freed.
    detail::TweenState* raw = s.get();
    s->begin = [raw, target, begin = std::move(begin)] {
        // Stepped only while the target lives (checked before every step).
        if (GameObject* go = target.get()) raw->apply = begin(*go);
    };
    return Add(std::move(s));
}

// The setter keeps a reference to the object, so it relies on the target checks in Update and
// Tween::Kill.
Tween TweenSystem::Scale(Handle<GameObject> target, glm::vec3 to, float duration) {
    return TransformTween(target, duration, [to](GameObject& go) {
        glm::vec3 from = go.transform().localScale;
        return [&go, from, to](float e) { go.transform().setLocalScale(from + (to - from) * e); };
    });
}
Tween TweenSystem::Scale(Handle<GameObject> target, float to, float duration) {
    return Scale(std::move(target), glm::vec3(to), duration);
}

Tween TweenSystem::Move(Handle<GameObject> target, glm::vec3 to, float duration) {
    return TransformTween(target, duration, [to](GameObject& go) {
        glm::vec3 from = go.transform().position();
        return [&go, from, to](float e) { go.transform().setPosition(from + (to - from) * e); };
    });
}
Tween TweenSystem::LocalMove(Handle<GameObject> target, glm::vec3 to, float duration) {
    return TransformTween(target, duration, [to](GameObject& go) {
        glm::vec3 from = go.transform().localPosition;
        return
            [&go, from, to](float e) { go.transform().setLocalPosition(from + (to - from) * e); };
    });
}

namespace {

std::function<void(float)> RotationStep(GameObject& go, glm::vec3 to, RotateMode mode, bool local) {
    Transform& tr = go.transform();
    auto set = [&tr, local](const glm::quat& q) {
        if (local)
            tr.setLocalRotation(q);
        else
            tr.setRotation(q);
    };
    // Blends orientations, so whole turns vanish: from rest, a target of 360 degrees moves
    // nothing. slerp takes the shorter arc, and normalizing removes rounding drift.
    if (mode == RotateMode::Shortest) {
        glm::quat from = local ? tr.localRotation : tr.rotation();
        glm::quat target = QuatFromEuler(to);
        return [set, from, target](float e) { set(glm::normalize(glm::slerp(from, target, e))); };
    }
    // Blending the angles as plain numbers keeps whole turns: 0 to 360 is at 180 halfway. Additive
    // adds per axis, so 90 plus 45 ends at 135.
    glm::vec3 from = local ? tr.localEulerAngles() : tr.eulerAngles();
    glm::vec3 end = mode == RotateMode::Additive ? from + to : to;
    return [set, from, end](float e) { set(QuatFromEuler(from + (end - from) * e)); };
}

}  // namespace

Tween TweenSystem::Rotate(Handle<GameObject> target, glm::vec3 euler, float duration,
                          RotateMode mode) {
    return TransformTween(target, duration, [euler, mode](GameObject& go) {
        return RotationStep(go, euler, mode, false);
    });
}
Tween TweenSystem::LocalRotate(Handle<GameObject> target, glm::vec3 euler, float duration,
                               RotateMode mode) {
    return TransformTween(target, duration, [euler, mode](GameObject& go) {
        return RotationStep(go, euler, mode, true);
    });
}

// The wait is the tween's delay, and its duration stays 0, so the step that uses up the delay also
// calls Finish and with it `fn`. SetDelay on the result replaces the wait.
Tween TweenSystem::DelayedCall(float seconds, std::function<void()> fn, bool realtime) {
    auto s = std::make_shared<detail::TweenState>();
    s->delayLeft = std::max(0.f, seconds);
    s->realtime = realtime;
    s->ease = Ease::Linear;
    s->onComplete = std::move(fn);
    return Add(std::move(s));
}

int TweenSystem::Kill(const Object* target, bool complete) {
    // A target that is gone locks to null, so a null argument would match those tweens.
    if (!target) return 0;
    int n = 0;
    // Walks a copy of each list, because completion callbacks may add tweens and so invalidate
    // iterators into the original.
    for (auto* list : {&tweens_, &added_})
        for (auto s : std::vector<std::shared_ptr<detail::TweenState>>(*list)) {
            if (s->dead || !s->hasTarget || s->target.lock().get() != target) continue;
            Tween(std::weak_ptr<detail::TweenState>(s)).Kill(complete);
            ++n;
        }
    return n;
}

// Takes unbound tweens too; with `complete`, pending delayed calls run their functions at once.
void TweenSystem::KillAll(bool complete) {
    for (auto* list : {&tweens_, &added_})
        for (auto s : std::vector<std::shared_ptr<detail::TweenState>>(*list))
            Tween(std::weak_ptr<detail::TweenState>(s)).Kill(complete);
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& s : *list) n += !s->dead && !s->targetGone();
    return n;
}

int TweenSystem::CountOf(const Object* target) const {
    int n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& s : *list) n += !s->dead && s->hasTarget && s->target.lock().get() == target;
    return n;
}

void TweenSystem::Update() {
    const Time& time = engine_->time();
    stepping_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The copy keeps the state alive while its callbacks run.
        std::shared_ptr<detail::TweenState> s = tweens_[i];
        if (s->dead) continue;
        // Tested before the pause, so a paused tween is dropped too when its target goes.
        if (s->targetGone()) {
            s->dead = true;
            continue;
        }
        // The creation frame's delta time lies before the tween was made; counting it would end
        // the tween early.
        if (s->paused || s->createdFrame == time.frameCount) continue;
        Step(*s, s->realtime ? time.unscaledDeltaTime : time.deltaTime);
    }
    stepping_ = false;
    // Also removes tweens whose target went away after their turn in the loop.
    std::erase_if(tweens_, [](const auto& s) { return s->dead || s->targetGone(); });
    for (auto& s : added_) tweens_.push_back(std::move(s));
    added_.clear();
}

}  // namespace engine
