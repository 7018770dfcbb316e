// Raycast vehicles: a dynamic chassis on suspension rays.

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/physics/PhysicsInternal.h"

namespace engine::physics {

using detail::Body;
using detail::ToBt;
using detail::ToGlm;

namespace detail {

// Wheel rays see solid bodies the chassis can touch, never the chassis itself or triggers.
class VehicleRaycaster final : public btVehicleRaycaster {
  public:
    VehicleRaycaster(const PhysicsWorld::Impl& world, const Body& chassis)
        : world_(&world), chassis_(&chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Closest final : btCollisionWorld::ClosestRayResultCallback {
            const PhysicsWorld::Impl* world;
            const Body* chassis;
            Closest(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
            bool needsCollision(btBroadphaseProxy* p) const override {
                const Body* b = BodyOf(p);
                return b != chassis && !b->trigger &&
                       world->LayersCollide(b->layer, chassis->layer);
            }
        };
        Closest cb(from, to);
        cb.world = world_;
        cb.chassis = chassis_;
        world_->world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        // Every body in the world is a btRigidBody.
        return const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
    }

  private:
    const PhysicsWorld::Impl* world_;
    const Body* chassis_;
};

}  // namespace detail

namespace {

// Chassis frame: +X right, +Y up, +Z forward. Bullet's forward is up x axle, so the axle points
// along -X; Bullet's positive steering then turns towards +X.
const btVector3 kWheelDown(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);

}  // namespace

void PhysicsWorld::Impl::SyncVehicle(Body& chassis) {
    if (chassis.vehicle == kNoVehicle) return;
    auto it = vehicles.find(chassis.vehicle);
    if (it == vehicles.end()) return;
    detail::Vehicle& v = *it->second;
    v.active = chassis.inWorld && chassis.IsDynamic();
}

void PhysicsWorld::Impl::UpdateVehicles(float dt) {
    // Run before the step rather than as a Bullet action after it: the suspension impulses then
    // take part in this step's integration and the chassis velocity read after Step is the one
    // it moved with (an action would leave a +g*dt upward velocity on a car at rest).
    for (auto& [id, v] : vehicles) {
        if (!v->active) continue;
        btRaycastVehicle& rv = *v->vehicle;
        for (int i = 0; i < rv.getNumWheels(); ++i) {
            const detail::WheelState& s = v->wheels[size_t(i)];
            const float r = rv.getWheelInfo(i).m_wheelsRadius;
            const float motor = s.motorTorque;
            const float brake = std::max(s.brakeTorque, 0.f);
            if (brake > 0.f && brake >= std::fabs(motor)) {
                // Bullet ignores the brake while an engine force acts, so a holding brake
                // replaces the motor. Its value is the largest impulse per step.
                rv.applyEngineForce(0, i);
                rv.setBrake(brake / r * dt, i);
            } else {
                const float net = motor - std::copysign(brake, motor);
                rv.applyEngineForce(net / r, i);
                rv.setBrake(0, i);
            }
        }
        rv.updateVehicle(dt);
    }
}

VehicleId PhysicsWorld::AddVehicle(BodyId chassisId, std::span<const WheelDesc> wheels) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* chassis = w.Find(chassisId);
    if (!chassis || !chassis->IsDynamic() || chassis->vehicle != kNoVehicle || wheels.empty())
        return kNoVehicle;

    auto v = std::make_unique<detail::Vehicle>();
    v->id = w.nextVehicle++;
    v->chassis = chassisId;
    v->wheels.resize(wheels.size());
    v->raycaster = std::make_unique<detail::VehicleRaycaster>(w, *chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    v->vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis->rb.get(), v->raycaster.get());
    v->vehicle->setCoordinateSystem(0, 1, 2);
    for (const WheelDesc& d : wheels) {
        const float radius = std::max(d.radius, 0.01f);
        const float rest = std::max(d.suspensionRestLength, 0.f);
        // Connection points are given relative to the chassis pose; Bullet wants them relative
        // to the centre of mass.
        const btVector3 connection = ToBt(d.connection) - chassis->offset;
        btWheelInfo& info = v->vehicle->addWheel(connection, kWheelDown, kWheelAxle, rest, radius,
                                                 tuning, d.isFront);
        info.m_suspensionStiffness = d.suspensionStiffness;
        info.m_wheelsDampingCompression = d.dampingCompression;
        info.m_wheelsDampingRelaxation = d.dampingRelaxation;
        info.m_maxSuspensionTravelCm =
            (d.maxSuspensionTravel < 0.f ? rest : d.maxSuspensionTravel) * 100.f;
        info.m_frictionSlip = d.frictionSlip;
        info.m_rollInfluence = d.rollInfluence;
        info.m_maxSuspensionForce = d.maxSuspensionForce;
    }
    const VehicleId id = v->id;
    chassis->vehicle = id;
    chassis->rb->forceActivationState(DISABLE_DEACTIVATION);
    w.vehicles.emplace(id, std::move(v));
    w.SyncVehicle(*chassis);
    return id;
}

void PhysicsWorld::RemoveVehicle(VehicleId id) {
    ++impl_->revision;
    Impl& w = *impl_;
    auto it = w.vehicles.find(id);
    if (it == w.vehicles.end()) return;
    detail::Vehicle& v = *it->second;
    if (Body* chassis = w.Find(v.chassis)) {
        chassis->vehicle = kNoVehicle;
        if (chassis->IsDynamic()) chassis->rb->forceActivationState(ACTIVE_TAG);
    }
    w.vehicles.erase(it);
}

namespace {

detail::Vehicle* FindVehicle(const PhysicsWorld::Impl& w, VehicleId id) {
    auto it = w.vehicles.find(id);
    return it == w.vehicles.end() ? nullptr : it->second.get();
}

detail::WheelState* FindWheel(const PhysicsWorld::Impl& w, VehicleId id, int wheel) {
    detail::Vehicle* v = FindVehicle(w, id);
    if (!v || wheel < 0 || size_t(wheel) >= v->wheels.size()) return nullptr;
    return &v->wheels[size_t(wheel)];
}

}  // namespace

bool PhysicsWorld::IsValidVehicle(VehicleId id) const {
    return FindVehicle(*impl_, id) != nullptr;
}

int PhysicsWorld::WheelCount(VehicleId id) const {
    const detail::Vehicle* v = FindVehicle(*impl_, id);
    return v ? int(v->wheels.size()) : 0;
}

void PhysicsWorld::SetMotorTorque(VehicleId id, int wheel, float torque) {
    ++impl_->revision;
    if (auto* s = FindWheel(*impl_, id, wheel)) s->motorTorque = torque;
}

float PhysicsWorld::GetMotorTorque(VehicleId id, int wheel) const {
    const auto* s = FindWheel(*impl_, id, wheel);
    return s ? s->motorTorque : 0.f;
}

void PhysicsWorld::SetBrakeTorque(VehicleId id, int wheel, float torque) {
    ++impl_->revision;
    if (auto* s = FindWheel(*impl_, id, wheel)) s->brakeTorque = torque;
}

float PhysicsWorld::GetBrakeTorque(VehicleId id, int wheel) const {
    const auto* s = FindWheel(*impl_, id, wheel);
    return s ? s->brakeTorque : 0.f;
}

void PhysicsWorld::SetSteerAngle(VehicleId id, int wheel, float degrees) {
    ++impl_->revision;
    auto* s = FindWheel(*impl_, id, wheel);
    if (!s) return;
    s->steerDegrees = degrees;
    FindVehicle(*impl_, id)->vehicle->setSteeringValue(glm::radians(degrees), wheel);
}

float PhysicsWorld::GetSteerAngle(VehicleId id, int wheel) const {
    const auto* s = FindWheel(*impl_, id, wheel);
    return s ? s->steerDegrees : 0.f;
}

Pose PhysicsWorld::GetWheelPose(VehicleId id, int wheel) const {
    detail::Vehicle* v = FindVehicle(*impl_, id);
    if (!v || wheel < 0 || wheel >= v->vehicle->getNumWheels()) return {};
    // The wheel basis is (-axle, up, forward) = the chassis axes, turned by steering and spin.
    // Recomputing the wheel's frame clears its ground contact; keep what the last step found.
    auto& info = v->vehicle->getWheelInfo(wheel);
    bool contact = info.m_raycastInfo.m_isInContact;
    v->vehicle->updateWheelTransform(wheel, false);
    info.m_raycastInfo.m_isInContact = contact;
    const btTransform& t = v->vehicle->getWheelTransformWS(wheel);
    return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

bool PhysicsWorld::IsWheelGrounded(VehicleId id, int wheel) const {
    const detail::Vehicle* v = FindVehicle(*impl_, id);
    if (!v || wheel < 0 || wheel >= v->vehicle->getNumWheels()) return false;
    return v->vehicle->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

}  // namespace engine::physics
