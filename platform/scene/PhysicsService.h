#pragma once
// The physics service: owns the physics worlds and runs them from the engine's fixed step.
//
// Each fixed step (after the components' FixedUpdate):
//   1. colliders enabled since the last step join the world; rigid bodies whose colliders
//      changed are regrouped; vehicles are rebuilt where wheels came or went;
//   2. changes are pushed: the fields of the colliders whose setters ran (layers, trigger
//      flags, shapes, rigid-body settings; every flat collider's, as they follow the layout),
//      and the poses and scales of colliders at or below a transform that was written
//      (kinematic bodies sweep there, dynamic ones are placed there); wheel torques and
//      steering angles. Colliders nobody wrote are not looked at;
//   3. the 3D world (and the 2D world, when it has colliders) steps once;
//   4. dynamic bodies write their poses back into their transforms, passengers follow, visible
//      wheels take their wheel's pose;
//   5. trigger transitions are delivered: OnTriggerEnter / Stay / Exit(Collider& other) on every
//      live component of both objects. A component that becomes inactive during delivery gets
//      nothing more; a collider that leaves during delivery gets its Exit at the next step.
//
// Add the service before objects with colliders are enabled (colliders look it up then).
// See Physics.h for how components map onto bodies.

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Physics.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class WheelCollider;

class PhysicsService : public Service {
  public:
    explicit PhysicsService(const physics::WorldSettings& settings = {});
    ~PhysicsService() override;
    PhysicsService(const PhysicsService&) = delete;
    PhysicsService& operator=(const PhysicsService&) = delete;

    void FixedStep(float dt) override;

    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers.
    bool queriesHitTriggers = false;

    physics::PhysicsWorld& world() { return *world_; }
    const physics::PhysicsWorld& world() const { return *world_; }
    physics::PhysicsWorld& world2D() { return *world2D_; }

    void SetGravity(const glm::vec3& g) { world_->SetGravity(g); }
    glm::vec3 gravity() const { return world_->GetGravity(); }
    // Layers that should not touch (contacts and triggers), in the 3D and the 2D world.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // ---- queries (3D colliders only) ----
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                    LayerMask mask = kDefaultRaycastLayers,
                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance = kInfinity,
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere.
    std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Joins waiting colliders and rebuilds what changed (queries do this themselves).
    void Flush();
    // Flush, then pushes every collider whose transform or fields changed since the last step.
    void SyncTransforms();

    // The collider whose body has that id (null when none).
    Collider* ColliderOf(physics::BodyId id, bool in2D = false) const;
    size_t colliderCount() const { return colliders_.size(); }
    size_t pendingCount() const { return pending_.size(); }

    // ---- called by the components ----
    void Enable(Collider& c);
    void Disable(Collider& c);
    void Enable(Rigidbody& rb);
    void Disable(Rigidbody& rb);
    void Enable(WheelCollider& w);
    void Disable(WheelCollider& w);
    void Wake(Rigidbody& rb);  // joins its colliders now, so forces have a body to act on
    void Restyle(Collider& c);  // a field the world is told about was written

  private:
    // A collider that left the world, kept alive until its Exit events are delivered.
    struct Departed {
        physics::BodyId body = physics::kNoBody;
        bool is2D = false;
        std::shared_ptr<Collider> collider;
        std::shared_ptr<Rigidbody> rigidbody;
        std::vector<std::shared_ptr<Object>> chain;  // its object and every object above
    };

    physics::PhysicsWorld& WorldOf(const Collider& c) { return c.is2D() ? *world2D_ : *world_; }
    std::unordered_map<physics::BodyId, Collider*>& MapOf(const Collider& c) {
        return c.is2D() ? byBody2D_ : byBody_;
    }
    Rigidbody* LiveRigidbodyFor(const Collider& c) const;
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Regroup(Rigidbody& rb);
    void RebuildVehicle(Rigidbody& rb);
    void RemoveVehicle(Rigidbody& rb);
    void PushChanges();
    void PushRigidbody(Rigidbody& rb);
    void PushCollider(Collider& c);  // its fields, then its pose
    void PushFields(Collider& c);
    void PushPose(Collider& c);
    void CollectMoved(const GameObject& go);  // the registered colliders at and below go
    static void SortByJoining(std::vector<Collider*>& list);
    void ReadBack();
    void Dispatch(const std::vector<physics::TriggerEvent>& events, bool in2D,
                  const std::vector<Departed>& departed);
    void Deliver(physics::TriggerEvent::Kind kind, Collider& self, Rigidbody* selfBody,
                 Collider& other);
    RaycastHit ToHit(const physics::Hit& h) const;
    physics::QueryTriggers Triggers(QueryTriggerInteraction q) const;

    std::unique_ptr<physics::PhysicsWorld> world_;
    std::unique_ptr<physics::PhysicsWorld> world2D_;
    std::unordered_map<physics::BodyId, Collider*> byBody_;
    std::unordered_map<physics::BodyId, Collider*> byBody2D_;
    std::vector<Collider*> colliders_;  // in the world
    std::vector<Collider*> pending_;    // enabled, joining at the next flush
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<Rigidbody*> regroup_;
    std::vector<Departed> departed_;  // left since the last step
    World* objects_ = nullptr;        // the scene objects' world, once a collider came
    std::vector<Collider*> moved_;    // this step's colliders below moved transforms
    std::vector<Collider*> restyled_;  // colliders in the world whose fields were written
    uint64_t removals_ = 0;           // colliders taken out so far
    size_t passengers_ = 0;
    size_t vehicles_ = 0;  // rigid bodies with a vehicle: only they have wheels to push
    size_t count2D_ = 0;
    bool vehiclesDirty_ = false;
};

}  // namespace engine
