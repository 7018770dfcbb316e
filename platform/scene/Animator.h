#pragma once
// The animator: a small state machine per character that renderers read to pose it.
//
// States are authored by name with a duration; each belongs to a layer (0 by default) and the
// first state of a layer is where the layer starts. Transitions are authored as
// (from, to, trigger, exitTime, condition): a transition from `from` (or from any state when
// `from` is "*") fires when all of these hold:
//   - its trigger is set (no trigger: nothing to wait for); firing consumes the trigger;
//   - the state has played to exitTime (normalised; below 0: any time);
//   - the bool parameter `condition` equals conditionValue (empty: no condition).
// A transition with neither trigger, exit time nor condition never fires. Transitions are tried
// in authored order; a state change is instant (no blending).
//
// Time advances in the animator's LateUpdate by the frame's scaled time times `speed` and the
// state's own speed, so what the components' Update set this frame is taken into account.
// normalizedTime is time in the state over its duration: it keeps counting past 1 (a looping
// state is in its second round at 1.5), as does a non-looping state that has finished.
//
// Listeners per state hear when the state is entered and left (StateMachineBehaviour, or a plain
// callback for leaving). Leaving happens on a transition and on Play of another state. When the
// animator is disabled and enabled again it starts over from its first states, unless
// keepStateOnDisable is set.

#include "platform/engine/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Animator;

struct AnimatorState {
    std::string name;
    float duration = 1.f;  // seconds
    bool loop = true;
    float speed = 1.f;
    int layer = 0;
    SM_RECORD(AnimatorState, name, duration, loop, speed, layer)
};

struct AnimatorTransition {
    std::string from;  // a state name, or "*" for any state
    std::string to;
    std::string trigger;
    float exitTime = -1.f;
    std::string condition;  // a bool parameter
    bool conditionValue = true;
    SM_RECORD(AnimatorTransition, from, to, trigger, exitTime, condition, conditionValue)
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.f;
    float length = 0.f;  // duration in seconds
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Behaviour attached to a state (e.g. a "take" state telling its customer when it is done).
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
};

class Animator : public Component {
    SM_COMPONENT(Animator, states, transitions, speed, keepStateOnDisable)
  public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    float speed = 1.f;
    bool keepStateOnDisable = false;

    // ---- parameters ----
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // ---- states ----
    // Jumps to a state at a normalised time; layer -1 means the state's own layer. Playing the
    // current state only moves its time. False for an unknown state.
    bool Play(const std::string& state, int layer = -1, float normalizedTime = 0.f);
    bool PlayState(const std::string& state) { return Play(state, -1, 0.f); }
    int layerCount() const;
    std::string GetCurrentStateName(int layer = 0) const;
    float GetCurrentNormalizedTime(int layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;
    bool HasState(const std::string& state) const { return FindState(state) >= 0; }

    // ---- listeners ----
    void AddBehaviour(const std::string& state, std::shared_ptr<StateMachineBehaviour> b);
    template <class T>
    T* GetBehaviour() const {
        for (auto& [state, list] : behaviours_)
            for (auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    using ExitFn = std::function<void(Animator&, const AnimatorStateInfo&, int layer)>;
    int AddStateExitListener(const std::string& state, ExitFn fn);
    void RemoveStateExitListener(int id);

    // Advances every layer by dt seconds (LateUpdate does this with the frame's time).
    void Tick(float dt);

    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Layer {
        int state = -1;    // index into states
        float time = 0.f;  // seconds in the state
    };
    int FindState(const std::string& name) const;
    void Reset();
    void EnsureLayers();  // starts layers that have no state yet
    void Enter(int layer, int state, float time);
    void Leave(int layer);
    AnimatorStateInfo InfoOf(const Layer& l) const;
    bool Ready(const AnimatorTransition& t, const Layer& l) const;

    std::vector<Layer> layers_;
    bool started_ = false;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::vector<std::shared_ptr<StateMachineBehaviour>>, std::less<>>
        behaviours_;
    struct ExitListener {
        int id;
        std::string state;
        ExitFn fn;
    };
    std::vector<ExitListener> exitListeners_;
    int nextListener_ = 1;
};

}  // namespace engine
