#pragma once
// Shared internals of the physics service (not for use outside platform/physics).

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/physics/PhysicsWorld.h"

namespace engine::physics {
namespace detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// A Bullet shape together with the data it points into.
struct BuiltShape {
    std::unique_ptr<btTriangleMesh> mesh;  // triangle data of a btBvhTriangleMeshShape
    std::unique_ptr<btCollisionShape> shape;
    bool convex = true;
};

// needConvex: a dynamic body cannot use a triangle mesh; it gets the hull of the vertices.
BuiltShape BuildShape(const Shape& shape, const glm::vec3& scale, bool needConvex);

struct Body {
    BodyId id = kNoBody;
    uint64_t user = 0;
    int layer = 0;
    bool trigger = false;
    bool kinematic = false;
    bool useGravity = true;
    bool enabled = true;
    bool inWorld = false;
    float mass = 0.f;
    Shape shape;
    glm::vec3 scale{1.f};
    btVector3 offset{0, 0, 0};  // body origin -> Bullet body origin (scaled shape centre), local
    VehicleId vehicle = kNoVehicle;
    // Declared in this order so the Bullet body goes before the shape it uses.
    BuiltShape built;
    std::unique_ptr<btRigidBody> rb;
    // A kinematic body standing still (goods on their shelves) gets the same bounds and the
    // same derived velocities each step: what they were last worked out from.
    const btBroadphaseProxy* boundsProxy = nullptr;  // null: work them out
    btTransform boundsFor;
    uint32_t shapeStamp = 0;  // bumped with every new built shape (trigger answers compare it)
    bool settled = false;  // the last velocities came from a pose that had not moved
    btTransform settledAt;
    btVector3 settledLinear{0, 0, 0}, settledAngular{0, 0, 0};
    btScalar settledStep = 0;

    bool IsStatic() const { return !kinematic && mass <= 0.f; }
    bool IsDynamic() const { return !kinematic && mass > 0.f; }
};

inline Body* BodyOf(const btCollisionObject* o) {
    return static_cast<Body*>(o->getUserPointer());
}
inline Body* BodyOf(const btBroadphaseProxy* p) {
    return BodyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

struct WheelState {
    float motorTorque = 0.f;
    float brakeTorque = 0.f;
    float steerDegrees = 0.f;
};

struct Vehicle {
    VehicleId id = kNoVehicle;
    BodyId chassis = kNoBody;
    bool active = false;  // the chassis is enabled and dynamic
    std::vector<WheelState> wheels;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;  // uses raycaster, so declared after it
};

}  // namespace detail

// Broadphase pair filter: layer matrix plus "only pairs that can matter".
class PairFilter final : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const PhysicsWorld::Impl& world) : world_(&world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

  private:
    const PhysicsWorld::Impl* world_;
};

// Narrowphase hook: trigger pairs only need a yes/no overlap, so convex pairs skip contact
// generation (and its costly penetration solver) for a plain distance test.
class Dispatcher final : public btCollisionDispatcher {
  public:
    Dispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl& world);

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    PhysicsWorld::Impl* world_;
};

// The dynamics world, skipping the work a still kinematic body would repeat each step: its
// bounds and its velocities come out bit for bit as before, at a fraction of the cost.
class StepWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;

  protected:
    void saveKinematicState(btScalar timeStep) override;
};

struct PhysicsWorld::Impl {
    explicit Impl(const WorldSettings& s);
    ~Impl();

    WorldSettings settings;
    PairFilter filter{*this};
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<StepWorld> world;

    std::unordered_map<BodyId, std::unique_ptr<detail::Body>> bodies;
    std::unordered_map<VehicleId, std::unique_ptr<detail::Vehicle>> vehicles;
    BodyId nextBody = 1;
    VehicleId nextVehicle = 1;
    std::array<LayerMask, kLayerCount> layerCollide{};

    // Trigger pairs overlapping after the last Step, sorted; key = trigger << 32 | other.
    std::vector<uint64_t> overlaps;
    std::vector<uint64_t> stepOverlaps;  // filled by the narrowphase during a step
    // The last answer of each convex trigger pair the narrowphase looked at, with the poses
    // and shapes it was found for: a pair neither of whose bodies moved or changed shape keeps
    // it without another distance test. Pairs not seen in a step are dropped.
    struct PairAnswer {
        btTransform atA, atB;
        uint32_t shapeA = 0, shapeB = 0;
        uint32_t seen = 0;  // the step that last asked
        bool touching = false;
    };
    std::unordered_map<uint64_t, PairAnswer> pairAnswers;
    uint32_t stepNumber = 0;
    std::vector<TriggerEvent> events;
    std::vector<TriggerEvent> pending;                             // exits caused between steps
    std::vector<std::pair<const btDbvtNode*, btScalar>> rayStack;  // scratch for ray queries

    // Resting: every change (pose, shape, force, body added or removed...) bumps `revision`.
    // A step with no change since a step that itself followed no change, and with no dynamic
    // body awake, would move nothing and find the same overlaps: it is skipped.
    uint64_t revision = 0;
    uint64_t steppedRevision = ~uint64_t{0};
    bool lastStepUnchanged = false;
    bool rested = false;
    // Dynamic bodies in the world. A body changes kind only while out of it (Reinsert), so
    // Insert and Extract keep the count.
    int dynamicInWorld = 0;
    bool AnyDynamicAwake() const;

    detail::Body* Find(BodyId id) const;
    bool LayersCollide(int a, int b) const { return (layerCollide[a & 31] >> (b & 31)) & 1u; }
    bool ShouldPair(const detail::Body& a, const detail::Body& b) const;

    // Bullet flags, mass and activation from the body's settings (body out of the world).
    void Configure(detail::Body& b);
    // Take the body out of the world and put it back (if enabled) after a change of kind,
    // shape, layer or trigger flag, so broadphase pairs are rebuilt.
    template <class F>
    void Reinsert(detail::Body& b, F&& change);
    void Insert(detail::Body& b);
    void Extract(detail::Body& b);
    void RebuildShape(detail::Body& b);
    void WakeAround(const detail::Body& b);
    void EndOverlaps(detail::Body& b);
    void SyncVehicle(detail::Body& chassis);
    void UpdateVehicles(float dt);
    void TestTriggerPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info);
    void CollectTriggerEvents();

    btTransform BulletTransform(const detail::Body& b, const Pose& p) const;
    Pose PoseOf(const detail::Body& b) const;
};

}  // namespace engine::physics
