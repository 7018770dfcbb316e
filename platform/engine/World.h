#pragma once
// The world: open scenes, their object trees, the component lifecycle and scene loading.

#include "platform/engine/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct Scene {
    int buildIndex = -1;
    std::string name;
    bool kept = false;  // the scene of objects kept across loads
    std::vector<std::shared_ptr<GameObject>> roots;
};

// Handle returned by an asynchronous scene load; `isDone` turns true on the frame the new
// scene is in place.
struct AsyncOperation {
    int buildIndex = -1;
    bool isDone = false;
    float progress = 0.f;
};

class World {
public:
    using SceneBuilder = std::function<void(World&)>;
    using TemplateFn = std::function<void(GameObject& root)>;

    explicit World(Engine& e);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return *engine_; }
    // What each component type converts to (see TypeCasts).
    const TypeCasts& typeCasts() const { return casts_; }

    // ---- objects ----
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Places a copy of the object template at `path` (null when no template has that path).
    GameObject* Instantiate(std::string_view path, const glm::vec3& pos = {},
                            const glm::quat& rot = {1, 0, 0, 0}, GameObject* parent = nullptr);
    GameObject* Instantiate(const TemplateFn& fn, std::string name, const glm::vec3& pos = {},
                            const glm::quat& rot = {1, 0, 0, 0}, GameObject* parent = nullptr);
    // Destroys at the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(GameObject* go, float delay = 0.f);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject* go);

    // Runs `build` as one construction: components added inside it wake (Awake, OnEnable) only
    // when it ends, after every field set by the builder is in place.
    void Construct(const std::function<void()>& build);

    // ---- finding ----
    // First active object with that name, in hierarchy order.
    GameObject* Find(std::string_view name) const;
    // Exact path of names from a root ("/A/B/C"), inactive objects included.
    GameObject* FindPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Visits objects in hierarchy order: scenes in load order, the kept scene last.
    void ForEach(const std::function<void(GameObject&)>& fn, bool includeInactive) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachUntil([&](GameObject& g) { return (found = g.GetComponent<T>()) != nullptr; },
                     includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEach(
            [&](GameObject& g) {
                for (auto* c : g.GetComponents<T>())
                    if (includeInactive || c->isActiveAndEnabled()) out.push_back(c);
            },
            includeInactive);
        return out;
    }
    std::shared_ptr<GameObject> SharedOf(GameObject* go) const;
    // Every enabled component that is a T, without walking the objects; in no set order.
    template <class T>
    std::vector<T*> LiveComponents() const {
        std::vector<T*> out;
        // Where a T sits in each concrete type's objects (learnt from the bucket's first
        // component), so only the matching buckets are touched.
        const TypeId want = TypeIdOf<T>();
        if (liveOffsets_.size() <= want) liveOffsets_.resize(want + 1);
        auto& offsets = liveOffsets_[want];
        if (offsets.size() < liveByType_.size()) offsets.resize(liveByType_.size(), kOffsetUnknown);
        for (size_t t = 0; t < liveByType_.size(); ++t) {
            const auto& bucket = liveByType_[t];
            if (bucket.empty()) continue;
            if (t == 0) {  // the types without an id, mixed
                for (Component* c : bucket)
                    if (T* x = casts_.Cast<T>(c)) out.push_back(x);
                continue;
            }
            int32_t& off = offsets[t];
            if (off == kOffsetUnknown) {
                Component* first = bucket.front();
                T* x = casts_.Cast<T>(first);
                off = x ? static_cast<int32_t>(reinterpret_cast<const char*>(x) -
                                               reinterpret_cast<const char*>(first))
                        : kOffsetNone;
            }
            if (off == kOffsetNone) continue;
            for (Component* c : bucket)
                out.push_back(reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off));
        }
        return out;
    }
    // The enabled components by concrete type id, for a pass over several types at once
    // (bucket 0 holds the types without an id, mixed).
    const std::vector<std::vector<Component*>>& liveByType() const { return liveByType_; }
    // Sorts objects into hierarchy order (the order of ForEach).
    void SortInHierarchyOrder(std::vector<GameObject*>& objects) const;

    // ---- scenes ----
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }
    // Replaces the open scenes (kept objects stay) at the end of the frame; null and a log
    // line when no scene has that index.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Adds a scene at once, next to the open ones.
    bool LoadSceneAdditive(int buildIndex);
    Scene* activeScene() const { return active_; }
    int activeSceneIndex() const { return active_ ? active_->buildIndex : -1; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Unloads every scene, kept objects included (shutdown).
    void Clear();

    // ---- frame phases (called by the engine) ----
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void EndFrame();  // delayed destroys, destroy queue, scene loads, bookkeeping

    size_t liveComponentCount() const { return liveCount_; }
    // Counts changes of the world's shape: components enabled or disabled (activation,
    // attaching, destroying), objects marked for destruction, re-parented or re-ordered among
    // their siblings. Caches of derived state (the UI layout) compare it.
    uint64_t structureVersion() const { return structureVersion_; }

    // Transforms written since the last TakeMoved (each once; a written transform stands for
    // its whole subtree), kept only while someone reads them. Destroyed ones read as null.
    void TrackMoves(bool on);
    std::vector<Transform*> TakeMoved();

    // ---- internals used by objects and components ----
    void OnAttached(Component& c);
    void OnActiveChanged(GameObject& go);
    void OnEnabledChanged(Component& c);
    void Reparent(GameObject& go, GameObject* parent, bool worldPositionStays);
    Scene* SceneOf(const GameObject& go) const;
    void OnStructureChanged() { ++structureVersion_; }
    void NoteMoved(Transform& t);
    void ForgetMoved(Transform& t);
    std::vector<std::shared_ptr<GameObject>>& SiblingsOf(GameObject& go);

private:
    bool ForEachUntil(const std::function<bool(GameObject&)>& fn, bool includeInactive) const;
    void Propagate(GameObject& go);
    void Refresh(Component& c);
    void GoLive(Component& c);
    void LeaveLive(Component& c);
    void HierarchyKey(const GameObject& go, std::vector<int>& key) const;
    void CallSafe(Component& c, void (Component::*m)(), const char* what);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void UnloadScene(Scene& s);
    void BuildScene(int buildIndex, bool additive);
    Scene& EnsureActive();
    Scene& KeptScene();

    Engine* engine_;
    // First, so it outlives every object the world owns.
    std::vector<Transform*> moved_;
    bool trackMoves_ = false;
    TypeCasts casts_;
    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::shared_ptr<GameObject>> detached_;
    Scene* active_ = nullptr;
    Scene* kept_ = nullptr;
    std::map<int, std::pair<std::string, SceneBuilder>> builders_;
    struct PendingLoad {
        int index;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingLoad> pendingLoads_;

    int constructDepth_ = 0;
    std::vector<std::weak_ptr<Component>> constructQueue_;

    // Enabled components with an Update, a LateUpdate or a FixedUpdate of their own (one list
    // each, in the order they were enabled; a component that leaves is nulled until EndFrame).
    enum Phase { kUpdatePhase, kLateUpdatePhase, kFixedUpdatePhase, kPhaseCount };
    std::vector<Component*> phases_[kPhaseCount];
    void RunPhase(Phase phase, void (Component::*fn)(), const char* what);
    std::vector<std::vector<Component*>> liveByType_;  // enabled components by concrete type id
    static constexpr int32_t kOffsetUnknown = INT32_MIN;
    static constexpr int32_t kOffsetNone = INT32_MIN + 1;
    mutable std::vector<std::vector<int32_t>> liveOffsets_;  // [wanted type][concrete type]
    size_t liveCount_ = 0;
    uint64_t structureVersion_ = 0;
    bool liveDirty_ = false;
    std::vector<std::weak_ptr<Component>> pendingStart_;

    std::vector<std::weak_ptr<GameObject>> destroyQueue_;
    std::vector<std::weak_ptr<Component>> destroyComponentQueue_;
    struct DelayedDestroy {
        std::weak_ptr<GameObject> go;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
};

}  // namespace engine
