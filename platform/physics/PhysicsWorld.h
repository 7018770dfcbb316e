#pragma once
// The game's physics world: rigid bodies, triggers, scene queries and raycast vehicles.
//
// Everything is addressed by id so scene components can hold a BodyId and sync with their
// transform: push the transform with SetPose (teleport) or MovePose (kinematic motion) before
// Step, read dynamic bodies back with GetPose after it. Step advances exactly one fixed step;
// the caller owns the clock (50 Hz in the game).
//
// Trigger overlaps are reported as events after each Step (see Events()). An overlap that ends
// because a body was removed, disabled or changed its trigger flag produces its Exit at the next
// Step, at the front of that step's list.
//
// Queries see the world as of the last Step plus every pose set since. A ray or sweep that starts
// inside a collider does not report that collider (it still reports others behind it).
// A disabled body takes no part in anything: no contacts, queries, events or vehicle updates.
//
// Single-threaded; not copyable.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine::physics {

class PhysicsWorld {
  public:
    explicit PhysicsWorld(const WorldSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- bodies ----
    BodyId AddBody(const BodyDesc& desc);
    // Removing an unknown id does nothing. Removes the vehicle built on the body too.
    void RemoveBody(BodyId id);
    bool IsValid(BodyId id) const;
    size_t BodyCount() const;

    void SetEnabled(BodyId id, bool enabled);
    bool IsEnabled(BodyId id) const;

    // Teleport: no velocity is derived from the jump; bodies resting nearby are woken.
    void SetPose(BodyId id, const Pose& pose);
    // Kinematic bodies: reach `pose` during the next Step, pushing dynamic bodies on the way.
    // Other bodies: same as SetPose.
    void MovePose(BodyId id, const Pose& pose);
    Pose GetPose(BodyId id) const;
    // The box the queries test the body by first; false when the body is not in the world.
    bool GetBounds(BodyId id, glm::vec3& lo, glm::vec3& hi) const;

    void SetShape(BodyId id, const Shape& shape);
    void SetScale(BodyId id, const glm::vec3& scale);
    void SetTrigger(BodyId id, bool isTrigger);
    bool IsTrigger(BodyId id) const;
    void SetKinematic(BodyId id, bool kinematic);
    bool IsKinematic(BodyId id) const;
    // True for a dynamic body (mass > 0, not kinematic).
    bool IsDynamic(BodyId id) const;
    void SetMass(BodyId id, float mass);
    float GetMass(BodyId id) const;
    void SetUseGravity(BodyId id, bool useGravity);
    void SetLayer(BodyId id, int layer);
    int GetLayer(BodyId id) const;
    void SetUser(BodyId id, uint64_t user);
    uint64_t GetUser(BodyId id) const;  // 0 for an unknown id

    // Dynamic bodies only (others ignore these; velocity getters return zero for static ones).
    // An impulse changes velocity by impulse / mass at once.
    void AddImpulse(BodyId id, const glm::vec3& impulse);
    // A force acts over the next Step only.
    void AddForce(BodyId id, const glm::vec3& force);
    void SetLinearVelocity(BodyId id, const glm::vec3& v);
    glm::vec3 GetLinearVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, const glm::vec3& w);
    glm::vec3 GetAngularVelocity(BodyId id) const;
    bool IsSleeping(BodyId id) const;
    void WakeUp(BodyId id);

    // ---- layers ----
    // Which layer pairs touch (contacts and trigger events). All pairs do by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    void SetGravity(const glm::vec3& g);
    glm::vec3 GetGravity() const;

    // ---- simulation ----
    // Exactly one step of dt seconds (dt <= 0 only delivers pending events).
    void Step(float dt);
    // Whether the last Step was skipped because everything rested (nothing moved).
    bool Rested() const;
    // Trigger transitions of the last Step, in a stable order.
    const std::vector<TriggerEvent>& Events() const;

    // ---- queries ----
    std::optional<Hit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                               float maxDistance = kUnlimited,
                               LayerMask mask = kDefaultRaycastLayers,
                               QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every body the ray crosses (first hit per body), nearest first.
    std::vector<Hit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance = kUnlimited,
                                LayerMask mask = kDefaultRaycastLayers,
                                QueryTriggers triggers = QueryTriggers::Ignore) const;
    std::optional<Hit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                  float maxDistance = kUnlimited,
                                  LayerMask mask = kDefaultRaycastLayers,
                                  QueryTriggers triggers = QueryTriggers::Ignore) const;
    std::vector<Hit> SphereCastAll(const glm::vec3& origin, float radius,
                                   const glm::vec3& direction, float maxDistance = kUnlimited,
                                   LayerMask mask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Bodies touching or inside the sphere, ordered by id.
    std::vector<BodyId> OverlapSphere(const glm::vec3& center, float radius,
                                      LayerMask mask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;

    // ---- vehicles ----
    // The chassis must be a dynamic body; it never sleeps while it carries a vehicle. Wheels are
    // numbered in the order given. Returns kNoVehicle for an unusable chassis.
    VehicleId AddVehicle(BodyId chassis, std::span<const WheelDesc> wheels);
    void RemoveVehicle(VehicleId id);
    bool IsValidVehicle(VehicleId id) const;
    int WheelCount(VehicleId id) const;
    // Torques in N·m. A brake at least as strong as the motor holds the wheel (motor ignored);
    // a weaker brake subtracts from the motor torque.
    void SetMotorTorque(VehicleId id, int wheel, float torque);
    float GetMotorTorque(VehicleId id, int wheel) const;
    void SetBrakeTorque(VehicleId id, int wheel, float torque);
    float GetBrakeTorque(VehicleId id, int wheel) const;
    // Degrees; positive turns the car towards its right (+X).
    void SetSteerAngle(VehicleId id, int wheel, float degrees);
    float GetSteerAngle(VehicleId id, int wheel) const;
    // World pose of the wheel centre; at rest its rotation equals the chassis rotation, then it
    // adds steering (about up) and spin (about right).
    Pose GetWheelPose(VehicleId id, int wheel) const;
    bool IsWheelGrounded(VehicleId id, int wheel) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
