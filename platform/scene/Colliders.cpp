// Collider and rigid-body components, and the query calls for components.

#include "platform/scene/Physics.h"
#include "platform/scene/PhysicsService.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// ---- colliders ----
Rigidbody* Collider::attachedRigidbody() const {
    // Connects collider and rigid-body components to the physics service, and gives game code its
    // query calls. Enabling a component hands it to the service, and later edits reach the body
    // through Restyle. Colliders build the shapes, while a Rigidbody acts through the body of its
    // collider. Velocity setters, forces and WakeUp go through BodyOf, which syncs the body first;
    // the getters read the world directly. Queries forward to the service and return an empty
    // result when there is none.
    if (rb_) return rb_;
    // Without a cached body, the nearest Rigidbody at or above this object decides. If that one is
    // inactive the search ends with null and does not go further up.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* rb = g->GetComponent<Rigidbody>()) return rb->isActiveAndEnabled() ? rb : nullptr;
    return nullptr;
}

void Collider::OnEnable() {
    if (auto* s = engine().GetService<PhysicsService>()) s->Enable(*this);
}

void Collider::OnDisable() {
    if (service_) service_->Disable(*this);
}

void Collider::Changed() {
    // Nothing to do before the body exists, or while changed_ is already set.
    if (service_ && !changed_ && body_ != physics::kNoBody) service_->Restyle(*this);
}

physics::Shape BoxCollider::BuildShape() const {
    // Passes half sizes, so a size of (2, 1, 4) gives (1, 0.5, 2). Negative sizes are mirrored to
    // positive.
    return physics::Shape::MakeBox(glm::abs(size) * 0.5f, center);
}

physics::Shape SphereCollider::BuildShape() const {
    return physics::Shape::MakeSphere(std::abs(radius), center);
}

physics::Shape CapsuleCollider::BuildShape() const {
    const float r = std::abs(radius);
    // The height is kept at twice the radius or more: radius 0.5 with height 0.4 passes 1.0.
    return physics::Shape::MakeCapsule(r, std::max(std::abs(height), 2.f * r), center);
}

physics::Shape MeshCollider::BuildShape() const {
    // A convex hull is built from the vertices alone; indices matter only for the triangle mesh.
    physics::Shape s = convex ? physics::Shape::MakeConvexHull(vertices)
                              : physics::Shape::MakeMesh(vertices, indices);
    s.center = center;
    return s;
}

// ---- rigid body ----
void Rigidbody::OnEnable() {
    if (auto* s = engine().GetService<PhysicsService>()) s->Enable(*this);
}

void Rigidbody::OnDisable() {
    if (service_) service_->Disable(*this);
}

void Rigidbody::Changed() {
    // Without a collider in the world there is nothing to tell: one that joins reads the fields.
    if (primary_) primary_->Changed();
}

namespace {
// The body id of a rigid body's collider, with the rigid body's latest fields and pose pushed
// (a body made dynamic this frame takes a force at once).
physics::BodyId BodyOf(Rigidbody& rb, PhysicsService* s) {
    if (!s) return physics::kNoBody;
    s->Wake(rb);
    // The collider is looked up after Wake, so the id reflects what the sync left behind. Callers
    // treat kNoBody as false and do nothing.
    return rb.bodyCollider() ? rb.bodyCollider()->bodyId() : physics::kNoBody;
}
}  // namespace

glm::vec3 Rigidbody::velocity() const {
    // Reads without waking or syncing the body, and reports zero while there is none.
    if (!service_ || !primary_) return glm::vec3(0.f);
    return service_->world().GetLinearVelocity(primary_->bodyId());
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (auto id = BodyOf(*this, service_)) service_->world().SetLinearVelocity(id, v);
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (!service_ || !primary_) return glm::vec3(0.f);
    return service_->world().GetAngularVelocity(primary_->bodyId());
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (auto id = BodyOf(*this, service_)) service_->world().SetAngularVelocity(id, w);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    const physics::BodyId id = BodyOf(*this, service_);
    if (!id) return;
    if (isKinematic) return;
    auto& w = service_->world();
    // The floor keeps the mass factor positive for a zero or negative mass.
    const float m = std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            w.AddForce(id, force);
            break;
        case ForceMode::Acceleration:
            // Scaling by mass cancels the division in the world: an acceleration of 3 at mass 2
            // becomes a force of 6.
            w.AddForce(id, force * m);
            break;
        case ForceMode::Impulse:
            w.AddImpulse(id, force);
            break;
        case ForceMode::VelocityChange:
            // Same scaling, but applied at once: a change of 3 at mass 2 is an impulse of 6, and 6
            // / 2 gives 3 again.
            w.AddImpulse(id, force * m);
            break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // Writes only the transform; no physics call is made here.
    transform().setPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    transform().setRotation(rotation);
}

bool Rigidbody::IsSleeping() const {
    return service_ && primary_ && service_->world().IsSleeping(primary_->bodyId());
}

void Rigidbody::WakeUp() {
    if (auto id = BodyOf(*this, service_)) service_->world().WakeUp(id);
}

// ---- query calls ----
PhysicsService* Physics::Service(Engine& e) {
    return e.GetService<PhysicsService>();
}

bool Physics::Raycast(Engine& e, const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q) {
    auto* s = Service(e);
    // Without a service the call returns false and leaves hit untouched.
    return s && s->Raycast(ray, hit, maxDistance, mask, q);
}

bool Physics::Raycast(Engine& e, const Ray& ray, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(e, ray, hit, maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Engine& e, const Ray& ray, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction q) {
    auto* s = Service(e);
    return s ? s->RaycastAll(ray, maxDistance, mask, q) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(Engine& e, const Ray& ray, float radius, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
    auto* s = Service(e);
    return s && s->SphereCast(ray, radius, hit, maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::SphereCastAll(Engine& e, const Ray& ray, float radius,
                                               float maxDistance, LayerMask mask,
                                               QueryTriggerInteraction q) {
    auto* s = Service(e);
    return s ? s->SphereCastAll(ray, radius, maxDistance, mask, q) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Engine& e, const glm::vec3& center, float radius,
                                              LayerMask mask, QueryTriggerInteraction q) {
    auto* s = Service(e);
    return s ? s->OverlapSphere(center, radius, mask, q) : std::vector<Collider*>{};
}

// A cheap pre-test before a real query: false means the sweep misses the collider's bounds, true
// only that it may hit.
bool Physics::MayMeet(Engine& e, const Collider& c, const Ray& ray, float radius,
                      float maxDistance) {
    auto* s = Service(e);
    // Flushed before the bounds are read, so that pending component changes count.
    if (s) s->Flush();
    glm::vec3 lo, hi;
    // Not placed yet (a query places it first) or flat: it may.
    if (!s || c.is2D() || !s->world().GetBounds(c.bodyId(), lo, hi)) return true;
    // Growing the box by the radius covers slightly more than a rounded sweep at the corners, so
    // the error falls on the side of true.
    const glm::vec3 pad(std::max(radius, 0.f) + 0.05f);
    lo -= pad;
    hi += pad;
    // The swept segment against the padded box, one axis at a time.
    const float len = glm::length(ray.direction);
    const glm::vec3 dir = len > 0.f ? ray.direction / len : glm::vec3(0.f);
    // A zero direction leaves no reach, which reduces the test to whether the origin lies in the
    // padded box.
    const float reach = len > 0.f ? std::max(maxDistance, 0.f) : 0.f;
    float enter = 0.f, leave = std::isfinite(reach) ? reach : std::numeric_limits<float>::max();
    for (int a = 0; a < 3; ++a) {
        // Parallel to this axis there is no crossing to divide for; the origin must already lie
        // between the two faces.
        if (std::abs(dir[a]) < 1e-8f) {
            if (ray.origin[a] < lo[a] || ray.origin[a] > hi[a]) return false;
            continue;
        }
        // Distances to both faces, swapped when travelling backwards. From x = 0 along +x, a box
        // from 4 to 6 gives 4 and 6; with a reach of 3, enter 4 exceeds leave 3 and the ray
        // misses.
        float t0 = (lo[a] - ray.origin[a]) / dir[a], t1 = (hi[a] - ray.origin[a]) / dir[a];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool Physics::ScreenRaycast(const Camera& camera, const glm::vec2& screenPoint, RaycastHit& hit,
                            float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
    return Raycast(camera.engine(), camera.ScreenPointToRay(screenPoint), hit, maxDistance, mask,
                   q);
}

}  // namespace engine
