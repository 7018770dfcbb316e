// Collider and rigid-body components, and the query calls for components.

#include "platform/scene/Physics.h"
#include "platform/scene/PhysicsService.h"

namespace engine {

// ---- colliders ----
Rigidbody* Collider::attachedRigidbody() const {
    if (rb_) return rb_;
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

physics::Shape BoxCollider::BuildShape() const {
    return physics::Shape::MakeBox(glm::abs(size) * 0.5f, center);
}

physics::Shape SphereCollider::BuildShape() const {
    return physics::Shape::MakeSphere(std::abs(radius), center);
}

physics::Shape CapsuleCollider::BuildShape() const {
    const float r = std::abs(radius);
    return physics::Shape::MakeCapsule(r, std::max(std::abs(height), 2.f * r), center);
}

physics::Shape MeshCollider::BuildShape() const {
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

namespace {
// The body id of a rigid body's collider, with the rigid body's latest fields and pose pushed
// (a body made dynamic this frame takes a force at once).
physics::BodyId BodyOf(Rigidbody& rb, PhysicsService* s) {
    if (!s) return physics::kNoBody;
    s->Wake(rb);
    return rb.bodyCollider() ? rb.bodyCollider()->bodyId() : physics::kNoBody;
}
}  // namespace

glm::vec3 Rigidbody::velocity() const {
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
    const float m = std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            w.AddForce(id, force);
            break;
        case ForceMode::Acceleration:
            w.AddForce(id, force * m);
            break;
        case ForceMode::Impulse:
            w.AddImpulse(id, force);
            break;
        case ForceMode::VelocityChange:
            w.AddImpulse(id, force * m);
            break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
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

bool Physics::ScreenRaycast(const Camera& camera, const glm::vec2& screenPoint, RaycastHit& hit,
                            float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
    return Raycast(camera.engine(), camera.ScreenPointToRay(screenPoint), hit, maxDistance, mask,
                   q);
}

}  // namespace engine
