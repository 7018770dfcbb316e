#pragma once
// Physics as the game's components see it: colliders, rigid bodies and scene queries.
//
// Colliders and rigid bodies are plain components with public fields. The PhysicsService
// (PhysicsService.h) turns them into bodies of its physics world and keeps the two in step:
//
//  - A collider joins the world on the first physics step after it is enabled (or at once when a
//    query runs first) and leaves it when it is disabled, deactivated or destroyed. Leaving while
//    inside a trigger produces the pair's OnTriggerExit at the next step.
//  - A collider without a rigid body is static. If its transform moves anyway (a walker moved by
//    code, a turning wheel) it is turned into a kinematic body the first time it moves, so it
//    still meets triggers.
//  - The rigid body (on the collider's object or a parent, see attachedRigidbody) decides how the
//    collider moves. The first collider on the rigid body's own object is the body: dynamic
//    (mass, gravity, forces) or kinematic (follows the transform). Further colliders of the same
//    rigid body (on its object or on children) are kinematic passengers that follow their
//    transforms after each step. A passenger is solid to everything, its own body included:
//    keep it clear of the body's collider, or make it a trigger (a trigger does not report
//    the colliders of its own rigid body). A collider picks its role when it joins; enabling
//    or disabling a rigid body makes its colliders join again.
//  - What the world is told is read through setters: isTrigger, center and the shape's sizes
//    (setIsTrigger, setCenter, setSize, ...), the object's layer (GameObject::setLayer) and
//    scale (the transform's setters), and a rigid body's mass / isKinematic / useGravity
//    (setMass, SetKinematic, setUseGravity) are read-only fields; each setter (and a script's
//    `set` of the field) puts the collider on the service's list of changed ones, and a
//    change takes effect at the next step. Colliders nobody wrote cost the step nothing.
//    AddForce and the velocity setters push the rigid body's fields first, so a body made
//    dynamic this frame can be thrown at once. Surface values (friction, bounciness,
//    rollingFriction) and drag are plain fields, read when the collider joins. Flat colliders
//    (Physics2D.h) are looked at every step, so their outline fields are plain.
//  - Queries see the world as of the last physics step plus colliders added since. Objects moved
//    by code are seen after the next step; SyncTransforms() pushes every moved collider at once.
//  - Trigger callbacks (OnTriggerEnter / Stay / Exit) go to every live component of both objects,
//    and also to the object of each side's rigid body when that is another object.

#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneMath.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class PhysicsService;
class Rigidbody;
class WheelCollider;
class Engine;

using LayerMask = physics::LayerMask;
inline constexpr LayerMask kAllLayers = physics::kAllLayers;
inline constexpr LayerMask kDefaultRaycastLayers = physics::kDefaultRaycastLayers;
inline constexpr int kIgnoreRaycastLayer = physics::kIgnoreRaycastLayer;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr LayerMask LayerBit(int layer) {
    return physics::LayerBit(layer);
}

// Whether a query reports trigger colliders. UseGlobal follows PhysicsService::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
SM_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

// How AddForce applies its vector: Force (N, over one step), Acceleration (m/s², over one step,
// mass ignored), Impulse (N·s, at once), VelocityChange (m/s, at once, mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
SM_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// ---- colliders ----
class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider&) = delete;  // the views below must name this collider's fields
    Collider& operator=(const Collider&) = delete;

    // Read as fields, written through the setters (see the top of this file).
    const bool& isTrigger = isTrigger_;
    const glm::vec3& center = center_;  // shape offset in the object's local space
    void setIsTrigger(bool on) { Write(isTrigger_, on); }
    void setCenter(const glm::vec3& c) { Write(center_, c); }
    // Surface, read when the collider joins the world.
    float friction = 0.5f;
    float bounciness = 0.f;
    float rollingFriction = 0.f;  // lets round goods come to rest (0: they roll on)

    // The rigid body on this object or the nearest parent that has one (null: static collider).
    Rigidbody* attachedRigidbody() const;
    // The body in the physics world (0 until the collider has joined it).
    physics::BodyId bodyId() const { return body_; }
    bool inWorld() const { return body_ != physics::kNoBody; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldSet() override { Changed(); }
    void OnLayerChanged() override { Changed(); }

    // ---- for the physics service ----
    // The shape in local space, before the object's scale.
    virtual physics::Shape BuildShape() const = 0;
    // A summary of the shape's parameters; when it changes the body gets a new shape.
    virtual glm::vec4 ShapeKey() const = 0;
    // Flat colliders live in a world of their own (see Physics2D.h).
    virtual bool is2D() const { return false; }

  protected:
    // A field the world is told about was written: the service looks at this collider at its
    // next step (nothing while it has not joined the world, which reads every field then).
    void Changed();
    template <class T>
    void Write(T& field, const T& value) {
        field = value;
        Changed();
    }

  private:
    friend class PhysicsService;
    friend class Rigidbody;
    bool isTrigger_ = false;
    glm::vec3 center_{0.f};
    bool changed_ = false;  // on the service's list of changed colliders
    enum class Role : uint8_t { Static, Promoted, Body, Passenger };
    PhysicsService* service_ = nullptr;
    physics::BodyId body_ = physics::kNoBody;
    size_t index_ = SIZE_MAX;  // in the service's list of registered colliders
    bool pending_ = false;     // enabled, waiting to join the world
    Role role_ = Role::Static;
    Rigidbody* rb_ = nullptr;  // valid while registered
    // What the world was last told.
    glm::vec3 lastPos_{0.f};
    glm::quat lastRot_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 lastScale_{1.f};
    glm::vec3 lastCenter_{0.f};
    glm::vec4 lastKey_{0.f};
    int lastLayer_ = 0;
    bool lastTrigger_ = false;
    uint64_t placedFrom_ = 0;  // the world stamp of the transform lastPos_ and friends came from
};

// An axis-aligned box in local space: `size` is its full extent.
class BoxCollider : public Collider {
    SM_COMPONENT(BoxCollider, isTrigger, center, size, friction, bounciness, rollingFriction)
  public:
    const glm::vec3& size = size_;
    void setSize(const glm::vec3& s) { Write(size_, s); }
    physics::Shape BuildShape() const override;
    glm::vec4 ShapeKey() const override { return {size, 0.f}; }

  private:
    glm::vec3 size_{1.f};
};

class SphereCollider : public Collider {
    SM_COMPONENT(SphereCollider, isTrigger, center, radius, friction, bounciness, rollingFriction)
  public:
    const float& radius = radius_;
    void setRadius(float r) { Write(radius_, r); }
    physics::Shape BuildShape() const override;
    glm::vec4 ShapeKey() const override { return {radius, 0.f, 0.f, 0.f}; }

  private:
    float radius_ = 0.5f;
};

// Upright (local Y) capsule; height is the full height including the caps.
class CapsuleCollider : public Collider {
    SM_COMPONENT(CapsuleCollider, isTrigger, center, radius, height, friction, bounciness,
                 rollingFriction)
  public:
    const float& radius = radius_;
    const float& height = height_;
    void setRadius(float r) { Write(radius_, r); }
    void setHeight(float h) { Write(height_, h); }
    physics::Shape BuildShape() const override;
    glm::vec4 ShapeKey() const override { return {radius, height, 0.f, 0.f}; }

  private:
    float radius_ = 0.5f;
    float height_ = 2.f;
};

// A triangle soup in local space, for static level geometry (a moving one collides with the
// convex hull of its vertices). Rays hit front faces (counter-clockwise seen from outside).
// After changing the arrays or `convex` at run time call MarkChanged() so the body picks them
// up (a script's `set` of them does).
class MeshCollider : public Collider {
    SM_COMPONENT(MeshCollider, isTrigger, center, vertices, indices, convex, friction, bounciness,
                 rollingFriction)
  public:
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    bool convex = false;            // use the convex hull of the vertices instead

    void MarkChanged() {
        ++version_;
        Changed();
    }
    physics::Shape BuildShape() const override;
    glm::vec4 ShapeKey() const override {
        return {static_cast<float>(version_), convex ? 1.f : 0.f,
                static_cast<float>(vertices.size()), static_cast<float>(indices.size())};
    }

  private:
    uint32_t version_ = 0;
};

// ---- rigid body ----
class Rigidbody : public Component {
    SM_COMPONENT(Rigidbody, mass, drag, angularDrag, useGravity, isKinematic)
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = delete;  // the views below must name this body's fields
    Rigidbody& operator=(const Rigidbody&) = delete;

    // Read as fields, written through the setters, which tell the physics service.
    const float& mass = mass_;
    const bool& useGravity = useGravity_;
    const bool& isKinematic = isKinematic_;
    void setMass(float m) { Write(mass_, m); }
    void setUseGravity(bool on) { Write(useGravity_, on); }
    void SetKinematic(bool on) { Write(isKinematic_, on); }  // also the script operation
    // Read when the body joins the world.
    float drag = 0.f;           // linear damping
    float angularDrag = 0.05f;  // angular damping

    // Linear velocity of the body (zero while it is not in the world or not dynamic).
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const glm::vec3& w);

    // Ignored by kinematic bodies and by a rigid body without a collider on its own object.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Moves the object; a kinematic body sweeps there in the next step, pushing what is in the
    // way, a dynamic one is placed there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    bool IsSleeping() const;
    void WakeUp();

    // The collider that carries the body (null when there is none yet).
    Collider* bodyCollider() const { return primary_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldSet() override { Changed(); }

    // Script forms.
    void AddForceXYZ(float x, float y, float z, ForceMode mode) { AddForce({x, y, z}, mode); }
    void AddImpulseXYZ(float x, float y, float z) { AddForce({x, y, z}, ForceMode::Impulse); }

  private:
    friend class PhysicsService;
    friend class WheelCollider;
    void Changed();  // the collider that carries the body goes on the service's changed list
    template <class T>
    void Write(T& field, const T& value) {
        field = value;
        Changed();
    }
    float mass_ = 1.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    PhysicsService* service_ = nullptr;
    Collider* primary_ = nullptr;
    size_t index_ = SIZE_MAX;
    // Settings last given to the world.
    float lastMass_ = 0.f;
    float lastDrag_ = 0.f;
    float lastAngularDrag_ = 0.f;
    bool lastGravity_ = true;
    bool lastKinematic_ = false;
    glm::vec3 lastBodyPos_{0.f};  // pose last read back from the world
    glm::quat lastBodyRot_{1.f, 0.f, 0.f, 0.f};
    // Raycast vehicle built from the wheel colliders below this body (see Vehicle.h).
    physics::VehicleId vehicle_ = physics::kNoVehicle;
    bool vehicleDirty_ = false;
    std::vector<WheelCollider*> wheels_;
};

// ---- queries ----
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Transform* transform = nullptr;    // the collider's object's transform
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

// The query calls for components: each finds the engine's PhysicsService and reports nothing
// when there is none. Directions need not be unit length.
struct Physics {
    static PhysicsService* Service(Engine& e);

    static bool Raycast(Engine& e, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Engine& e, const Ray& ray, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray crosses, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Engine& e, const Ray& ray, float maxDistance = kInfinity,
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(Engine& e, const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider the swept sphere meets, in the order it meets them.
    static std::vector<RaycastHit> SphereCastAll(
        Engine& e, const Ray& ray, float radius, float maxDistance = kInfinity,
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        Engine& e, const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Whether a sphere cast along the ray (or an overlap at its origin) could meet the collider
    // at all: false only when the collider lies clear of everything the cast sweeps. Joins the
    // waiting colliders first, as the queries do.
    static bool MayMeet(Engine& e, const Collider& c, const Ray& ray, float radius,
                        float maxDistance);
    // The ray through a screen point (pixels, origin top-left) of a camera.
    static bool ScreenRaycast(const Camera& camera, const glm::vec2& screenPoint, RaycastHit& hit,
                              float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
