// The physics service: colliders in and out of the world, syncing, stepping, trigger delivery.

#include "platform/scene/PhysicsService.h"

#include "platform/scene/Physics2D.h"
#include "platform/scene/SceneMath.h"
#include "platform/scene/Vehicle.h"

#include <algorithm>

namespace engine {

using physics::BodyId;
using physics::kNoBody;
using physics::TriggerEvent;

namespace {

// A rigid body needs some mass to stay dynamic.
constexpr float kMinMass = 1e-3f;

float BodyMass(const Rigidbody& rb) {
    return std::max(rb.mass, kMinMass);
}

struct PlacedPose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

PlacedPose PoseFor(const Collider& c) {
    PlacedPose p;
    if (c.is2D()) {
        static_cast<const Collider2D&>(c).PlanePose(p.position, p.rotation, p.scale);
    } else {
        const scene::WorldPose w = scene::WorldPoseOf(c.transform());
        p = {w.position, w.rotation, w.scale};
    }
    return p;
}

}  // namespace

PhysicsService::PhysicsService(const physics::WorldSettings& settings)
    : world_(std::make_unique<physics::PhysicsWorld>(settings)) {
    physics::WorldSettings flat = settings;
    flat.gravity = glm::vec3(0.f);
    world2D_ = std::make_unique<physics::PhysicsWorld>(flat);
}

PhysicsService::~PhysicsService() {
    // Normally empty by now: the world disables every component before services go.
    departed_.clear();
}

void PhysicsService::IgnoreLayerCollision(int a, int b, bool ignore) {
    world_->SetLayerCollision(a, b, !ignore);
    world2D_->SetLayerCollision(a, b, !ignore);
}

Collider* PhysicsService::ColliderOf(BodyId id, bool in2D) const {
    const auto& m = in2D ? byBody2D_ : byBody_;
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
}

// ---- components coming and going ----

void PhysicsService::Enable(Collider& c) {
    if (c.pending_ || c.body_ != kNoBody) return;
    if (!objects_) {
        // From now on the world lists the transforms written between steps.
        objects_ = &c.gameObject().world();
        objects_->TrackMoves(true);
    }
    c.service_ = this;
    c.pending_ = true;
    pending_.push_back(&c);
}

void PhysicsService::Disable(Collider& c) {
    if (c.pending_) {
        c.pending_ = false;
        std::erase(pending_, &c);
    }
    if (c.body_ != kNoBody) Unregister(c);
}

void PhysicsService::Enable(Rigidbody& rb) {
    if (rb.index_ != SIZE_MAX) return;
    rb.service_ = this;
    rb.index_ = rigidbodies_.size();
    rigidbodies_.push_back(&rb);
    Regroup(rb);
}

void PhysicsService::Disable(Rigidbody& rb) {
    if (rb.index_ == SIZE_MAX) return;
    RemoveVehicle(rb);
    const size_t i = rb.index_;
    rigidbodies_[i] = rigidbodies_.back();
    rigidbodies_[i]->index_ = i;
    rigidbodies_.pop_back();
    rb.index_ = SIZE_MAX;
    std::erase(regroup_, &rb);
    // Its colliders become static (or join a rigid body further up).
    std::vector<Collider*> attached;
    for (Collider* c : colliders_)
        if (c->rb_ == &rb) attached.push_back(c);
    for (Collider* c : attached) {
        Unregister(*c);
        if (c->isActiveAndEnabled()) Enable(*c);
    }
    rb.primary_ = nullptr;
}

void PhysicsService::Enable(WheelCollider& w) {
    w.service_ = this;
    for (const GameObject* g = &w.gameObject(); g; g = g->parent())
        if (auto* rb = g->GetComponent<Rigidbody>()) {
            rb->vehicleDirty_ = true;
            vehiclesDirty_ = true;
            break;
        }
}

void PhysicsService::Disable(WheelCollider& w) {
    if (Rigidbody* rb = w.chassis_) {
        rb->vehicleDirty_ = true;
        vehiclesDirty_ = true;
    }
    w.chassis_ = nullptr;
    w.wheelIndex_ = -1;
}

void PhysicsService::Wake(Rigidbody& rb) {
    Flush();
    if (!rb.primary_) return;
    PushRigidbody(rb);
    PushCollider(*rb.primary_);
}

void PhysicsService::Restyle(Collider& c) {
    c.changed_ = true;
    restyled_.push_back(&c);
}

Rigidbody* PhysicsService::LiveRigidbodyFor(const Collider& c) const {
    if (c.is2D()) return nullptr;
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (auto* rb = g->GetComponent<Rigidbody>())
            return rb->isActiveAndEnabled() && rb->index_ != SIZE_MAX ? rb : nullptr;
    return nullptr;
}

void PhysicsService::Register(Collider& c) {
    c.pending_ = false;
    Rigidbody* rb = LiveRigidbodyFor(c);
    using Role = Collider::Role;
    Role role = Role::Static;
    if (rb)
        role =
            (&rb->gameObject() == &c.gameObject() && !rb->primary_) ? Role::Body : Role::Passenger;

    const PlacedPose pose = PoseFor(c);
    physics::BodyDesc d;
    d.shape = c.BuildShape();
    d.position = pose.position;
    d.rotation = pose.rotation;
    d.scale = pose.scale;
    d.isTrigger = c.isTrigger;
    d.layer = c.gameObject().layer;
    d.friction = c.friction;
    d.restitution = c.bounciness;
    d.rollingFriction = c.rollingFriction;
    d.user = c.instanceId();
    if (role == Role::Body) {
        d.mass = BodyMass(*rb);
        d.kinematic = rb->isKinematic;
        d.useGravity = rb->useGravity;
        d.linearDamping = rb->drag;
        d.angularDamping = rb->angularDrag;
    } else {
        d.kinematic = role == Role::Passenger;
    }
    const BodyId id = WorldOf(c).AddBody(d);
    c.body_ = id;
    c.role_ = role;
    c.rb_ = rb;
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    if (!c.is2D()) c.gameObject().Track(1);
    MapOf(c)[id] = &c;
    c.lastPos_ = pose.position;
    c.lastRot_ = pose.rotation;
    c.lastScale_ = pose.scale;
    c.placedFrom_ = 0;
    c.lastCenter_ = c.center;
    c.lastKey_ = c.ShapeKey();
    c.lastLayer_ = d.layer;
    c.lastTrigger_ = c.isTrigger;
    c.changed_ = false;
    if (role == Role::Passenger) ++passengers_;
    if (c.is2D()) ++count2D_;
    if (role == Role::Body) {
        rb->primary_ = &c;
        rb->lastMass_ = d.mass;
        rb->lastKinematic_ = rb->isKinematic;
        rb->lastGravity_ = rb->useGravity;
        rb->lastBodyPos_ = pose.position;
        rb->lastBodyRot_ = pose.rotation;
        rb->vehicleDirty_ = true;
        vehiclesDirty_ = true;
    }
}

void PhysicsService::Unregister(Collider& c) {
    if (c.body_ == kNoBody) return;
    Rigidbody* rb = c.rb_;
    if (c.role_ == Collider::Role::Body && rb) RemoveVehicle(*rb);
    WorldOf(c).RemoveBody(c.body_);
    MapOf(c).erase(c.body_);
    const size_t i = c.index_;
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = i;
    colliders_.pop_back();
    if (!c.is2D()) c.gameObject().Track(-1);
    if (c.changed_) {
        std::erase(restyled_, &c);
        c.changed_ = false;
    }

    // Keep the collider, its rigid body and every object above it alive until its Exit events
    // have been delivered: the other side may still look at them.
    Departed d;
    d.body = c.body_;
    d.is2D = c.is2D();
    d.collider = std::static_pointer_cast<Collider>(c.shared_from_this());
    if (rb) d.rigidbody = std::static_pointer_cast<Rigidbody>(rb->shared_from_this());
    for (GameObject* g = &c.gameObject(); g; g = g->parent())
        d.chain.push_back(g->shared_from_this());
    departed_.push_back(std::move(d));
    ++removals_;

    if (c.role_ == Collider::Role::Passenger) --passengers_;
    if (c.is2D()) --count2D_;
    if (c.role_ == Collider::Role::Body && rb) {
        rb->primary_ = nullptr;
        // Another collider of the rigid body's object may carry it now.
        if (rb->index_ != SIZE_MAX) regroup_.push_back(rb);
    }
    c.body_ = kNoBody;
    c.rb_ = nullptr;
    c.index_ = SIZE_MAX;
    c.role_ = Collider::Role::Static;
}

// Sends the registered colliders below a rigid body back to the queue, so each picks its role
// again (the rigid body came, went, or lost the collider that carried it).
void PhysicsService::Regroup(Rigidbody& rb) {
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (c->service_ != this || c->is2D() || c->body_ == kNoBody) continue;
        Unregister(*c);
        Enable(*c);
    }
}

// ---- vehicles ----

void PhysicsService::RemoveVehicle(Rigidbody& rb) {
    if (rb.vehicle_ != physics::kNoVehicle) {
        world_->RemoveVehicle(rb.vehicle_);
        --vehicles_;
    }
    for (WheelCollider* w : rb.wheels_) {
        w->chassis_ = nullptr;
        w->wheelIndex_ = -1;
        w->grounded_ = false;
    }
    rb.wheels_.clear();
    rb.vehicle_ = physics::kNoVehicle;
}

void PhysicsService::RebuildVehicle(Rigidbody& rb) {
    RemoveVehicle(rb);
    if (!rb.primary_ || !world_->IsDynamic(rb.primary_->body_)) return;
    std::vector<WheelCollider*> wheels;
    for (WheelCollider* w : rb.gameObject().GetComponentsInChildren<WheelCollider>()) {
        if (!w->isActiveAndEnabled() || w->service_ != this) continue;
        // A wheel belongs to the nearest rigid body above it.
        Rigidbody* owner = nullptr;
        for (const GameObject* g = &w->gameObject(); g && !owner; g = g->parent())
            owner = g->GetComponent<Rigidbody>();
        if (owner == &rb) wheels.push_back(w);
    }
    if (wheels.empty()) return;
    const scene::WorldPose chassis = scene::WorldPoseOf(rb.transform());
    const glm::quat inv = glm::inverse(chassis.rotation);
    std::vector<physics::WheelDesc> descs;
    for (WheelCollider* w : wheels) {
        physics::WheelDesc d;
        d.connection = inv * (scene::WorldPoseOf(w->transform()).position - chassis.position);
        d.radius = w->radius;
        d.suspensionRestLength = w->suspensionDistance;
        d.isFront = d.connection.z > 0.f;
        d.suspensionStiffness = w->suspensionStiffness;
        d.dampingCompression = w->dampingCompression;
        d.dampingRelaxation = w->dampingRelaxation;
        d.frictionSlip = w->frictionSlip;
        d.rollInfluence = w->rollInfluence;
        descs.push_back(d);
    }
    rb.vehicle_ = world_->AddVehicle(rb.primary_->body_, descs);
    if (rb.vehicle_ == physics::kNoVehicle) return;
    ++vehicles_;
    for (size_t i = 0; i < wheels.size(); ++i) {
        wheels[i]->chassis_ = &rb;
        wheels[i]->wheelIndex_ = static_cast<int>(i);
        wheels[i]->front_ = descs[i].isFront;
    }
    rb.wheels_ = std::move(wheels);
}

// ---- syncing ----

void PhysicsService::Flush() {
    if (!regroup_.empty()) {
        auto list = std::move(regroup_);
        regroup_.clear();
        // In the order the bodies were registered, not by address: their colliders get new
        // bodies in this order, which is the order they are solved in, and addresses differ
        // between builds (the same body is listed once per collider it lost; they sit together).
        std::stable_sort(list.begin(), list.end(), [](const Rigidbody* a, const Rigidbody* b) {
            return a->index_ < b->index_;
        });
        list.erase(std::unique(list.begin(), list.end()), list.end());
        for (Rigidbody* rb : list)
            if (rb->index_ != SIZE_MAX) Regroup(*rb);
        regroup_.clear();  // the colliders it would name are queued already
    }
    if (!pending_.empty()) {
        auto list = std::move(pending_);
        pending_.clear();
        for (Collider* c : list)
            if (c->pending_) Register(*c);
    }
    if (vehiclesDirty_) {
        vehiclesDirty_ = false;
        for (Rigidbody* rb : rigidbodies_)
            if (rb->vehicleDirty_) {
                rb->vehicleDirty_ = false;
                RebuildVehicle(*rb);
            }
    }
}

void PhysicsService::PushRigidbody(Rigidbody& rb) {
    Collider* c = rb.primary_;
    if (!c) return;
    const BodyId id = c->body_;
    if (rb.isKinematic != rb.lastKinematic_) {
        world_->SetKinematic(id, rb.isKinematic);
        rb.lastKinematic_ = rb.isKinematic;
        // A vehicle needs a dynamic chassis: build it (or drop it) at the next flush.
        rb.vehicleDirty_ = true;
        vehiclesDirty_ = true;
        // Read the pose back from where the transform is now.
        rb.lastBodyPos_ = c->lastPos_;
        rb.lastBodyRot_ = c->lastRot_;
    }
    const float m = BodyMass(rb);
    if (m != rb.lastMass_) {
        world_->SetMass(id, m);
        rb.lastMass_ = m;
    }
    if (rb.useGravity != rb.lastGravity_) {
        world_->SetUseGravity(id, rb.useGravity);
        rb.lastGravity_ = rb.useGravity;
    }
}

void PhysicsService::PushCollider(Collider& c) {
    PushFields(c);
    PushPose(c);
}

void PhysicsService::PushFields(Collider& c) {
    physics::PhysicsWorld& w = WorldOf(c);
    const BodyId id = c.body_;
    const int layer = c.gameObject().layer;
    if (layer != c.lastLayer_) {
        w.SetLayer(id, layer);
        c.lastLayer_ = layer;
    }
    if (c.isTrigger != c.lastTrigger_) {
        w.SetTrigger(id, c.isTrigger);
        c.lastTrigger_ = c.isTrigger;
    }
    const glm::vec4 key = c.ShapeKey();
    if (key != c.lastKey_ || c.center != c.lastCenter_) {
        w.SetShape(id, c.BuildShape());
        c.lastKey_ = key;
        c.lastCenter_ = c.center;
    }
}

void PhysicsService::PushPose(Collider& c) {
    physics::PhysicsWorld& w = WorldOf(c);
    const BodyId id = c.body_;
    // A transform written back to where it stood: while its world stamp holds, so does the pose.
    if (!c.is2D()) {
        const uint64_t stamp = c.transform().worldStamp();
        if (stamp == c.placedFrom_) return;
        c.placedFrom_ = stamp;
    }
    const PlacedPose p = PoseFor(c);
    if (p.scale != c.lastScale_) {
        w.SetScale(id, p.scale);
        c.lastScale_ = p.scale;
    }
    if (p.position == c.lastPos_ && scene::SameQuat(p.rotation, c.lastRot_)) return;
    c.lastPos_ = p.position;
    c.lastRot_ = p.rotation;
    const physics::Pose pose{p.position, p.rotation};
    switch (c.role_) {
        case Collider::Role::Static:
            // Something moves it after all: a kinematic body meets triggers on its way.
            w.SetKinematic(id, true);
            c.role_ = Collider::Role::Promoted;
            w.MovePose(id, pose);
            break;
        case Collider::Role::Promoted:
        case Collider::Role::Passenger:
            w.MovePose(id, pose);
            break;
        case Collider::Role::Body:
            if (c.rb_ && c.rb_->isKinematic) {
                w.MovePose(id, pose);
            } else {
                w.SetPose(id, pose);
                if (c.rb_) {
                    c.rb_->lastBodyPos_ = p.position;
                    c.rb_->lastBodyRot_ = p.rotation;
                }
            }
            break;
    }
}

void PhysicsService::CollectMoved(const GameObject& go) {
    if (go.trackedBelow() == 0) return;
    for (const auto& comp : go.components())
        if (auto* c = go.typeCasts().Cast<Collider>(comp.get()))
            if (c->service_ == this && c->index_ != SIZE_MAX && !c->is2D()) moved_.push_back(c);
    for (const auto& child : go.children()) CollectMoved(*child);
}

void PhysicsService::SortByJoining(std::vector<Collider*>& list) {
    std::sort(list.begin(), list.end(),
              [](const Collider* a, const Collider* b) { return a->index_ < b->index_; });
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

void PhysicsService::PushChanges() {
    // Fields: only the colliders whose setters ran since the last step (a rigid body's go with
    // the collider that carries it), in the order they joined the world (the order a pass over
    // all of them would push them in).
    if (!restyled_.empty()) {
        std::vector<Collider*> list;
        list.swap(restyled_);
        SortByJoining(list);
        for (Collider* c : list) {
            c->changed_ = false;
            if (c->is2D()) continue;  // looked at below
            if (c->role_ == Collider::Role::Body && c->rb_ && c->rb_->primary_ == c)
                PushRigidbody(*c->rb_);
            PushFields(*c);
        }
    }
    // Flat colliders on screen follow the layout, not a transform written, and their outlines
    // are plain fields: look at each every step (there are a handful, on the prize wheel).
    if (count2D_ > 0)
        for (Collider* c : colliders_)
            if (c->is2D()) {
                PushFields(*c);
                PushPose(*c);
            }
    // Poses: only colliders at or below a transform written since the last step, in the order
    // they joined the world.
    if (objects_) {
        moved_.clear();
        for (Transform* t : objects_->TakeMoved())
            if (t) CollectMoved(t->gameObject());
        SortByJoining(moved_);
        // Nothing writes a transform in here: each chain is checked once, however many
        // colliders hang below it (goods in a rack's cells share the rack and its rows).
        Transform::SteadyScope steady;
        for (Collider* c : moved_) PushPose(*c);
    }
    if (vehicles_ == 0) return;
    for (Rigidbody* rb : rigidbodies_) {
        if (rb->vehicle_ == physics::kNoVehicle) continue;
        for (size_t i = 0; i < rb->wheels_.size(); ++i) {
            const WheelCollider& wc = *rb->wheels_[i];
            const int n = static_cast<int>(i);
            world_->SetMotorTorque(rb->vehicle_, n, wc.motorTorque);
            world_->SetBrakeTorque(rb->vehicle_, n, wc.brakeTorque);
            world_->SetSteerAngle(rb->vehicle_, n, wc.steerAngle);
        }
    }
}

void PhysicsService::SyncTransforms() {
    Flush();
    PushChanges();
}

void PhysicsService::ReadBack() {
    for (Rigidbody* rb : rigidbodies_) {
        Collider* c = rb->primary_;
        if (!c || rb->isKinematic) continue;
        const physics::Pose p = world_->GetPose(c->body_);
        if (p.position == rb->lastBodyPos_ && scene::SameQuat(p.rotation, rb->lastBodyRot_))
            continue;
        rb->lastBodyPos_ = p.position;
        rb->lastBodyRot_ = p.rotation;
        Transform& t = rb->transform();
        t.setPosition(p.position);
        t.setRotation(p.rotation);
        const scene::WorldPose now = scene::WorldPoseOf(t);
        c->lastPos_ = now.position;
        c->lastRot_ = now.rotation;
    }
    // Their fields went before the step.
    if (passengers_ > 0)
        for (size_t i = 0; i < colliders_.size(); ++i)
            if (colliders_[i]->role_ == Collider::Role::Passenger) PushPose(*colliders_[i]);
    if (vehicles_ == 0) return;
    for (Rigidbody* rb : rigidbodies_) {
        if (rb->vehicle_ == physics::kNoVehicle) continue;
        // Contact first: asking for a wheel's pose makes the vehicle forget it.
        for (size_t i = 0; i < rb->wheels_.size(); ++i)
            rb->wheels_[i]->grounded_ = world_->IsWheelGrounded(rb->vehicle_, static_cast<int>(i));
        for (size_t i = 0; i < rb->wheels_.size(); ++i) {
            GameObject* visual = rb->wheels_[i]->visual.get();
            if (!visual) continue;
            const physics::Pose p = world_->GetWheelPose(rb->vehicle_, static_cast<int>(i));
            visual->transform().setPosition(p.position);
            visual->transform().setRotation(p.rotation);
        }
    }
}

// ---- stepping and trigger delivery ----

void PhysicsService::FixedStep(float dt) {
    Flush();
    PushChanges();
    // Colliders that left before this step: their Exit events come with this step.
    std::vector<Departed> departed = std::move(departed_);
    departed_.clear();
    bool step2D = count2D_ > 0;
    for (const Departed& d : departed) step2D = step2D || d.is2D;

    world_->Step(dt);
    if (step2D) world2D_->Step(dt);
    if (!world_->Rested() || step2D) ReadBack();  // a resting world moved nothing
    Dispatch(world_->Events(), false, departed);
    if (step2D) Dispatch(world2D_->Events(), true, departed);
}

void PhysicsService::Dispatch(const std::vector<TriggerEvent>& events, bool in2D,
                              const std::vector<Departed>& departed) {
    if (events.empty()) return;
    const auto& live = in2D ? byBody2D_ : byBody_;
    auto resolve = [&](BodyId id, Rigidbody*& rb) -> Collider* {
        if (auto it = live.find(id); it != live.end()) {
            rb = it->second->rb_;
            return it->second;
        }
        for (const Departed& d : departed)
            if (d.body == id && d.is2D == in2D) {
                rb = d.rigidbody.get();
                return d.collider.get();
            }
        return nullptr;  // left during this delivery: its Exit comes next step
    };
    // Handlers may add or remove colliders; the world keeps this list until the next step.
    for (const TriggerEvent& e : events) {
        Rigidbody* rt = nullptr;
        Rigidbody* ro = nullptr;
        Collider* t = resolve(e.trigger, rt);
        Collider* o = resolve(e.other, ro);
        if (!t || !o) continue;
        if (rt && rt == ro) continue;  // parts of one rigid body do not trigger each other
        const uint64_t before = removals_;
        Deliver(e.kind, *t, rt, *o);
        if (removals_ != before) {  // the handlers took colliders out: look both up again
            t = resolve(e.trigger, rt);
            o = resolve(e.other, ro);
            if (!t || !o) continue;
        }
        Deliver(e.kind, *o, ro, *t);
    }
}

void PhysicsService::Deliver(TriggerEvent::Kind kind, Collider& self, Rigidbody* selfBody,
                             Collider& other) {
    auto send = [&](GameObject& go) {
        // Objects and components are only freed at the end of the frame, so plain pointers
        // hold; by index, as a handler may add components to the object.
        for (size_t i = 0; i < go.components().size(); ++i) {
            Component* comp = go.components()[i].get();
            if (!comp->isActiveAndEnabled()) continue;
            const char* what = "OnTriggerStay";
            try {
                switch (kind) {
                    case TriggerEvent::Enter:
                        what = "OnTriggerEnter";
                        comp->OnTriggerEnter(other);
                        break;
                    case TriggerEvent::Stay:
                        comp->OnTriggerStay(other);
                        break;
                    case TriggerEvent::Exit:
                        what = "OnTriggerExit";
                        comp->OnTriggerExit(other);
                        break;
                }
            } catch (const std::exception& ex) {
                go.engine().log().Info("Exception in {}.{}: {}", comp->TypeName(), what, ex.what());
            }
        }
    };
    send(self.gameObject());
    if (selfBody && &selfBody->gameObject() != &self.gameObject()) send(selfBody->gameObject());
}

// ---- queries ----

physics::QueryTriggers PhysicsService::Triggers(QueryTriggerInteraction q) const {
    switch (q) {
        case QueryTriggerInteraction::Collide:
            return physics::QueryTriggers::Collide;
        case QueryTriggerInteraction::Ignore:
            return physics::QueryTriggers::Ignore;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return queriesHitTriggers ? physics::QueryTriggers::Collide : physics::QueryTriggers::Ignore;
}

RaycastHit PhysicsService::ToHit(const physics::Hit& h) const {
    RaycastHit r;
    Collider* c = ColliderOf(h.body);
    if (!c) return r;
    r.collider = c;
    r.rigidbody = c->rb_;
    r.gameObject = &c->gameObject();
    r.transform = &c->transform();
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.distance;
    return r;
}

bool PhysicsService::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction q) {
    Flush();
    auto h = world_->Raycast(ray.origin, ray.direction, maxDistance, mask, Triggers(q));
    if (!h) return false;
    RaycastHit r = ToHit(*h);
    if (!r.collider) return false;
    hit = r;
    return true;
}

std::vector<RaycastHit> PhysicsService::RaycastAll(const Ray& ray, float maxDistance,
                                                   LayerMask mask, QueryTriggerInteraction q) {
    Flush();
    std::vector<RaycastHit> out;
    for (const physics::Hit& h :
         world_->RaycastAll(ray.origin, ray.direction, maxDistance, mask, Triggers(q)))
        if (RaycastHit r = ToHit(h); r.collider) out.push_back(r);
    return out;
}

bool PhysicsService::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                                LayerMask mask, QueryTriggerInteraction q) {
    Flush();
    auto h = world_->SphereCast(ray.origin, radius, ray.direction, maxDistance, mask, Triggers(q));
    if (!h) return false;
    RaycastHit r = ToHit(*h);
    if (!r.collider) return false;
    hit = r;
    return true;
}

std::vector<RaycastHit> PhysicsService::SphereCastAll(const Ray& ray, float radius,
                                                      float maxDistance, LayerMask mask,
                                                      QueryTriggerInteraction q) {
    Flush();
    std::vector<RaycastHit> out;
    for (const physics::Hit& h :
         world_->SphereCastAll(ray.origin, radius, ray.direction, maxDistance, mask, Triggers(q)))
        if (RaycastHit r = ToHit(h); r.collider) out.push_back(r);
    return out;
}

std::vector<Collider*> PhysicsService::OverlapSphere(const glm::vec3& center, float radius,
                                                     LayerMask mask, QueryTriggerInteraction q) {
    Flush();
    std::vector<Collider*> out;
    for (BodyId id : world_->OverlapSphere(center, radius, mask, Triggers(q)))
        if (Collider* c = ColliderOf(id)) out.push_back(c);
    return out;
}

}  // namespace engine
