/*
 * Owns the scenes and their object trees, runs component lifecycle calls and finds objects by
 * name, path or tag. Attaching, enabling and activation all lead to Refresh, which decides whether
 * a component wakes, goes live or leaves. Going live enters it in the phase lists that RunPhase
 * walks and in a bucket for its type; leaving blanks its phase slots until EndFrame packs the
 * lists. Destroy and LoadSceneAsync only queue work, which EndFrame carries out with destruction
 * before loads.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

World::World(Engine& e) : engine_(&e) {}

World::~World() {
    Clear();
    TrackMoves(false);
}

void World::TrackMoves(bool on) {
    trackMoves_ = on;
    if (!on) TakeMoved();
}

// Hands over the list and resets each slot, so the transforms can be noted again. The result may
// hold nulls left by ForgetMoved, which callers must skip.
std::vector<Transform*> World::TakeMoved() {
    std::vector<Transform*> out;
    out.swap(moved_);
    for (Transform* t : out)
        if (t) t->movedSlot_ = Transform::kNotMoved;
    return out;
}

// Expects a transform that is not listed yet: a second call would overwrite its slot, and
// ForgetMoved could no longer reach the first entry.
void World::NoteMoved(Transform& t) {
    if (!trackMoves_) return;
    t.movedSlot_ = static_cast<uint32_t>(moved_.size());
    moved_.push_back(&t);
}

void World::ForgetMoved(Transform& t) {
    if (t.movedSlot_ == Transform::kNotMoved) return;
    // Blanked rather than erased, so the slots stored in the other transforms stay right.
    moved_[t.movedSlot_] = nullptr;
    t.movedSlot_ = Transform::kNotMoved;
}

// Lets objects be created before any scene is loaded, by making an untitled scene on demand.
Scene& World::EnsureActive() {
    if (!active_) {
        scenes_.push_back(std::make_unique<Scene>());
        scenes_.back()->name = "Untitled";
        active_ = scenes_.back().get();
    }
    return *active_;
}

Scene& World::KeptScene() {
    if (!kept_) {
        auto s = std::make_unique<Scene>();
        s->name = "DontDestroyOnLoad";
        s->kept = true;
        kept_ = s.get();
        scenes_.push_back(std::move(s));
    }
    return *kept_;
}

// Only a root carries scene_; Reparent clears it on children, so the answer comes from the top of
// the chain.
Scene* World::SceneOf(const GameObject& go) const {
    const GameObject* root = &go;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

// Returns the very list that holds go, so erasing from it unlinks the object.
std::vector<std::shared_ptr<GameObject>>& World::SiblingsOf(GameObject& go) {
    if (go.parent_) return go.parent_->children_;
    return go.scene_ ? go.scene_->roots : detached_;  // detached_ stays empty
}

std::shared_ptr<GameObject> World::SharedOf(GameObject* go) const {
    if (!go) return nullptr;
    return std::static_pointer_cast<GameObject>(go->shared_from_this());
}

// ---- creation ----
GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto go = std::make_shared<GameObject>(*this, std::move(name));
    go->id_ = nextId_++;
    // Taken before the pointer is moved into its list, which leaves go empty.
    GameObject& ref = *go;
    if (parent) {
        go->parent_ = parent;
        parent->children_.push_back(std::move(go));
    } else {
        Scene& s = EnsureActive();
        go->scene_ = &s;
        s.roots.push_back(std::move(go));
    }
    return ref;
}

void World::Construct(const std::function<void()>& build) {
    Engine::Scope running(*engine_);  // Awake and OnEnable reach this engine's managers
    // While the depth is above zero, Refresh queues components instead of waking them, so Awake
    // finds the whole tree built. Nested calls leave the queue to the outermost one.
    ++constructDepth_;
    try {
        build();
    } catch (const std::exception& ex) {
        engine_->log().Info("Exception while building objects: {}", ex.what());
    }
    if (--constructDepth_ > 0) return;
    // Moved out first, because an Awake may call Construct again and fill the queue anew.
    auto queue = std::move(constructQueue_);
    constructQueue_.clear();
    for (auto& w : queue)
        if (auto c = w.lock()) Refresh(*c);
}

GameObject* World::Instantiate(const TemplateFn& fn, std::string name, const glm::vec3& pos,
                               const glm::quat& rot, GameObject* parent) {
    // The pose is set inside Construct, so Awake already sees it. With a parent, pos and rot are
    // still world values; a root takes them as local ones, which is the same thing. If fn throws a
    // std::exception, the root made so far is returned without the pose.
    GameObject* root = nullptr;
    Construct([&] {
        root = &CreateObject(std::move(name), parent);
        fn(*root);
        if (parent) {
            root->transform().setPosition(pos);
            root->transform().setRotation(rot);
        } else {
            root->transform().setLocalPosition(pos);
            root->transform().setLocalRotation(rot);
        }
    });
    return root;
}

GameObject* World::Instantiate(std::string_view path, const glm::vec3& pos, const glm::quat& rot,
                               GameObject* parent) {
    const TemplateFn* fn = engine_->resources().FindTemplate(path);
    if (!fn) {
        engine_->log().Info("No object template at \"{}\"", path);
        return nullptr;
    }
    // The object is named after the last path segment: "enemies/Slime" gives "Slime".
    auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    TemplateFn copy = *fn;  // the template may register others while it runs
    return Instantiate(copy, std::move(name), pos, rot, parent);
}

// ---- lifecycle ----
void World::CallSafe(Component& c, void (Component::*m)(), const char* what) {
    // A throwing handler is logged and left behind, so the other components still get their calls.
    try {
        (c.*m)();
    } catch (const std::exception& ex) {
        engine_->log().Info("Exception in {}.{}: {}", c.TypeName(), what, ex.what());
    }
}

void World::OnAttached(Component& c) {
    c.id_ = nextId_++;
    Refresh(c);
}

// Brings a component in line with its enabled flag and its object's state, and does nothing when
// they already agree, so repeated calls are harmless. Awake needs just an active object; OnEnable
// also needs the component enabled.
void World::Refresh(Component& c) {
    if (c.destroyed_) return;
    GameObject& go = *c.go_;
    bool objActive = go.activeInHierarchy() && !go.pendingDestroy_;
    if (objActive && !c.awoken_) {
        if (constructDepth_ > 0) {
            constructQueue_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
            return;
        }
        // Set before the call, so a Refresh caused by Awake itself doesn't wake the component
        // twice.
        c.awoken_ = true;
        CallSafe(c, &Component::Awake, "Awake");
        if (c.destroyed_) return;
        // Awake may have switched the object off, so its state is read again before OnEnable.
        objActive = go.activeInHierarchy();
    }
    bool should = objActive && c.enabled_ && c.awoken_;
    if (should && !c.live_) {
        // The component is live before OnEnable runs, so a handler that disables it takes the
        // other branch and gets OnDisable.
        GoLive(c);
        if (!c.started_)
            pendingStart_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
        CallSafe(c, &Component::OnEnable, "OnEnable");
    } else if (!should && c.live_) {
        LeaveLive(c);
        CallSafe(c, &Component::OnDisable, "OnDisable");
    }
}

void World::GoLive(Component& c) {
    ++structureVersion_;
    c.live_ = true;
    static constexpr uint8_t kRuns[kPhaseCount] = {
        Component::kRunsUpdate, Component::kRunsLateUpdate, Component::kRunsFixedUpdate};
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!(c.runs_ & kRuns[p])) continue;
        // The position is remembered so that LeaveLive can find the entry without a search.
        c.phaseIndex_[p] = phases_[p].size();
        phases_[p].push_back(&c);
    }
    ++liveCount_;
    const TypeId t = c.concreteTypeId();
    if (liveByType_.size() <= t) liveByType_.resize(t + 1);
    c.typeLiveIndex_ = liveByType_[t].size();
    liveByType_[t].push_back(&c);
}

void World::LeaveLive(Component& c) {
    ++structureVersion_;
    c.live_ = false;
    for (int p = 0; p < kPhaseCount; ++p) {
        auto& list = phases_[p];
        const size_t i = c.phaseIndex_[p];
        // Blanked rather than erased, because RunPhase may be walking this list by index. A
        // component that never joined the phase fails the check.
        if (i < list.size() && list[i] == &c) list[i] = nullptr;
        c.phaseIndex_[p] = SIZE_MAX;
    }
    --liveCount_;
    liveDirty_ = true;
    if (c.concreteTypeId() >= liveByType_.size()) return;
    auto& bucket = liveByType_[c.concreteTypeId()];
    if (c.typeLiveIndex_ < bucket.size() && bucket[c.typeLiveIndex_] == &c) {
        // The last entry fills the gap, so removal takes constant time but bucket order is not
        // kept: removing A from A, B, C leaves C, B, with C's index now 0.
        bucket[c.typeLiveIndex_] = bucket.back();
        bucket[c.typeLiveIndex_]->typeLiveIndex_ = c.typeLiveIndex_;
        bucket.pop_back();
    }
    c.typeLiveIndex_ = SIZE_MAX;
}

void World::HierarchyKey(const GameObject& go, std::vector<int>& key) const {
    // From the object up: its index among its siblings; last the place of its scene.
    key.clear();
    const GameObject* root = &go;
    for (const GameObject* g = &go; g; g = g->parent_) {
        root = g;
        const auto& sib = const_cast<World*>(this)->SiblingsOf(const_cast<GameObject&>(*g));
        int i = 0;
        while (i < static_cast<int>(sib.size()) && sib[i].get() != g) ++i;
        key.push_back(i);
    }
    const Scene* s = root->scene_;
    int order = static_cast<int>(scenes_.size());  // the kept scene is visited last
    if (s && !s->kept)
        for (size_t i = 0; i < scenes_.size(); ++i)
            if (scenes_[i].get() == s) order = static_cast<int>(i);
    key.push_back(order);
    // Puts the scene first and the object last. The second child of the first root in scene 0
    // collects 1, 0, 0 and ends as 0, 0, 1. A parent's key is a prefix of its children's keys, so
    // it sorts before them.
    std::reverse(key.begin(), key.end());
}

void World::SortInHierarchyOrder(std::vector<GameObject*>& objects) const {
    // Each key is built once here, since finding sibling indices is too costly to repeat in every
    // comparison.
    std::vector<std::pair<std::vector<int>, GameObject*>> keyed(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        HierarchyKey(*objects[i], keyed[i].first);
        keyed[i].second = objects[i];
    }
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < objects.size(); ++i) objects[i] = keyed[i].second;
}

void World::OnEnabledChanged(Component& c) { Refresh(c); }

void World::OnActiveChanged(GameObject& go) { Propagate(go); }

void World::Propagate(GameObject& go) {
    bool active = go.activeInHierarchy();
    // Copy: handlers may add or remove components and children.
    auto comps = go.components_;
    for (auto& c : comps) {
        Refresh(*c);
        // Deactivating the object ends its components' routines; disabling just a component does
        // not. Delayed calls are untouched by StopAll.
        if (!active) engine_->scheduler().StopAll(c.get());
    }
    // A child that is switched off itself was inactive before and stays so, and its subtree with
    // it.
    auto kids = go.children_;
    for (auto& ch : kids)
        if (ch->activeSelf_) Propagate(*ch);
}

void World::Reparent(GameObject& go, GameObject* parent, bool worldPositionStays) {
    if (go.parent_ == parent) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == &go) return;  // would make a cycle
    ++structureVersion_;
    bool wasActive = go.activeInHierarchy();
    // The world pose is read before any link changes, since it depends on the old parent.
    glm::vec3 pos = go.transform().position();
    glm::quat rot = go.transform().rotation();
    glm::vec3 scale = go.transform().lossyScale();

    // Keeps the object alive while it is in neither list.
    auto self = SharedOf(&go);
    auto& sib = SiblingsOf(go);
    std::erase_if(sib, [&](auto& s) { return s.get() == &go; });
    // Must run before parent_ changes: an object that becomes a root stays in the scene of its old
    // root.
    Scene* scene = SceneOf(go);
    const int tracked = go.trackedBelow_;
    if (go.parent_) go.parent_->Track(-tracked);
    go.parent_ = parent;
    if (parent) parent->Track(tracked);
    if (parent) {
        go.scene_ = nullptr;
        parent->children_.push_back(self);
    } else {
        go.scene_ = scene ? scene : &EnsureActive();
        go.scene_->roots.push_back(self);
    }
    if (worldPositionStays) {
        go.transform().setPosition(pos);
        go.transform().setRotation(rot);
        // Divides out the new parent's scale per axis: world scale 6 under a parent of 2 gives
        // local 3. An axis where the parent is 0 takes the world value undivided.
        glm::vec3 ps = parent ? parent->transform().lossyScale() : glm::vec3(1.f);
        go.transform().setLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x,
                                      ps.y != 0 ? scale.y / ps.y : scale.y,
                                      ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    go.transform().Moved();  // under a new parent, the world pose may have changed
    if (wasActive != go.activeInHierarchy()) Propagate(go);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    while (go->parent_) go = go->parent_;
    // This call also creates the kept scene if needed, which is why kept_ can be used directly
    // below.
    if (go->scene_ == &KeptScene()) return;
    auto self = SharedOf(go);
    std::erase_if(go->scene_->roots, [&](auto& s) { return s.get() == go; });
    go->scene_ = kept_;
    kept_->roots.push_back(self);
}

// ---- destroying ----
void World::Destroy(GameObject* go, float delay) {
    if (!go || go->pendingDestroy_) return;
    if (delay > 0.f) {
        // pendingDestroy_ stays unset, so the object lives normally until the time is up and an
        // immediate Destroy can still overtake it.
        delayedDestroy_.push_back({SharedOf(go), engine_->time().time + delay});
        return;
    }
    go->pendingDestroy_ = true;
    ++structureVersion_;
    destroyQueue_.push_back(SharedOf(go));
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    // The same component may be queued twice; DestroyComponentNow ignores the second entry.
    destroyComponentQueue_.push_back(std::static_pointer_cast<Component>(c->shared_from_this()));
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) {
        LeaveLive(c);
        CallSafe(c, &Component::OnDisable, "OnDisable");
    }
    engine_->scheduler().StopAll(&c);
    if (c.awoken_) CallSafe(c, &Component::OnDestroy, "OnDestroy");
    c.destroyed_ = true;
}

void World::DestroyNow(GameObject& go) {
    // Erasing the object from its siblings may drop the last other reference, so this one keeps it
    // valid to the end.
    auto keep = SharedOf(&go);
    go.pendingDestroy_ = true;
    ++structureVersion_;
    // Disable the whole subtree first, then tell every component it is going.
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        order.push_back(&g);
        for (auto& ch : g.children_) collect(*ch);
    };
    collect(go);
    // The component lists are copied in both passes because handlers may change them.
    for (auto* g : order)
        for (auto& c : std::vector<std::shared_ptr<Component>>(g->components_))
            if (c->live_) {
                LeaveLive(*c);
                CallSafe(*c, &Component::OnDisable, "OnDisable");
            }
    for (auto* g : order)
        for (auto& c : std::vector<std::shared_ptr<Component>>(g->components_)) {
            engine_->scheduler().StopAll(c.get());
            if (c->awoken_ && !c->destroyed_) CallSafe(*c, &Component::OnDestroy, "OnDestroy");
            c->destroyed_ = true;
        }
    // Looked up before parent_ and scene_ are cleared, as they tell which list holds the object.
    auto& sib = SiblingsOf(go);
    std::erase_if(sib, [&](auto& s) { return s.get() == &go; });
    go.parent_ = nullptr;
    go.scene_ = nullptr;
}

// ---- finding ----
bool World::ForEachUntil(const std::function<bool(GameObject&)>& fn, bool includeInactive) const {
    std::function<bool(GameObject&)> visit = [&](GameObject& g) {
        // Returning here skips the children too, so an inactive object hides its whole subtree.
        if (!includeInactive && !g.activeSelf_) return false;
        if (fn(g)) return true;
        for (auto& ch : g.children_)
            if (visit(*ch)) return true;
        return false;
    };
    auto visitScene = [&](const Scene& s) {
        // The roots are copied so that fn may create or destroy root objects during the walk.
        for (auto& r : std::vector<std::shared_ptr<GameObject>>(s.roots))
            if (visit(*r)) return true;
        return false;
    };
    for (auto& s : scenes_)
        if (!s->kept && visitScene(*s)) return true;
    if (kept_ && visitScene(*kept_)) return true;
    return false;
}

void World::ForEach(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    ForEachUntil(
        [&](GameObject& g) {
            fn(g);
            return false;
        },
        includeInactive);
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachUntil([&](GameObject& g) { return g.name_ == name ? (found = &g, true) : false; }, false);
    return found;
}

// Needs a leading slash. "/Level/Door/Handle" splits into the root "Level" and the rest
// "Door/Handle"; when several roots share the name, each is tried until one holds the rest. Roots
// match whether active or not.
GameObject* World::FindPath(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    auto slash = path.find('/');
    auto rootName = path.substr(0, slash);
    auto rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto tryScene = [&](const Scene& s) -> GameObject* {
        for (auto& r : s.roots)
            if (r->name_ == rootName) {
                if (rest.empty()) return r.get();
                if (auto* g = r->Find(rest)) return g;
            }
        return nullptr;
    };
    for (auto& s : scenes_)
        if (!s->kept)
            if (auto* g = tryScene(*s)) return g;
    return kept_ ? tryScene(*kept_) : nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachUntil([&](GameObject& g) { return g.tag == tag ? (found = &g, true) : false; }, false);
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEach(
        [&](GameObject& g) {
            if (g.tag == tag) out.push_back(&g);
        },
        false);
    return out;
}

// ---- frame phases ----
void World::RunStarts() {
    // A Start may bring further components to life; they are started in the same call, batch by
    // batch.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& w : batch) {
            auto c = w.lock();
            // A component that is no longer live is dropped here; Refresh queues it again when it
            // next goes live. Duplicate entries fail the started_ check.
            if (!c || c->started_ || !c->live_) continue;
            c->started_ = true;
            CallSafe(*c, &Component::Start, "Start");
        }
    }
}

// Components enabled during a phase wait for the next one; those that leave are skipped.
void World::RunPhase(Phase phase, void (Component::*fn)(), const char* what) {
    const auto& list = phases_[phase];
    // The list is walked by index because a handler may append to it and reallocate its storage.
    for (size_t i = 0, n = list.size(); i < n; ++i)
        if (Component* c = list[i]; c && c->started_) CallSafe(*c, fn, what);
}

void World::RunFixedUpdate() {
    RunPhase(kFixedUpdatePhase, &Component::FixedUpdate, "FixedUpdate");
}

void World::RunUpdate() {
    RunPhase(kUpdatePhase, &Component::Update, "Update");
}

void World::RunLateUpdate() {
    RunPhase(kLateUpdatePhase, &Component::LateUpdate, "LateUpdate");
}

void World::EndFrame() {
    double now = engine_->time().time;
    for (size_t i = 0; i < delayedDestroy_.size();) {
        auto go = delayedDestroy_[i].go.lock();
        if (!go) {
            delayedDestroy_.erase(delayedDestroy_.begin() + i);
        } else if (now >= delayedDestroy_[i].due) {
            // Not advancing i is right here, as the next entry slides into this place. Destroy
            // only queues the object, and the loop below takes it in the same frame.
            delayedDestroy_.erase(delayedDestroy_.begin() + i);
            Destroy(go.get());
        } else {
            ++i;
        }
    }
    // Handlers may queue more destruction, so this repeats until both queues stay empty.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& w : comps)
            if (auto c = w.lock()) {
                DestroyComponentNow(*c);
                auto& list = c->go_->components_;
                std::erase_if(list, [&](auto& x) { return x.get() == c.get(); });
            }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& w : objs)
            if (auto g = w.lock()) DestroyNow(*g);
    }

    if (!pendingLoads_.empty()) {
        // Moved out first, so a load requested by a scene builder waits for the next EndFrame.
        auto loads = std::move(pendingLoads_);
        pendingLoads_.clear();
        for (auto& l : loads) {
            BuildScene(l.index, false);
            l.op->progress = 1.f;
            l.op->isDone = true;
        }
    }

    if (liveDirty_) {
        for (int p = 0; p < kPhaseCount; ++p) {
            auto& list = phases_[p];
            std::erase(list, nullptr);
            // Packing shifts entries, so the stored indices are renewed: A, null, B becomes A, B,
            // and B's index goes from 2 to 1.
            for (size_t i = 0; i < list.size(); ++i) list[i]->phaseIndex_[p] = i;
        }
        liveDirty_ = false;
    }
}

// ---- scenes ----
void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    builders_[buildIndex] = {std::move(name), std::move(builder)};
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    if (!HasScene(buildIndex)) {
        engine_->log().Info("Scene with build index {} couldn't be loaded", buildIndex);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    // The queue and the caller share the operation, so the caller can watch isDone turn true after
    // the build.
    pendingLoads_.push_back({buildIndex, op});
    return op;
}

bool World::LoadSceneAdditive(int buildIndex) {
    if (!HasScene(buildIndex)) {
        engine_->log().Info("Scene with build index {} couldn't be loaded", buildIndex);
        return false;
    }
    BuildScene(buildIndex, true);
    return true;
}

void World::UnloadScene(Scene& s) {
    // Works on a copy because DestroyNow erases each root from s.roots.
    for (auto& r : std::vector<std::shared_ptr<GameObject>>(s.roots)) DestroyNow(*r);
    s.roots.clear();
}

void World::BuildScene(int buildIndex, bool additive) {
    if (!additive) {
        // Everything but the kept objects goes.
        for (auto& s : scenes_)
            if (!s->kept) UnloadScene(*s);
        std::erase_if(scenes_, [](auto& s) { return !s->kept; });
        // The scene it pointed to has just been freed.
        active_ = nullptr;
    }
    auto& entry = builders_[buildIndex];
    const auto& name = entry.first;
    auto& builder = entry.second;
    auto scene = std::make_unique<Scene>();
    scene->buildIndex = buildIndex;
    scene->name = name;
    Scene* prevActive = active_;
    // Active during the build so that CreateObject puts new roots into this scene. An additive
    // load then restores the previous active scene, if there was one.
    active_ = scene.get();
    // Keep the kept scene last in the list.
    auto pos = std::find_if(scenes_.begin(), scenes_.end(), [](auto& s) { return s->kept; });
    scenes_.insert(pos, std::move(scene));
    Construct([&, &build = builder] { build(*this); });
    if (additive && prevActive) active_ = prevActive;
    engine_->log().Info("Scene {} ({}) loaded", buildIndex, name);
}

void World::Clear() {
    for (auto& s : scenes_) UnloadScene(*s);
    scenes_.clear();
    active_ = nullptr;
    kept_ = nullptr;
    // Handlers run by the unloading above may have queued more work; it is dropped, since the
    // objects are gone.
    destroyQueue_.clear();
    destroyComponentQueue_.clear();
    delayedDestroy_.clear();
    pendingLoads_.clear();
    pendingStart_.clear();
    for (auto& list : phases_) list.clear();
    liveByType_.clear();
    liveCount_ = 0;
}

}  // namespace engine
