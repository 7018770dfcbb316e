#pragma once
// Scene objects, components, transforms and weak handles.

#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

#include <cstring>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class Engine;
class GameObject;
class Component;
class Collider;
struct Scene;

// ---- type ids ----
// A small dense number per C++ type, handed out on first use. Component and service lookups
// go through these instead of dynamic_cast.
using TypeId = uint32_t;
namespace detail {
TypeId NextTypeId();
}
template <class T>
TypeId TypeIdOf() {
    static const TypeId id = detail::NextTypeId();
    return id;
}

// What each concrete component type converts to, learnt once per pair of types: the offset
// from the Component to the requested type, or "not one". A world holds one table; a lookup
// is two vector reads. Types without an id (0) are cast the slow way.
class TypeCasts {
public:
    template <class U, class From>
    U* Cast(From* c) const {
        if constexpr (std::is_base_of_v<U, From>) {
            return c;
        } else {
            if (!c) return nullptr;
            const TypeId from = c->concreteTypeId();
            if (from == 0) return dynamic_cast<U*>(c);
            int32_t off = Lookup(from, TypeIdOf<U>());
            if (off == kUnknown) {
                U* u = dynamic_cast<U*>(c);
                off = u ? static_cast<int32_t>(reinterpret_cast<const char*>(u) -
                                               reinterpret_cast<const char*>(c))
                        : kNone;
                Learn(from, TypeIdOf<U>(), off);
            }
            if (off == kNone) return nullptr;
            using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
            return reinterpret_cast<U*>(reinterpret_cast<Byte*>(c) + off);
        }
    }

private:
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNone = INT32_MIN + 1;
    int32_t Lookup(TypeId from, TypeId to) const {
        if (from < rows_.size() && to < rows_[from].size()) return rows_[from][to];
        return kUnknown;
    }
    void Learn(TypeId from, TypeId to, int32_t off) const;
    mutable std::vector<std::vector<int32_t>> rows_;
};

// Base of everything that lives in a scene and can be referred to weakly.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    uint64_t instanceId() const { return id_; }
    // The id of the object's own (most derived) type, set when it joins a world; 0 before.
    TypeId concreteTypeId() const { return typeId_; }

protected:
    uint64_t id_ = 0;
    TypeId typeId_ = 0;
    friend class World;
    friend class GameObject;
};

// Downcast of a scene object (null when it is not a U); components go through their world's
// type table.
template <class U, class T>
U* DowncastObject(T* p);

// A weak reference to a scene object or component; reads as null once the target is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* t) {
        if (t) p_ = std::shared_ptr<T>(t->shared_from_this(), t);
    }
    Handle(T& t) : Handle(&t) {}
    Handle(const std::shared_ptr<T>& s) : p_(s) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& o) : p_(o.weak()) {}

    T* get() const { return p_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !p_.expired(); }
    bool operator==(std::nullptr_t) const { return p_.expired(); }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { p_.reset(); }
    std::shared_ptr<T> lock() const { return p_.lock(); }
    const std::weak_ptr<T>& weak() const { return p_; }

    // Downcast (null when the target is not a U).
    template <class U>
    Handle<U> As() const {
        auto s = p_.lock();
        if (auto* u = DowncastObject<U>(s.get())) return Handle<U>(std::shared_ptr<U>(s, u));
        return {};
    }

private:
    std::weak_ptr<T> p_;
};

template <class T>
Handle<T> HandleOf(T* t) {
    return Handle<T>(t);
}

// ---- transform ----
class Transform {
public:
    explicit Transform(GameObject& go) : go_(&go) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The local pose, read as fields and written through the setters: every write tells the
    // world this transform moved (`World::TakeMoved`), so passes over moved things (the
    // physics service's) need not look at the ones standing still.
    const glm::vec3& localPosition = position_;
    const glm::quat& localRotation = rotation_;
    const glm::vec3& localScale = scale_;
    void setLocalPosition(const glm::vec3& p) {
        position_ = p;
        Moved();
    }
    void setLocalRotation(const glm::quat& q) {
        rotation_ = q;
        Moved();
    }
    void setLocalScale(const glm::vec3& s) {
        scale_ = s;
        Moved();
    }
    // Marks the transform moved without changing it (its parent changed).
    void Moved() {
        if (movedSlot_ == kNotMoved) NoteMoved();
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    // Euler angles in degrees, applied Z, then X, then Y; each in [0, 360).
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& deg);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& deg);
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 forward() const;  // +Z
    glm::vec3 right() const;    // +X
    glm::vec3 up() const;       // +Y

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    void Translate(const glm::vec3& d, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDeg, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    GameObject& gameObject() const { return *go_; }
    Transform* parent() const;

    // Names the world pose as it stands: the same stamp means the same world matrix (a new
    // one means it may have changed). Never 0.
    uint64_t worldStamp() const { return World().stamp; }

    // While one is open, each transform checks its chain at most once: for a pass over many
    // transforms in which none is written (the physics service's look for moved colliders).
    class SteadyScope {
    public:
        SteadyScope();
        ~SteadyScope();
        SteadyScope(const SteadyScope&) = delete;
        SteadyScope& operator=(const SteadyScope&) = delete;
    };

private:
  // The world matrix and rotation, kept with what they were worked out from: the local
  // fields, the parent and the parent's stamp then. Every
  // read checks those up the chain, which costs a few compares a level instead of a matrix
  // product; the values are bit for bit what composing them again would give.
  // What a check reads comes first, next to the local fields.
  struct WorldCache {
      uint64_t checkedIn = 0;  // the SteadyScope it was last checked in
      uint64_t stamp = 0;      // 0: never built; a new value each time it is built
      const Transform* parent = nullptr;
      uint64_t parentStamp = 0;
      glm::vec3 position{0.f};  // the locals it was built from
      glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
      glm::vec3 scale{1.f};
      glm::quat rotation{1.f, 0.f, 0.f, 0.f};
      glm::mat4 matrix{1.f};
  };
    const WorldCache& World() const;
    void NoteMoved();

    friend class World;
    friend class GameObject;
    static constexpr uint32_t kNotMoved = UINT32_MAX;
    glm::vec3 position_{0.f};
    glm::quat rotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale_{1.f};
    GameObject* go_;
    uint32_t movedSlot_ = kNotMoved;  // its place in the world's list of moved transforms
    mutable WorldCache cache_;
};

glm::quat QuatFromEuler(const glm::vec3& deg);
glm::vec3 EulerFromQuat(const glm::quat& q);

// ---- component ----
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    World& world() const;
    Engine& engine() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    virtual std::string_view TypeName() const = 0;
    // Reflection of the component's listed fields (generated by SM_COMPONENT).
    virtual void WriteFields(Json& out) const { (void)out; }
    virtual bool SetField(std::string_view name, const Json& value, const ReadContext& ctx);
    virtual std::optional<Json> GetField(std::string_view name) const;
    Json Reflect() const;
    // A reflected field was just set by name (a script's `set`): a component whose fields are
    // written through setters that notify someone does the same here.
    virtual void OnFieldSet() {}
    // The object's layer changed (GameObject::setLayer).
    virtual void OnLayerChanged() {}

    // Lifecycle, called by the world.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Before the world is read whole (a digest): a component that holds back writes only the
    // eye would see (a pose off screen) makes them now, so what is read never depends on it.
    virtual void OnSnapshot() {}

    // Trigger callbacks, delivered by the physics service to every component of both objects.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

    template <class T>
    Handle<T> handle() {
        return Handle<T>(static_cast<T*>(this));
    }

    // Timed routines owned by this component. They stop when the object is deactivated or
    // destroyed. Returns an id for StopCoroutine, or 0 when the object is inactive.
    int StartCoroutine(Routine r);
    void StopCoroutine(int id);
    void StopAllCoroutines();

    // Delayed calls of the component's own method, in scaled time; cancelled when the
    // component is destroyed.
    template <class T>
    void Invoke(void (T::*m)(), float delay) {
        InvokeImpl(MethodKey(m), [this, m] { (static_cast<T*>(this)->*m)(); }, delay, -1.f);
    }
    template <class T>
    void InvokeRepeating(void (T::*m)(), float delay, float rate) {
        InvokeImpl(MethodKey(m), [this, m] { (static_cast<T*>(this)->*m)(); }, delay, rate);
    }
    template <class T>
    void CancelInvoke(void (T::*m)()) {
        CancelInvokeImpl(MethodKey(m));
    }
    void CancelInvoke() { CancelInvokeImpl({}); }
    template <class T>
    bool IsInvoking(void (T::*m)()) const {
        return IsInvokingImpl(MethodKey(m));
    }
    bool IsInvoking() const { return IsInvokingImpl({}); }

    // Which per-frame callbacks a type has of its own: the world skips calling the empty
    // ones. A callback it cannot see (declared private) counts as its own.
    enum : uint8_t { kRunsUpdate = 1, kRunsLateUpdate = 2, kRunsFixedUpdate = 4 };
    template <class T>
    static constexpr uint8_t RunsOf() {
        using Empty = void (Component::*)();
        uint8_t r = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Empty>; })
            r |= kRunsUpdate;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Empty>; })
            r |= kRunsLateUpdate;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Empty>; })
            r |= kRunsFixedUpdate;
        return r;
    }

    template <class M>
    static std::string MethodKey(M m) {
        std::string k(sizeof(M), '\0');
        std::memcpy(k.data(), &m, sizeof(M));
        return k;
    }

private:
    void InvokeImpl(std::string key, std::function<void()> fn, float delay, float rate);
    void CancelInvokeImpl(const std::string& key);
    bool IsInvokingImpl(const std::string& key) const;

    friend class World;
    friend class GameObject;
    template <class U, class T>
    friend U* DowncastObject(T* p);
    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    size_t phaseIndex_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // places in the world's phase lists
    size_t typeLiveIndex_ = SIZE_MAX;
    uint8_t runs_ = kRunsUpdate | kRunsLateUpdate | kRunsFixedUpdate;
};

// Declares a component's type name and reflected fields. Leaves access public.
#define SM_COMPONENT(Type, ...)                                                              \
public:                                                                                      \
    static constexpr std::string_view kTypeName = #Type;                                     \
    std::string_view TypeName() const override { return kTypeName; }                         \
    SM_FIELDS(__VA_ARGS__)                                                                   \
    void WriteFields(::engine::Json& o) const override {                                     \
        ::engine::JsonWriter w{o};                                                           \
        sm_visit_fields(w, *this);                                                           \
    }                                                                                        \
    bool SetField(std::string_view n, const ::engine::Json& j,                               \
                  const ::engine::ReadContext& c) override {                                 \
        ::engine::FieldSetter s{n, j, c};                                                    \
        sm_visit_fields(s, *this);                                                           \
        if (s.found && s.ok) OnFieldSet();                                                   \
        return s.found ? s.ok : ::engine::Component::SetField(n, j, c);                      \
    }                                                                                        \
    std::optional<::engine::Json> GetField(std::string_view n) const override {              \
        ::engine::FieldGetter g{n, {}};                                                      \
        sm_visit_fields(g, *this);                                                           \
        return g.value ? g.value : ::engine::Component::GetField(n);                         \
    }

// ---- game object ----
class GameObject : public Object {
public:
    GameObject(World& w, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::string tag = "Untagged";
    // Read as a field, written through the setter, which tells the object's components (a
    // collider hands its new layer to the physics world).
    const int& layer = layer_;
    void setLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const;
    // Re-parents this object (null = scene root). With worldPositionStays the world pose is
    // kept, otherwise the local pose is.
    void SetParent(GameObject* p, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Direct child by name, or a path "a/b/c" of child names.
    GameObject* Find(std::string_view path) const;
    // Path from the root: "/Root/Child".
    std::string Path() const;

    World& world() const { return *world_; }
    Engine& engine() const;
    // How many things a reader of moved transforms looks for (the physics service: colliders in
    // its world) sit at or below this object, so its walks skip the branches without any.
    // Re-parenting carries the count along.
    int trackedBelow() const { return trackedBelow_; }
    void Track(int delta) {
        for (GameObject* g = this; g; g = g->parent_) g->trackedBelow_ += delta;
    }
    Scene* scene() const;
    bool pendingDestroy() const { return pendingDestroy_; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        c->typeId_ = TypeIdOf<T>();
        c->runs_ = Component::RunsOf<T>();
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = casts_->Cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = casts_->Cast<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object and its descendants in hierarchy order (depth first, sibling order).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    Component* GetComponentByName(std::string_view typeName) const;
    // The world's table of what each component type converts to.
    const TypeCasts& typeCasts() const { return *casts_; }

private:
    friend class World;
    friend class Component;
    void AttachComponent(std::shared_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = casts_->Cast<T>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    const TypeCasts* casts_;
    GameObject* parent_ = nullptr;  // read with the transform on every world-pose check
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    int trackedBelow_ = 0;
    Transform transform_;
    Scene* scene_ = nullptr;  // for roots; children use their root's
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class U, class T>
U* DowncastObject(T* p) {
    if constexpr (std::is_base_of_v<U, T>) {
        return p;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        if (!p) return nullptr;
        const Component& c = *p;
        if (!c.go_) return dynamic_cast<U*>(p);
        return c.go_->typeCasts().template Cast<U>(static_cast<Component*>(p));
    } else {
        return dynamic_cast<U*>(p);
    }
}

// Converts a component to U (null when it is not one), without dynamic_cast once the pair of
// types has been seen.
template <class U>
U* ComponentCast(Component& c) {
    return DowncastObject<U>(&c);
}

// References to objects and components are written as the object's path (null when gone)
// and read back by resolving that path.
template <class T>
struct JsonCodec<Handle<T>> {
    static Json Write(const Handle<T>& h) {
        T* t = h.get();
        if (!t) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>)
            return t->Path();
        else
            return t->gameObject().Path();
    }
    static bool Read(const Json& j, Handle<T>& h, const ReadContext& ctx) {
        if (j.is_null()) {
            h.reset();
            return true;
        }
        if (!j.is_string() || !ctx.resolve) return false;
        auto obj = ctx.resolve(j.get<std::string>());
        auto* go = dynamic_cast<GameObject*>(obj.get());
        if (!go) return false;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            h = Handle<T>(static_cast<T*>(go));
            return true;
        } else {
            auto* c = go->GetComponent<T>();
            if (!c) return false;
            h = Handle<T>(c);
            return true;
        }
    }
};

// Switches an object on or off unless it is gone.
inline void SetActive(const Handle<GameObject>& h, bool on) {
    if (auto* g = h.get()) g->SetActive(on);
}

}  // namespace engine
