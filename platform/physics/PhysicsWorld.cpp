// Bodies, simulation step and trigger events.

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/PhysicsInternal.h"

namespace engine::physics {

using detail::Body;
using detail::ToBt;
using detail::ToGlm;

namespace {

// How far beyond a moved or removed body's bounds sleeping neighbours are woken.
constexpr btScalar kWakeMargin = 0.05f;

// Keeps rigid bodies in a Bullet world, addresses them by id, steps that world and turns trigger
// overlaps into Enter, Stay and Exit events. Calls that change how a body pairs or what kind it is
// go through Reinsert, which takes the body out, changes it, configures it again and puts it back
// so that its pairs are rebuilt. Step runs Bullet, whose near callback sends trigger pairs to
// TestTriggerPair; the keys gathered there are merged with the last sorted overlap list to give
// the events. Exits caused between steps wait in a pending list until the next Step. Mutators
// raise a revision number, which Step compares to decide whether a resting world can skip
// simulation.
uint64_t PairKey(BodyId trigger, BodyId other) {
    return (uint64_t(trigger) << 32) | other;
}
// The trigger sits in the high half, so sorted keys are grouped by trigger id and then by the
// other body. Trigger 3 with body 7 gives 0x0000000300000007, from which 3 and 7 are read back.
BodyId KeyTrigger(uint64_t key) {
    return BodyId(key >> 32);
}
BodyId KeyOther(uint64_t key) {
    return BodyId(key & 0xffffffffu);
}

// Scales to unit length, which a rotation handed to Bullet needs. A length near zero cannot be
// divided by, and a NaN length fails the comparison too; both give the identity rotation (w is the
// first argument).
glm::quat Normalized(const glm::quat& q) {
    const float len = glm::length(q);
    return len > 1e-6f ? q / len : glm::quat{1.f, 0.f, 0.f, 0.f};
}

// Wakes the bodies whose broadphase boxes meet the probed box. Static and kinematic ones are
// passed over, since they do not fall asleep from resting, and so is the body the probe is made
// for, which would otherwise find itself.
struct WakeCallback final : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (obj != self && !obj->isStaticOrKinematicObject()) obj->activate(true);
        return true;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pair filter

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Once this callback is set, Bullet asks it in place of its own group and mask test, and only
    // when a pair is about to be added. A change to a layer, trigger flag or kind therefore needs
    // the body taken out and put back.
    return world_->ShouldPair(*detail::BodyOf(a), *detail::BodyOf(b));
}

// Extract has to run before the change: it wakes neighbours at the old bounds and lowers the
// dynamic count by the old kind, while Insert counts by the new one. A disabled body is configured
// all the same but stays out of the world.
template <class F>
void PhysicsWorld::Impl::Reinsert(detail::Body& b, F&& change) {
    Extract(b);
    change();
    Configure(b);
    if (b.enabled) Insert(b);
    SyncVehicle(b);
}

bool PhysicsWorld::Impl::ShouldPair(const Body& a, const Body& b) const {
    // The order of the tests matters. Layers can veto a trigger pair, and the static test comes
    // before the trigger test, so a static trigger does not notice static bodies. Two kinematic
    // bodies pair only if one of them is a trigger.
    if (!LayersCollide(a.layer, b.layer)) return false;
    if (a.IsStatic() && b.IsStatic()) return false;  // neither can move into the other
    if (a.trigger || b.trigger) return true;         // overlaps are wanted even without a response
    return a.IsDynamic() || b.IsDynamic();           // kinematic/static pairs need no contacts
}

// ---------------------------------------------------------------------------------------------
// World setup

PhysicsWorld::Impl::Impl(const WorldSettings& s) : settings(s) {
    layerCollide.fill(kAllLayers);
    config = std::make_unique<btDefaultCollisionConfiguration>();
    // Built in order of dependence: the world keeps plain pointers to the dispatcher, broadphase,
    // solver and configuration, so they must exist first and outlive it.
    dispatcher = std::make_unique<Dispatcher>(config.get(), *this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    // Set before any body is added, because the filter is asked at the moment a pair forms.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<StepWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                        config.get());
    world->setGravity(ToBt(settings.gravity));
    // Bodies at rest keep their bounds; everything that moves them refreshes the bounds itself.
    world->setForceUpdateAllAabbs(false);
    world->getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
}

// Bodies leave the Bullet world before they are destroyed, because the world holds plain pointers
// to them. Vehicles go first, while the bodies still exist.
PhysicsWorld::Impl::~Impl() {
    vehicles.clear();
    for (auto& [id, b] : bodies) {
        if (b->inWorld) world->removeRigidBody(b->rb.get());
        b->inWorld = false;
    }
    bodies.clear();
}

PhysicsWorld::PhysicsWorld(const WorldSettings& settings)
    : impl_(std::make_unique<Impl>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

// ---------------------------------------------------------------------------------------------
// Body helpers

Body* PhysicsWorld::Impl::Find(BodyId id) const {
    // The map owns bodies through unique_ptr, so the returned pointer stays good until that body
    // is removed, even if the map grows. Unknown and removed ids give null, which the public
    // methods turn into a no-op or a default value.
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.get();
}

// Converts a caller's pose into Bullet's transform, whose origin is the shape's centre. With
// offset (0, 1, 0), no rotation and position (5, 0, 0) the origin becomes (5, 1, 0); with a
// rotation the offset turns along. PoseOf undoes this.
btTransform PhysicsWorld::Impl::BulletTransform(const Body& b, const Pose& p) const {
    const btQuaternion q = ToBt(Normalized(p.rotation));
    btTransform t(q, ToBt(p.position));
    t.setOrigin(t(b.offset));
    return t;
}

Pose PhysicsWorld::Impl::PoseOf(const Body& b) const {
    const btTransform& t = b.rb->getWorldTransform();
    Pose p;
    p.position = ToGlm(t.getOrigin() - t.getBasis() * b.offset);
    p.rotation = ToGlm(t.getRotation());
    return p;
}

// Changes the shape and the centre offset but not the world transform, so a caller that alters the
// centre or the scale must set the transform again from a pose read beforehand.
void PhysicsWorld::Impl::RebuildShape(Body& b) {
    detail::BuiltShape next = detail::BuildShape(b.shape, b.scale, b.IsDynamic());
    b.offset = ToBt(b.shape.center * b.scale);
    // The rigid body is pointed at the new shape before the move below releases the old one; the
    // other way round it would briefly hold a dangling pointer.
    b.rb->setCollisionShape(next.shape.get());
    b.built = std::move(next);
    // The new stamp makes remembered trigger answers for this body stale, and the cleared proxy
    // makes updateAabbs work out its bounds afresh even if the pose is the same.
    ++b.shapeStamp;
    b.boundsProxy = nullptr;
}

// Brings the rigid body into line with the fields of Body: flags, mass, activation, sweeping and
// gravity. The callers here run it while the body is out of the world, since Bullet reads the
// flags when a body is added.
void PhysicsWorld::Impl::Configure(Body& b) {
    btRigidBody& rb = *b.rb;
    // A dynamic body needs a convex shape; a mesh turns into its hull and back.
    if (b.shape.kind == Shape::Mesh && b.built.convex != b.IsDynamic()) RebuildShape(b);

    // Only the three flags decided here are cleared, so a former kind leaves nothing behind and
    // other flags survive.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;

    if (b.IsDynamic()) {
        btVector3 inertia(0, 0, 0);
        b.built.shape->calculateLocalInertia(b.mass, inertia);
        rb.setMassProps(b.mass, inertia);
        rb.setCollisionFlags(flags);
        rb.updateInertiaTensor();
        // The forced variant is needed: plain setActivationState leaves DISABLE_DEACTIVATION in
        // place, so a body that was kinematic could never sleep after turning dynamic.
        rb.forceActivationState(b.vehicle != kNoVehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rb.setDeactivationTime(0);
        // Fast small items (tossed goods) sweep instead of tunnelling through shelves.
        btVector3 lo, hi;
        b.built.shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // Half the thinnest side. Bounds of 0.2 by 0.3 by 0.1 give r = 0.05: moving further than
        // that in one step starts a sweep with a sphere of radius 0.045. A threshold of 0 turns
        // sweeping off, as for triggers.
        const btScalar r = 0.5f * std::min({size.x(), size.y(), size.z()});
        rb.setCcdMotionThreshold(b.trigger ? 0 : r);
        rb.setCcdSweptSphereRadius(b.trigger ? 0 : 0.9f * r);
    } else {
        // Zero mass makes Bullet set the static flag by itself, so the flags are written after it.
        // In the reverse order a kinematic body would end up marked static as well.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(flags | (b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                  : btCollisionObject::CF_STATIC_OBJECT));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setCcdMotionThreshold(0);
        rb.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    // The flag matters besides the zero vector: Bullet hands the world's gravity to a dynamic body
    // as it is added, and again when world gravity changes, unless the flag is set.
    if (b.IsDynamic() && b.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(world->getGravity());
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    rb.setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
    // Bullet derives a kinematic body's velocity from the interpolation transform to the current
    // one. Making them equal keeps a placement from looking like motion in the next step.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
    rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
}

void PhysicsWorld::Impl::Insert(Body& b) {
    if (b.inWorld) return;
    b.boundsProxy = nullptr;  // a new proxy starts from the bounds Bullet gives it
    // Forgets the velocities remembered by saveKinematicState, so the first step after insertion
    // derives them again.
    b.settled = false;
    // The widest group and mask are enough, as PairFilter makes the real decision.
    world->addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    if (b.IsDynamic()) ++dynamicInWorld;  // (Bullet puts static bodies to sleep as they are added)
    // Must follow inWorld = true, because WakeAround ignores bodies outside the world.
    WakeAround(b);
}

// Neighbours are woken while the body is still there, so that whatever rested on it starts to
// fall. IsDynamic must still give the answer it gave in Insert, or the dynamic count drifts and
// AnyDynamicAwake goes wrong.
void PhysicsWorld::Impl::Extract(Body& b) {
    if (!b.inWorld) return;
    WakeAround(b);
    world->removeRigidBody(b.rb.get());
    b.inWorld = false;
    if (b.IsDynamic()) --dynamicInWorld;
}

void PhysicsWorld::Impl::WakeAround(const Body& b) {
    if (!b.inWorld) return;
    btVector3 lo, hi;
    // Bounds come from the current transform, not from the broadphase. A body reaching from 0 to 1
    // on an axis probes -0.05 to 1.05.
    b.rb->getCollisionShape()->getAabb(b.rb->getWorldTransform(), lo, hi);
    const btVector3 pad(kWakeMargin, kWakeMargin, kWakeMargin);
    WakeCallback cb;
    cb.self = b.rb.get();
    broadphase->aabbTest(lo - pad, hi + pad, cb);
    if (b.IsDynamic()) b.rb->activate(true);
}

// Queues an Exit for the overlaps this body takes part in, on either side of the key. It must run
// while the body can still be found, since the events carry its user value. They go to pending
// because Step clears the event list before filling it.
void PhysicsWorld::Impl::EndOverlaps(Body& b) {
    auto involves = [&](uint64_t key) { return KeyTrigger(key) == b.id || KeyOther(key) == b.id; };
    for (uint64_t key : overlaps) {
        if (!involves(key)) continue;
        const Body* t = Find(KeyTrigger(key));
        const Body* o = Find(KeyOther(key));
        pending.push_back(
            {TriggerEvent::Exit, KeyTrigger(key), KeyOther(key), t ? t->user : 0, o ? o->user : 0});
    }
    // remove_if keeps the order of what remains, so the list stays sorted for the binary search in
    // TestTriggerPair and the merge in CollectTriggerEvents.
    overlaps.erase(std::remove_if(overlaps.begin(), overlaps.end(), involves), overlaps.end());
}

// ---------------------------------------------------------------------------------------------
// Bodies

BodyId PhysicsWorld::AddBody(const BodyDesc& desc) {
    // Raised before any check, here and in the other mutators, so Step does not take its resting
    // shortcut after a call. A call that turns out to change nothing only costs full steps.
    ++impl_->revision;
    Impl& w = *impl_;
    auto body = std::make_unique<Body>();
    Body& b = *body;
    // Ids rise in order of creation; SetLayerCollision relies on this when it sorts by id.
    b.id = w.nextBody++;
    b.user = desc.user;
    b.layer = std::clamp(desc.layer, 0, kLayerCount - 1);
    b.trigger = desc.isTrigger;
    b.kinematic = desc.kinematic;
    b.useGravity = desc.useGravity;
    b.enabled = desc.enabled;
    b.mass = std::max(desc.mass, 0.f);
    b.shape = desc.shape;
    b.scale = desc.scale;
    // Needs the mass and kinematic fields set above, because IsDynamic decides whether a mesh is
    // built as a hull.
    b.built = detail::BuildShape(b.shape, b.scale, b.IsDynamic());
    b.offset = ToBt(b.shape.center * b.scale);

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.built.shape.get());
    info.m_friction = desc.friction;
    info.m_rollingFriction = desc.rollingFriction;
    info.m_restitution = desc.restitution;
    info.m_linearDamping = desc.linearDamping;
    info.m_angularDamping = desc.angularDamping;
    b.rb = std::make_unique<btRigidBody>(info);
    // The Body lives on the heap, so this pointer stays right when the unique_ptr moves into the
    // map below.
    b.rb->setUserPointer(&b);
    // The pose goes in before Configure, which copies the transform for interpolation and works
    // out the world inertia from its rotation.
    b.rb->setWorldTransform(w.BulletTransform(b, {desc.position, desc.rotation}));
    w.Configure(b);
    w.bodies.emplace(b.id, std::move(body));
    if (b.enabled) w.Insert(b);
    return b.id;
}

void PhysicsWorld::RemoveBody(BodyId id) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    if (!b) return;
    // The order matters: the vehicle goes while its body exists, the Exit events read user values
    // through Find, and Bullet lets go of the rigid body before the erase frees it.
    if (b->vehicle != kNoVehicle) RemoveVehicle(b->vehicle);
    w.EndOverlaps(*b);
    w.Extract(*b);
    w.bodies.erase(id);
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return impl_->Find(id) != nullptr;
}
size_t PhysicsWorld::BodyCount() const {
    return impl_->bodies.size();
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    if (!b || b->enabled == enabled) return;
    b->enabled = enabled;
    if (enabled) {
        // Setters may have run while the body was out, so its kind, activation and interpolation
        // pose are set again before it returns.
        w.Configure(*b);
        w.Insert(*b);
    } else {
        w.EndOverlaps(*b);
        w.Extract(*b);
    }
    w.SyncVehicle(*b);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    const Body* b = impl_->Find(id);
    return b && b->enabled;
}

// Teleports the body. The interpolation transform jumps along, so the next step derives no
// velocity from the distance. Sleeping neighbours are woken at the old place and then at the new
// one; a dynamic body keeps its velocity.
void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    if (!b) return;
    w.WakeAround(*b);  // whatever rested on or against it
    const btTransform t = w.BulletTransform(*b, pose);
    b->rb->setWorldTransform(t);
    b->rb->setInterpolationWorldTransform(t);
    if (b->kinematic) {
        b->rb->setLinearVelocity(btVector3(0, 0, 0));
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (b->inWorld) {
        // Bullet is set not to refresh the bounds of resting bodies, so a placed body must do it
        // here for queries and pairs to find it.
        w.world->updateSingleAabb(b->rb.get());
        w.WakeAround(*b);
    }
}

void PhysicsWorld::MovePose(BodyId id, const Pose& pose) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    if (!b) return;
    // Only a kinematic body in the world gets a velocity from its movement; anything else is
    // teleported.
    if (!b->kinematic || !b->inWorld) {
        SetPose(id, pose);
        return;
    }
    // The step derives the velocity from the last stepped pose to this one.
    b->rb->setWorldTransform(w.BulletTransform(*b, pose));
    w.world->updateSingleAabb(b->rb.get());
}

Pose PhysicsWorld::GetPose(BodyId id) const {
    const Body* b = impl_->Find(id);
    return b ? impl_->PoseOf(*b) : Pose{};
}

bool PhysicsWorld::GetBounds(BodyId id, glm::vec3& lo, glm::vec3& hi) const {
    const Body* b = impl_->Find(id);
    // These are the broadphase's bounds, which can be slightly wider than the shape because Bullet
    // pads them. For an unknown body or one outside the world the result is false and lo and hi
    // are left alone.
    const btBroadphaseProxy* proxy = b && b->inWorld ? b->rb->getBroadphaseHandle() : nullptr;
    if (!proxy) return false;
    lo = ToGlm(proxy->m_aabbMin);
    hi = ToGlm(proxy->m_aabbMax);
    return true;
}

void PhysicsWorld::SetShape(BodyId id, const Shape& shape) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    if (!b) return;
    // Read before the change, while the old offset still matches the transform. If the centre goes
    // from (0, 1, 0) to (0, 2, 0) at unit scale, Bullet's origin moves up by 1 and the pose
    // callers see stays put.
    const Pose pose = w.PoseOf(*b);
    w.Reinsert(*b, [&] {
        b->shape = shape;
        w.RebuildShape(*b);
        b->rb->setWorldTransform(w.BulletTransform(*b, pose));
    });
}

void PhysicsWorld::SetScale(BodyId id, const glm::vec3& scale) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    if (!b || b->scale == scale) return;
    // The offset is the shape's centre times the scale, so the pose has to be carried across as in
    // SetShape.
    const Pose pose = w.PoseOf(*b);
    w.Reinsert(*b, [&] {
        b->scale = scale;
        w.RebuildShape(*b);
        b->rb->setWorldTransform(w.BulletTransform(*b, pose));
    });
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    if (!b || b->trigger == isTrigger) return;
    // Runs before the flag flips, because the body's place in the stored keys depends on it. Old
    // overlaps end with an Exit, and pairs that still count afterwards begin again with an Enter.
    w.EndOverlaps(*b);
    w.Reinsert(*b, [&] { b->trigger = isTrigger; });
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
    const Body* b = impl_->Find(id);
    return b && b->trigger;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    if (!b || b->kinematic == kinematic) return;
    // Overlaps are not ended here: a trigger pair that still touches after the change simply goes
    // on with Stay. Configure swaps a mesh for its hull, or back, as the kind requires.
    w.Reinsert(*b, [&] {
        b->kinematic = kinematic;
        // Velocity is not carried across a change of kind.
        b->rb->setLinearVelocity(btVector3(0, 0, 0));
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
    });
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    const Body* b = impl_->Find(id);
    return b && b->kinematic;
}

bool PhysicsWorld::IsDynamic(BodyId id) const {
    const Body* b = impl_->Find(id);
    return b && b->IsDynamic();
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    if (!b) return;
    mass = std::max(mass, 0.f);
    // Going from 2 to 5 keeps a body dynamic, so it can stay in the world, while 0 to 5 turns a
    // static body dynamic and needs Reinsert. A kinematic body just stores the mass until it stops
    // being kinematic.
    if ((mass > 0.f) == (b->mass > 0.f) || b->kinematic) {
        // Same kind: just new mass properties.
        b->mass = mass;
        if (b->IsDynamic()) {
            btVector3 inertia(0, 0, 0);
            b->built.shape->calculateLocalInertia(mass, inertia);
            b->rb->setMassProps(mass, inertia);
            b->rb->updateInertiaTensor();
            // Bullet keeps gravity as a force, acceleration times mass, so it is set after the new
            // mass: at -10, going from mass 2 to 5 takes the force from -20 to -50.
            if (b->useGravity) b->rb->setGravity(w.world->getGravity());
        }
        return;
    }
    w.Reinsert(*b, [&] { b->mass = mass; });
}

float PhysicsWorld::GetMass(BodyId id) const {
    const Body* b = impl_->Find(id);
    return b ? b->mass : 0.f;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    if (!b || b->useGravity == useGravity) return;
    b->useGravity = useGravity;
    btRigidBody& rb = *b->rb;
    if (b->IsDynamic() && useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(w.world->getGravity());
        // A sleeping body is not simulated and would stay where it is. For a static or kinematic
        // body the choice is only stored, and Configure applies it once the body turns dynamic.
        rb.activate(true);
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    ++impl_->revision;
    Impl& w = *impl_;
    Body* b = w.Find(id);
    // Clamped before the comparison, so an out-of-range layer that lands on the current one does
    // not cause a reinsertion.
    layer = std::clamp(layer, 0, kLayerCount - 1);
    if (!b || b->layer == layer) return;
    w.Reinsert(*b, [&] { b->layer = layer; });
}

int PhysicsWorld::GetLayer(BodyId id) const {
    const Body* b = impl_->Find(id);
    return b ? b->layer : 0;
}

void PhysicsWorld::SetUser(BodyId id, uint64_t user) {
    ++impl_->revision;
    // Events copy the user value when they are made, so Exits already pending keep the old one.
    if (Body* b = impl_->Find(id)) b->user = user;
}

uint64_t PhysicsWorld::GetUser(BodyId id) const {
    const Body* b = impl_->Find(id);
    return b ? b->user : 0;
}

void PhysicsWorld::AddImpulse(BodyId id, const glm::vec3& impulse) {
    ++impl_->revision;
    Body* b = impl_->Find(id);
    if (!b || !b->IsDynamic() || !b->inWorld) return;
    // Woken first, since Bullet does not move a sleeping body. The impulse changes the velocity at
    // once: 10 on a mass of 2 adds 5.
    b->rb->activate(true);
    b->rb->applyCentralImpulse(ToBt(impulse));
}

void PhysicsWorld::AddForce(BodyId id, const glm::vec3& force) {
    ++impl_->revision;
    Body* b = impl_->Find(id);
    if (!b || !b->IsDynamic() || !b->inWorld) return;
    b->rb->activate(true);
    // The force acts over the next simulated step and Bullet then clears it, so a lasting push has
    // to be added again before each step.
    b->rb->applyCentralForce(ToBt(force));
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const glm::vec3& v) {
    ++impl_->revision;
    Body* b = impl_->Find(id);
    // Unlike an impulse this also works on a dynamic body outside the world, which keeps the
    // velocity until it is inserted.
    if (!b || !b->IsDynamic()) return;
    b->rb->activate(true);
    b->rb->setLinearVelocity(ToBt(v));
}

glm::vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    const Body* b = impl_->Find(id);
    // For a kinematic body this is the velocity the last step derived from its movement.
    if (!b || b->IsStatic()) return glm::vec3{0.f};
    return ToGlm(b->rb->getLinearVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& v) {
    ++impl_->revision;
    Body* b = impl_->Find(id);
    if (!b || !b->IsDynamic()) return;
    b->rb->activate(true);
    b->rb->setAngularVelocity(ToBt(v));
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const Body* b = impl_->Find(id);
    if (!b || b->IsStatic()) return glm::vec3{0.f};
    return ToGlm(b->rb->getAngularVelocity());
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const Body* b = impl_->Find(id);
    // A body that merely wants to sleep still counts as awake; Bullet puts whole islands to sleep
    // together.
    return b && b->IsDynamic() && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(BodyId id) {
    ++impl_->revision;
    Body* b = impl_->Find(id);
    if (b && b->IsDynamic()) b->rb->activate(true);
}

// ---------------------------------------------------------------------------------------------
// Layers and gravity

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    ++impl_->revision;
    Impl& w = *impl_;
    a = std::clamp(a, 0, kLayerCount - 1);
    b = std::clamp(b, 0, kLayerCount - 1);
    if (w.LayersCollide(a, b) == collide) return;
    // The table is kept symmetric, which is why the early return above can look at one direction
    // only. For layers 1 and 3, row 1 changes its entry for 3 and row 3 its entry for 1.
    auto set = [&](int x, int y) {
        if (collide)
            w.layerCollide[x] |= LayerBit(y);
        else
            w.layerCollide[x] &= ~LayerBit(y);
    };
    set(a, b);
    set(b, a);
    // Rebuild the pairs of every body on either layer, in the order the bodies were made: the
    // order they go back into the world is the order their contacts are solved in, and the
    // map's own order differs between standard libraries.
    std::vector<BodyId> ids;
    for (auto& [id, body] : w.bodies)
        if (body->layer == a || body->layer == b) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    // Nothing on the body itself changes; going out and in again is what makes Bullet ask the
    // filter anew.
    for (BodyId id : ids) w.Reinsert(*w.bodies.at(id), [] {});
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    return impl_->LayersCollide(a, b);
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    ++impl_->revision;
    Impl& w = *impl_;
    w.settings.gravity = g;
    w.world->setGravity(ToBt(g));
    // Bullet passes new world gravity only to active bodies it holds. This loop also reaches
    // sleeping ones, which are woken to feel it, and disabled ones, which have it ready for their
    // return.
    for (auto& [id, b] : w.bodies) {
        if (!b->IsDynamic() || !b->useGravity) continue;
        b->rb->setGravity(ToBt(g));
        if (b->inWorld) b->rb->activate(true);
    }
}

glm::vec3 PhysicsWorld::GetGravity() const {
    return impl_->settings.gravity;
}

// ---------------------------------------------------------------------------------------------
// Step and trigger events

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    w.events.clear();
    // Exits queued since the last step become the first events of this one, and pending takes over
    // the emptied vector.
    w.events.swap(w.pending);
    w.rested = false;
    // Written so that NaN is refused along with zero and negative steps. Pending events have been
    // delivered by then.
    if (!(dt > 0.f)) return;
    const bool unchanged = w.revision == w.steppedRevision;
    w.steppedRevision = w.revision;
    // Two unchanged steps in a row are needed. After a MovePose before step 10, step 10 derives a
    // velocity, step 11 still runs in full to derive it again from a pose that stands still, and
    // step 12 is the first that may rest.
    if (unchanged && w.lastStepUnchanged && w.vehicles.empty() && !w.AnyDynamicAwake()) {
        // Nothing moves and nothing moved: the overlaps stand, each one more Stay.
        w.rested = true;
        for (uint64_t key : w.overlaps) {
            const Body* t = w.Find(KeyTrigger(key));
            const Body* o = w.Find(KeyOther(key));
            w.events.push_back({TriggerEvent::Stay, KeyTrigger(key), KeyOther(key), t ? t->user : 0,
                                o ? o->user : 0});
        }
        return;
    }
    w.lastStepUnchanged = unchanged;
    w.stepOverlaps.clear();
    if (++w.stepNumber == 0) w.stepNumber = 1;  // 0 marks an answer never given
    w.UpdateVehicles(dt);
    // maxSubSteps = 0: one step of exactly dt, no interpolation.
    w.world->stepSimulation(dt, 0, dt);
    // Bullet refreshes the bounds of moving bodies at the start of a step; refresh those the
    // step moved now so queries between steps see bodies where they are. Kinematic bodies only
    // move when they are placed, which refreshes their bounds there and then.
    const btCollisionObjectArray& objs = w.world->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i)
        if (objs[i]->isActive() && !objs[i]->isStaticOrKinematicObject())
            w.world->updateSingleAabb(objs[i]);
    // Must follow the simulation, whose near callbacks fill stepOverlaps.
    w.CollectTriggerEvents();
}

void StepWorld::updateAabbs() {
    // Bullet's own loop, but a kinematic body that has not moved since its last refresh keeps
    // the bounds it was given then (they were worked out from that very pose); the broadphase
    // still hears of them, as it did.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        Body* b = o->isKinematicObject() ? detail::BodyOf(o) : nullptr;
        btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        // Both checks are needed: the pose shows that the body stood still, and the proxy that
        // neither its shape nor its place in the broadphase was replaced, since RebuildShape and
        // Insert clear it.
        if (b && proxy && b->boundsProxy == proxy && b->boundsFor == o->getWorldTransform()) {
            m_broadphasePairCache->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax,
                                           m_dispatcher1);
            continue;
        }
        updateSingleAabb(o);
        if (b) {
            b->boundsProxy = proxy;
            b->boundsFor = o->getWorldTransform();
        }
    }
}

void StepWorld::saveKinematicState(btScalar timeStep) {
    // Bullet's own loop, but the velocities of a kinematic body that stood still through the
    // last step as well are not derived again from the same two poses.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* rb = btRigidBody::upcast(m_collisionObjects[i]);
        if (!rb || rb->getActivationState() == ISLAND_SLEEPING || !rb->isKinematicObject())
            continue;
        Body* b = detail::BodyOf(rb);
        const btTransform& at = rb->getWorldTransform();
        // The same time step is required because velocities are distance over time, and a motion
        // state could supply a new pose. Comparing the velocities catches any that were set from
        // outside since they were remembered.
        if (b->settled && b->settledStep == timeStep && !rb->getMotionState() &&
            at == b->settledAt && rb->getInterpolationWorldTransform() == b->settledAt &&
            rb->getLinearVelocity() == b->settledLinear &&
            rb->getAngularVelocity() == b->settledAngular &&
            rb->getInterpolationLinearVelocity() == b->settledLinear &&
            rb->getInterpolationAngularVelocity() == b->settledAngular)
            continue;
        // Compared before the call below, which copies the current pose into the interpolation
        // transform; afterwards the two would always match.
        const bool still = at == rb->getInterpolationWorldTransform();
        rb->saveKinematicState(timeStep);
        b->settled = still;
        if (still) {
            b->settledAt = at;
            b->settledLinear = rb->getLinearVelocity();
            b->settledAngular = rb->getAngularVelocity();
            b->settledStep = timeStep;
        }
    }
}

bool PhysicsWorld::Impl::AnyDynamicAwake() const {
    if (dynamicInWorld == 0) return false;  // goods on shelves: thousands of kinematic bodies
    const btCollisionObjectArray& objs = world->getCollisionObjectArray();
    // Stops at the first awake body. One that wants to sleep but does not yet still counts, so the
    // resting shortcut waits until it is asleep.
    for (int i = 0; i < objs.size(); ++i) {
        const btCollisionObject* o = objs[i];
        if (!o->isStaticOrKinematicObject() && o->isActive()) return true;
    }
    return false;
}

bool PhysicsWorld::Rested() const {
    // True only if the last Step took the shortcut; a full step or one refused for its dt leaves
    // it false.
    return impl_->rested;
}

const std::vector<TriggerEvent>& PhysicsWorld::Events() const {
    // The next Step rewrites this vector, so callers should read or copy it before then. Changes
    // to bodies between steps do not touch it.
    return impl_->events;
}

Dispatcher::Dispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl& world)
    : btCollisionDispatcher(config), world_(&world) {
    setNearCallback(&Dispatcher::NearCallback);
}

void Dispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
    const Body* a = detail::BodyOf(pair.m_pProxy0);
    const Body* b = detail::BodyOf(pair.m_pProxy1);
    if (a->trigger || b->trigger) {
        // The cast holds because only Dispatcher's constructor installs this callback. Pairs
        // without a trigger get Bullet's usual contact handling.
        static_cast<Dispatcher&>(dispatcher).world_->TestTriggerPair(pair, dispatcher, info);
    } else {
        defaultNearCallback(pair, dispatcher, info);
    }
}

void PhysicsWorld::Impl::TestTriggerPair(btBroadphasePair& pair, btCollisionDispatcher& disp,
                                         const btDispatcherInfo& info) {
    const auto* oa = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const Body* a = detail::BodyOf(oa);
    const Body* b = detail::BodyOf(ob);
    // Puts the trigger first, or the lower id if both are triggers, so a pair has the same key in
    // either proxy order. Trigger 9 and plain body 4 give (9, 4); triggers 9 and 4 give (4, 9) and
    // thus one event, not two.
    if (!a->trigger || (b->trigger && b->id < a->id)) std::swap(a, b);
    const uint64_t key = PairKey(a->id, b->id);

    bool touching = false;
    if (!oa->isActive() && !ob->isActive()) {
        // Neither moved since it fell asleep (anything that moves a body wakes its neighbours).
        touching = std::binary_search(overlaps.begin(), overlaps.end(), key);
    } else if (oa->getCollisionShape()->isConvex() && ob->getCollisionShape()->isConvex()) {
        // Keyed by the pair as the broadphase gives it (proxy order), so the poses line up.
        const Body* first = detail::BodyOf(oa);
        const Body* second = detail::BodyOf(ob);
        PairAnswer& known = pairAnswers[key];
        const bool fresh = known.seen == 0;
        known.seen = stepNumber;
        // Reuse demands exactly the same shapes and poses; the slightest movement leads to a new
        // test.
        if (!fresh && known.shapeA == first->shapeStamp && known.shapeB == second->shapeStamp &&
            known.atA == oa->getWorldTransform() && known.atB == ob->getWorldTransform()) {
            if (known.touching) stepOverlaps.push_back(key);
            return;
        }
        const auto* sa = static_cast<const btConvexShape*>(oa->getCollisionShape());
        const auto* sb = static_cast<const btConvexShape*>(ob->getCollisionShape());
        btVector3 guess = ob->getWorldTransform().getOrigin() - oa->getWorldTransform().getOrigin();
        // The search needs a direction to start from, and coinciding centres give none, so the x
        // axis serves.
        if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
        // Distance between the shapes' cores; the margins (a sphere's radius, a box's rounding)
        // lie around them. Touching counts as overlapping.
        btGjkEpaSolver2::sResults r;
        if (btGjkEpaSolver2::Distance(sa, oa->getWorldTransform(), sb, ob->getWorldTransform(),
                                      guess, r)) {
            // Two spheres of radius 0.5 have points as cores and margins adding up to 1: with
            // centres 0.9 apart they touch, with 1.1 they do not.
            touching = r.distance <= sa->getMargin() + sb->getMargin();
        } else {
            touching = true;  // the cores overlap
        }
        known.atA = oa->getWorldTransform();
        known.atB = ob->getWorldTransform();
        known.shapeA = first->shapeStamp;
        known.shapeB = second->shapeStamp;
        known.touching = touching;
    } else {
        // Meshes: full contact generation, then look at the manifold.
        btCollisionDispatcher::defaultNearCallback(pair, disp, info);
        // Bullet leaves this null when it decides that the pair needs no collision work.
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size() && !touching; ++m) {
                // Manifolds also hold points that are close but still apart, with a positive
                // distance, so the existence of a contact is not enough.
                for (int c = 0; c < manifolds[m]->getNumContacts() && !touching; ++c)
                    touching = manifolds[m]->getContactPoint(c).getDistance() <= 0;
            }
        }
    }
    if (touching) stepOverlaps.push_back(key);
}

void PhysicsWorld::Impl::CollectTriggerEvents() {
    // Forget the pairs the broadphase no longer gives.
    std::erase_if(pairAnswers, [this](const auto& kv) { return kv.second.seen != stepNumber; });
    std::vector<uint64_t>& now = stepOverlaps;
    // Sorting allows the merge below and makes the order of events independent of the order in
    // which Bullet visits pairs.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    auto emit = [&](TriggerEvent::Kind kind, uint64_t key) {
        // A body that is gone gives user 0. RemoveBody avoids this by queuing its Exits while the
        // body still exists.
        const Body* t = Find(KeyTrigger(key));
        const Body* o = Find(KeyOther(key));
        events.push_back({kind, KeyTrigger(key), KeyOther(key), t ? t->user : 0, o ? o->user : 0});
    };
    size_t i = 0, j = 0;
    // Walks both sorted lists at once. With A < B < C, old overlaps {A, C} and new ones {B, C}
    // give Exit A, Enter B and Stay C.
    while (i < overlaps.size() || j < now.size()) {
        if (j == now.size() || (i < overlaps.size() && overlaps[i] < now[j])) {
            emit(TriggerEvent::Exit, overlaps[i++]);
        } else if (i == overlaps.size() || now[j] < overlaps[i]) {
            emit(TriggerEvent::Enter, now[j++]);
        } else {
            emit(TriggerEvent::Stay, now[j]);
            ++i;
            ++j;
        }
    }
    // The sorted new list becomes the reference for the next step; the old one lands in
    // stepOverlaps, which is cleared before the next simulation.
    overlaps.swap(now);
}

}  // namespace engine::physics
