// The animator state machine.

#include "platform/scene/Animator.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps one current state per layer and moves it along the authored transitions as time passes.
// LateUpdate hands the frame time to Tick, which advances each running layer, takes the first
// transition that Ready accepts and swaps states through Leave and then Enter; Play uses the same
// pair. Parameters and triggers are shared by all layers, while each layer holds only a state
// index and a time. Listeners run synchronously inside these calls, and EnsureLayers has to size
// the layer list before it is indexed.
constexpr int kMaxHopsPerTick = 8;  // transitions one layer may take in one tick
constexpr float kMinDuration = 1e-4f;
}  // namespace

// ---- parameters ----
void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
}
void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void Animator::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
}
float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}
void Animator::SetInteger(const std::string& name, int value) {
    ints_[name] = value;
}
int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

// ---- states ----
int Animator::FindState(const std::string& name) const {
    // The search spans all layers and the first match wins, so a second state with the same name
    // can't be reached by name.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::layerCount() const {
    int n = 0;
    // Highest layer number plus one, so gaps count: states on layers 0 and 2 give 3. No states
    // give 0.
    for (const auto& s : states) n = std::max(n, s.layer + 1);
    return n;
}

AnimatorStateInfo Animator::InfoOf(const Layer& l) const {
    AnimatorStateInfo info;
    // An index outside states gives an empty info instead of a bad read.
    if (l.state < 0 || static_cast<size_t>(l.state) >= states.size()) return info;
    const AnimatorState& s = states[static_cast<size_t>(l.state)];
    info.name = s.name;
    info.length = s.duration;
    info.loop = s.loop;
    // The floor avoids dividing by zero when a state has no duration.
    info.normalizedTime = l.time / std::max(s.duration, kMinDuration);
    return info;
}

void Animator::Reset() {
    layers_.clear();
    triggers_.clear();
    bools_.clear();
    floats_.clear();
    ints_.clear();
    // Starting the layers again calls OnStateEnter for each first state, but no exit is reported
    // for the states dropped above. Behaviours and exit listeners survive a reset.
    EnsureLayers();
}

void Animator::EnsureLayers() {
    const int n = layerCount();
    if (static_cast<int>(layers_.size()) < n) layers_.resize(static_cast<size_t>(n));
    for (int L = 0; L < static_cast<int>(layers_.size()); ++L) {
        // Running layers are left alone, which makes repeated calls harmless. A layer without any
        // state of its own stays at -1 and Tick skips it.
        if (layers_[static_cast<size_t>(L)].state >= 0) continue;
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].layer == L) {
                Enter(L, static_cast<int>(i), 0.f);
                break;
            }
    }
}

void Animator::Enter(int layer, int state, float time) {
    // The layer is updated before the behaviours run, so one that queries the animator already
    // sees the new state.
    layers_[static_cast<size_t>(layer)] = {state, time};
    const AnimatorStateInfo info = InfoOf(layers_[static_cast<size_t>(layer)]);
    auto it = behaviours_.find(info.name);
    if (it == behaviours_.end()) return;
    const auto list = it->second;  // a behaviour may add others
    for (auto& b : list) b->OnStateEnter(*this, info, layer);
}

void Animator::Leave(int layer) {
    // The layer still points at the old state here, so exit callbacks receive its name and final
    // time. Enter must come afterwards.
    const AnimatorStateInfo info = InfoOf(layers_[static_cast<size_t>(layer)]);
    if (auto it = behaviours_.find(info.name); it != behaviours_.end()) {
        const auto list = it->second;
        for (auto& b : list) b->OnStateExit(*this, info, layer);
    }
    // Iterating over a copy lets a listener remove itself or add others while being called.
    const auto listeners = exitListeners_;
    for (auto& l : listeners)
        if (l.state == info.name) l.fn(*this, info, layer);
}

bool Animator::Play(const std::string& state, int layer, float normalizedTime) {
    const int idx = FindState(state);
    if (idx < 0) {
        engine().log().Info("Animator on '{}': no state named \"{}\"", gameObject().name(), state);
        return false;
    }
    EnsureLayers();
    const int L = layer < 0 ? states[static_cast<size_t>(idx)].layer : layer;
    if (static_cast<int>(layers_.size()) <= L) layers_.resize(static_cast<size_t>(L) + 1);
    // Turns normalised time into seconds, the inverse of InfoOf: 0.5 in a 2 s state starts at 1 s.
    // Negative input starts at 0.
    const float time = std::max(normalizedTime, 0.f) *
                       std::max(states[static_cast<size_t>(idx)].duration, kMinDuration);
    Layer& cur = layers_[static_cast<size_t>(L)];
    // Only the time moves, so neither exit nor enter callbacks fire.
    if (cur.state == idx) {
        cur.time = time;
        return true;
    }
    if (cur.state >= 0) Leave(L);
    Enter(L, idx, time);
    return true;
}

std::string Animator::GetCurrentStateName(int layer) const {
    return GetCurrentAnimatorStateInfo(layer).name;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    return GetCurrentAnimatorStateInfo(layer).normalizedTime;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer >= 0 && static_cast<size_t>(layer) < layers_.size() &&
        layers_[static_cast<size_t>(layer)].state >= 0)
        return InfoOf(layers_[static_cast<size_t>(layer)]);
    // Not started yet: the layer's first state, at its start.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].layer == layer) return InfoOf(Layer{static_cast<int>(i), 0.f});
    return {};
}

bool Animator::IsInState(const std::string& state, int layer) const {
    return GetCurrentStateName(layer) == state;
}

// ---- listeners ----
void Animator::AddBehaviour(const std::string& state, std::shared_ptr<StateMachineBehaviour> b) {
    if (b) behaviours_[state].push_back(std::move(b));
}

int Animator::AddStateExitListener(const std::string& state, ExitFn fn) {
    exitListeners_.push_back({nextListener_, state, std::move(fn)});
    return nextListener_++;
}

void Animator::RemoveStateExitListener(int id) {
    std::erase_if(exitListeners_, [id](const ExitListener& l) { return l.id == id; });
}

// ---- time ----
bool Animator::Ready(const AnimatorTransition& t, const Layer& l) const {
    // Records whether at least one gate was present, so a transition with none is refused at the
    // end.
    bool gated = false;
    if (!t.trigger.empty()) {
        if (!triggers_.count(t.trigger)) return false;
        gated = true;
    }
    if (t.exitTime >= 0.f) {
        // With exitTime 0.9 a 2 s state passes from 1.8 s on. An exitTime of 0 passes at once yet
        // still counts as a gate.
        if (InfoOf(l).normalizedTime < t.exitTime) return false;
        gated = true;
    }
    if (!t.condition.empty()) {
        if (GetBool(t.condition) != t.conditionValue) return false;
        gated = true;
    }
    return gated;
}

void Animator::Tick(float dt) {
    EnsureLayers();
    for (size_t L = 0; L < layers_.size(); ++L) {
        if (layers_[L].state < 0) continue;
        const int layer = static_cast<int>(L);
        layers_[L].time += dt * speed * states[static_cast<size_t>(layers_[L].state)].speed;
        // The cap ends cycles such as two states whose condition-only transitions both hold, which
        // would otherwise bounce forever within one tick.
        for (int hop = 0; hop < kMaxHopsPerTick; ++hop) {
            const Layer& cur = layers_[L];
            const std::string& here = states[static_cast<size_t>(cur.state)].name;
            int target = -1;
            std::string consume;
            for (const AnimatorTransition& t : transitions) {
                if (t.from != "*" && t.from != here) continue;
                const int to = FindState(t.to);
                if (to < 0 || !Ready(t, cur)) continue;
                // From any state into the state already playing needs a trigger.
                if (t.from == "*" && to == cur.state && t.trigger.empty()) continue;
                target = to;
                consume = t.trigger;
                break;
            }
            if (target < 0) break;
            // Consumed before the callbacks run, so a trigger they set again survives for the next
            // hop. As triggers are shared, later layers no longer see this one in the same tick.
            if (!consume.empty()) triggers_.erase(consume);
            Leave(layer);
            // Time past the exit point is not carried over: leaving a 1 s state at 1.02 s still
            // starts the target at 0.
            Enter(layer, target, 0.f);
        }
        if (layers_[L].state < 0) continue;
        // Read after the hops, so the update goes to the state the layer ended in, even if it was
        // entered during this tick.
        const AnimatorStateInfo info = InfoOf(layers_[L]);
        if (auto it = behaviours_.find(info.name); it != behaviours_.end()) {
            const auto list = it->second;
            for (auto& b : list) b->OnStateUpdate(*this, info, layer);
        }
    }
}

void Animator::OnEnable() {
    // The first enable resets in either case; keepStateOnDisable matters only from the second one
    // on.
    if (!started_ || !keepStateOnDisable) Reset();
    started_ = true;
}

void Animator::LateUpdate() {
    Tick(engine().time().deltaTime);
}

}  // namespace engine
