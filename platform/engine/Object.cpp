/*
 * Transforms store local values and derive world ones on demand through World(), which caches the
 * result and checks it against the parent chain. Components and game objects keep their own flags
 * and lists, but report changes to the World and hand coroutines and delayed calls to the engine's
 * scheduler. State is changed before the World is told, so its callbacks see the new values.
 */
#include "platform/engine/Object.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

#include <atomic>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

// ---- type ids ----
TypeId detail::NextTypeId() {
    // Relaxed order is enough, since ids need only be distinct.
    static std::atomic<TypeId> next{1};  // 0 stays "no id"
    return next.fetch_add(1, std::memory_order_relaxed);
}

void TypeCasts::Learn(TypeId from, TypeId to, int32_t off) const {
    // The table grows on demand, and gaps are filled with kUnknown. Learn(3, 5, 16) on an empty
    // table makes four rows and gives row 3 six entries, of which only the last is known.
    if (rows_.size() <= from) rows_.resize(from + 1);
    auto& row = rows_[from];
    if (row.size() <= to) row.resize(to + 1, kUnknown);
    row[to] = off;
}

// ---- euler angles: rotation about Z, then X, then Y ----
glm::quat QuatFromEuler(const glm::vec3& deg) {
    glm::vec3 r = glm::radians(deg);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

static float Wrap360(float a) {
    // fmod keeps the sign, so -90 becomes 270. Values just under 360 snap to 0, so that rounding
    // noise such as -0.0001 does not read as nearly a full turn.
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 359.9995f) a = 0.f;
    return a;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx), y, z;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and cannot be
    // told apart. Yaw then takes the whole turn and roll is 0: angles (90, 30, 10) read back as
    // (90, 20, 0).
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// ---- transform ----
Transform* Transform::parent() const {
    auto* p = go_->parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    return glm::translate(glm::mat4(1.f), position_) * glm::mat4_cast(rotation_) *
           glm::scale(glm::mat4(1.f), scale_);
}

namespace {
// Stamps of built world caches: unique per thread, so a stamp names one build of one cache.
thread_local uint64_t tWorldStamps = 0;
// The open SteadyScope (0: none) and the last one opened.
thread_local uint64_t tSteady = 0;
thread_local uint64_t tSteadyScopes = 0;
}  // namespace

Transform::SteadyScope::SteadyScope() { tSteady = ++tSteadyScopes; }
// This resets to 0, not to an earlier scope, so the end of an inner scope also ends the outer
// one's shortcut.
Transform::SteadyScope::~SteadyScope() { tSteady = 0; }

// Returns the cached world matrix and rotation, rebuilding them if the local values, the parent or
// the parent's stamp changed. The parent is brought up to date first. A rebuild takes a new stamp,
// so a change high in the chain reaches each descendant when it is next asked: a parent going from
// stamp 5 to 9 no longer matches the child's parentStamp of 5.
const Transform::WorldCache& Transform::World() const {
    WorldCache& c = cache_;
    // Within one SteadyScope a cache is checked once; later calls skip the comparison and the walk
    // up the parents, so a change made in between is not noticed here. Stamp 0 means never built.
    if (tSteady != 0 && c.checkedIn == tSteady && c.stamp != 0) return c;
    const Transform* p = parent();
    const WorldCache* up = p ? &p->World() : nullptr;
    c.checkedIn = tSteady;
    if (c.stamp != 0 && c.parent == p && (!up || c.parentStamp == up->stamp) &&
        c.position == position_ && c.scale == scale_ && c.localRotation.x == rotation_.x &&
        c.localRotation.y == rotation_.y && c.localRotation.z == rotation_.z &&
        c.localRotation.w == rotation_.w)
        return c;
    c.position = position_;
    c.localRotation = rotation_;
    c.scale = scale_;
    c.parent = p;
    c.parentStamp = up ? up->stamp : 0;
    c.matrix = up ? up->matrix * localMatrix() : localMatrix();
    // Rotation is multiplied separately, not taken from the matrix, so scale does not distort it.
    c.rotation = up ? up->rotation * rotation_ : rotation_;
    c.stamp = ++tWorldStamps;
    return c;
}

glm::mat4 Transform::localToWorldMatrix() const { return World().matrix; }

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    // Only the parent's matrix is needed, so reading a position after a move does not rebuild this
    // transform's own cache.
    auto* p = parent();
    return p ? p->TransformPoint(position_) : position_;
}

void Transform::setPosition(const glm::vec3& pos) {
    auto* p = parent();
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
    // 0). The parent's matrix must be invertible, so no ancestor may have a zero scale.
    setLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

glm::quat Transform::rotation() const { return World().rotation; }

void Transform::setRotation(const glm::quat& q) {
    auto* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up over repeated turns.
    setLocalRotation(glm::normalize(p ? glm::inverse(p->rotation()) * q : q));
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& deg) { setRotation(QuatFromEuler(deg)); }
glm::vec3 Transform::localEulerAngles() const {
    return EulerFromQuat(rotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& deg) {
    setLocalRotation(QuatFromEuler(deg));
}

// Multiplies the scales axis by axis and ignores rotations between levels, so it is inexact where
// a rotated child sits under an uneven scale.
glm::vec3 Transform::lossyScale() const {
    auto* p = parent();
    return p ? p->lossyScale() * scale_ : scale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::Translate(const glm::vec3& d, bool worldSpace) {
    // A local offset is rotated but not scaled: (0, 0, 1) moves one world unit along forward() at
    // any scale.
    setPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const glm::vec3& eulerDeg, bool worldSpace) {
    glm::quat r = QuatFromEuler(eulerDeg);
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(glm::normalize(rotation_ * r));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is left as it was.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // A rotation whose +Z is dir and whose +Y leans to up.
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 m(right, realUp, dir);
    setRotation(glm::quat_cast(m));
}

void Transform::NoteMoved() {
    go_->world().NoteMoved(*this);
}

// ---- component ----
Transform& Component::transform() const { return go_->transform(); }
World& Component::world() const { return go_->world(); }
Engine& Component::engine() const { return go_->world().engine(); }
const std::string& Component::name() const { return go_->name(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    go_->world().OnEnabledChanged(*this);
}

bool Component::SetField(std::string_view name, const Json& value, const ReadContext&) {
    if (name == "enabled" && value.is_boolean()) {
        // Goes through setEnabled so that the world hears of the change.
        setEnabled(value.get<bool>());
        return true;
    }
    return false;
}

std::optional<Json> Component::GetField(std::string_view name) const {
    if (name == "enabled") return Json(enabled_);
    return std::nullopt;
}

Json Component::Reflect() const {
    Json o = Json::object();
    o["enabled"] = enabled_;
    WriteFields(o);
    return o;
}

int Component::StartCoroutine(Routine r) {
    // An inactive object or a destroyed component gets 0 and no coroutine; a merely disabled
    // component can still start one.
    if (!go_->activeInHierarchy() || destroyed_) {
        engine().log().Info("Coroutine couldn't be started because the game object '{}' is inactive!",
                            go_->name());
        return 0;
    }
    return engine().scheduler().Start(*this, std::move(r));
}
void Component::StopCoroutine(int id) { engine().scheduler().Stop(id); }
void Component::StopAllCoroutines() { engine().scheduler().StopAll(this); }

void Component::InvokeImpl(std::string key, std::function<void()> fn, float delay, float rate) {
    engine().scheduler().Invoke(*this, std::move(key), std::move(fn), delay, rate);
}
void Component::CancelInvokeImpl(const std::string& key) { engine().scheduler().Cancel(this, key); }
bool Component::IsInvokingImpl(const std::string& key) const {
    return engine().scheduler().IsInvoking(this, key);
}

// ---- game object ----
GameObject::GameObject(World& w, std::string name)
    : world_(&w), casts_(&w.typeCasts()), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // A transform noted as moved has a slot with the world, which must be given up before the
    // transform's memory goes.
    if (transform_.movedSlot_ != Transform::kNotMoved) world_->ForgetMoved(transform_);
}

Engine& GameObject::engine() const { return world_->engine(); }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    // Under an inactive parent only the object's own flag flips. The world is told only when the
    // effective state changes.
    if (was != activeInHierarchy()) world_->OnActiveChanged(*this);
}

void GameObject::setLayer(int l) {
    if (layer_ == l) return;
    layer_ = l;
    // By index: a component may add another.
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_) components_[i]->OnLayerChanged();
}

GameObject* GameObject::child(int i) const {
    return i >= 0 && i < childCount() ? children_[i].get() : nullptr;
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    world_->Reparent(*this, p, worldPositionStays);
}

Scene* GameObject::scene() const { return world_->SceneOf(*this); }

int GameObject::siblingIndex() const {
    auto& sib = world_->SiblingsOf(const_cast<GameObject&>(*this));
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int i) {
    auto& sib = world_->SiblingsOf(*this);
    int cur = siblingIndex();
    if (cur < 0) return;
    // This copy of the pointer keeps the object alive while it is out of the list.
    auto self = sib[cur];
    sib.erase(sib.begin() + cur);
    // The index counts the list without this object: moving A to 2 in A, B, C leaves B, C and
    // gives B, C, A. Larger values mean the end, which SetAsLastSibling relies on.
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, std::move(self));
    world_->OnStructureChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Walks down one child per segment, taking the first child of that name without trying later
// namesakes. A leading or trailing slash adds an empty segment, so a result of Path() does not
// work here as it stands.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (start <= path.size() && cur) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        auto seg = path.substr(start, end - start);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == seg) {
                next = c.get();
                break;
            }
        cur = next;
        start = end + 1;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    std::string p;
    for (const GameObject* g = this; g; g = g->parent_) p = "/" + g->name_ + p;
    return p;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->TypeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
    // The owner is set first because the component reaches its world and engine through it.
    c->go_ = this;
    c->id_ = 0;
    components_.push_back(c);
    world_->OnAttached(*c);
}

}  // namespace engine
