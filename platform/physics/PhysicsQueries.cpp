// Scene queries: rays, sphere sweeps and overlap tests.

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/PhysicsInternal.h"

namespace engine::physics {

using detail::Body;
using detail::ToBt;
using detail::ToGlm;

namespace {

// Answers ray, sphere sweep and sphere overlap queries against the world's colliders. A cast is
// first reduced to a unit direction and a capped length; rays then walk the broadphase trees and
// test objects one by one, while sweeps and overlaps hand a callback object to Bullet. Filter
// decides in all of these paths whether a collider counts, by its layer and trigger flag. Raw hits
// are turned into Hit values last, and the queries that return several are sorted. Ray walks
// borrow the world's rayStack as scratch space, so two of them must not run on one world at once.
struct Filter {
    LayerMask mask;
    QueryTriggers triggers;
    bool Accept(const btBroadphaseProxy* proxy) const {
        const Body* b = detail::BodyOf(proxy);
        if (!(mask & LayerBit(b->layer))) return false;
        return !b->trigger || triggers == QueryTriggers::Collide;
    }
};

// A cast along a unit direction for `length` units; false when there is nothing to cast.
struct Cast {
    glm::vec3 origin;
    glm::vec3 dir;
    float length;
    btVector3 From() const { return ToBt(origin); }
    btVector3 To() const { return ToBt(origin + dir * length); }
};

// Normalizes the direction so that distances are world units whatever its length: direction (0, 0,
// 5) with maxDist 10 gives dir (0, 0, 1) and length 10.
std::optional<Cast> MakeCast(const glm::vec3& origin, const glm::vec3& direction, float maxDist) {
    const float len = glm::length(direction);
    // The negated comparisons also reject NaN, which compares false with everything. A zero
    // direction would otherwise be divided by its own length below.
    if (!(len > 1e-8f) || !(maxDist > 0.f)) return std::nullopt;
    // NaN and infinity both end up at the cap.
    const float length = maxDist < kMaxQueryDistance ? maxDist : kMaxQueryDistance;
    return Cast{origin, direction / len, length};
}

// Fractions are relative to the whole cast: 0.25 of a 40 unit cast is a distance of 10. The body
// is dereferenced unchecked, so obj must belong to one.
Hit MakeHit(const Cast& c, const btCollisionObject* obj, const btVector3& normal, float fraction,
            const glm::vec3& point) {
    Hit h;
    const Body* b = detail::BodyOf(obj);
    h.body = b->id;
    h.user = b->user;
    h.distance = fraction * c.length;
    h.point = point;
    const btScalar n2 = normal.length2();
    // A zero normal cannot be normalized, so the hit then faces straight back along the cast.
    h.normal = n2 > 0 ? ToGlm(normal / std::sqrt(n2)) : -c.dir;
    return h;
}

// Bullet gives some normals in the object's own space. A normal is a direction, so only the
// rotation is applied, not the position.
btVector3 WorldNormal(const btCollisionObject* obj, const btVector3& n, bool inWorld) {
    return inWorld ? n : obj->getWorldTransform().getBasis() * n;
}

// ---- rays ----
// Rays walk the broadphase trees themselves, nearest node first, and stop descending past the
// nearest hit so far (Bullet's own ray walk visits every box along the whole ray). Boxes and
// spheres are intersected directly; other shapes go through Bullet's per-shape ray test.

struct RayHit {
    // Stays null until a hit is stored, which is how Raycast recognizes a miss.
    const btCollisionObject* obj = nullptr;
    btScalar t = 0;  // distance along the unit direction
    btVector3 normal{0, 0, 0};
};

// A ray prepared for slab tests against axis-aligned boxes.
struct SlabRay {
    btVector3 o, invD;
    int lo[3], hi[3];  // which bound (0 mins, 1 maxs) the ray meets first on each axis
    // A zero direction component gives an infinite inverse. Inside that slab the two distances are
    // then infinities of opposite sign and restrict nothing; outside it they share a sign and the
    // box is rejected.
    SlabRay(const btVector3& origin, const btVector3& d)
        : o(origin), invD(1 / d.x(), 1 / d.y(), 1 / d.z()) {
        for (int i = 0; i < 3; ++i) {
            // Moving towards negative x, the ray meets the maximum x bound first, so lo is 1 and
            // hi is 0 on that axis.
            lo[i] = invD[i] < 0 ? 1 : 0;
            hi[i] = 1 - lo[i];
        }
    }
    // Entry distance in [0, maxT] into the box, if the ray meets it that soon.
    bool Enters(const btDbvtVolume& v, btScalar maxT, btScalar& tEnter) const {
        const btVector3* b[2] = {&v.Mins(), &v.Maxs()};
        // The interval starts as the whole allowed ray and each axis can only shrink it. From x =
        // 0 along +x, a box spanning 3 to 5 gives entry 3; with maxT 2 the interval is empty and
        // the box is missed.
        btScalar t0 = 0, t1 = maxT;
        for (int i = 0; i < 3; ++i) {
            const btScalar tn = ((*b[lo[i]])[i] - o[i]) * invD[i];
            const btScalar tf = ((*b[hi[i]])[i] - o[i]) * invD[i];
            // Written so a NaN (origin on a slab plane, ray parallel to it) changes nothing.
            if (tn > t0) t0 = tn;
            if (tf < t1) t1 = tf;
        }
        // Written on a miss too, so callers must look at the return value before using it.
        tEnter = t0;
        return t0 <= t1;
    }
};

// Slab test in the box's own space: the latest entry and earliest exit over the three axes bound
// the part of the ray inside. Since d has unit length and the transform only rotates and moves,
// the entry value is already a world distance.
bool RayBox(const btCollisionObject* obj, const btBoxShape& box, const btVector3& o,
            const btVector3& d, btScalar maxT, RayHit& out) {
    const btTransform& t = obj->getWorldTransform();
    const btMatrix3x3& basis = t.getBasis();
    // A vector on the left of the matrix multiplies by its transpose, which for a rotation is the
    // inverse.
    const btVector3 lo = (o - t.getOrigin()) * basis;  // into box space
    const btVector3 ld = d * basis;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar tEnter = -BT_LARGE_FLOAT, tExit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it misses if it starts
        // outside them and is otherwise unrestricted here. This also avoids dividing by almost
        // zero.
        if (std::fabs(ld[i]) < btScalar(1e-12)) {
            if (std::fabs(lo[i]) > half[i]) return false;
            continue;
        }
        const btScalar inv = 1 / ld[i];
        btScalar tn = (-half[i] - lo[i]) * inv;
        btScalar tf = (half[i] - lo[i]) * inv;
        if (tn > tf) std::swap(tn, tf);
        // The axis entered last is the face actually hit. With half extent 1, a ray from x = -3
        // along +x has tn = 2 and tf = 4, so it enters at 2 through the x face.
        if (tn > tEnter) {
            tEnter = tn;
            axis = i;
        }
        tExit = std::min(tExit, tf);
        if (tEnter > tExit) return false;
    }
    // Starting inside (tEnter < 0) reports nothing, like the engine's other ray tests.
    if (axis < 0 || tEnter < 0 || tEnter > maxT) return false;
    btVector3 n(0, 0, 0);
    // The face entered looks against the ray: moving towards +x gives a local normal of -x, which
    // the basis then turns into world space.
    n[axis] = ld[axis] > 0 ? -1 : 1;
    out = {obj, tEnter, basis * n};
    return true;
}

// Solves |rel + d * t| = radius for the smaller t, which relies on d having unit length. Head-on
// from 5 units away with radius 1: b = -5, c = 24, disc = 1, so t = 4.
bool RaySphere(const btCollisionObject* obj, btScalar radius, const btVector3& o,
               const btVector3& d, btScalar maxT, RayHit& out) {
    const btVector3 rel = o - obj->getWorldTransform().getOrigin();
    const btScalar c = rel.length2() - radius * radius;
    if (c < 0) return false;  // inside
    const btScalar b = rel.dot(d);
    const btScalar disc = b * b - c;
    if (disc < 0) return false;
    const btScalar t = -b - std::sqrt(disc);
    // The start is not inside here, so a negative root means the sphere lies behind the ray.
    if (t < 0 || t > maxT) return false;
    // The offset from the centre to the hit point is one radius long, so dividing by the radius
    // gives a unit normal.
    out = {obj, t, (rel + d * t) / radius};
    return true;
}

struct SingleRay final : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    // Triangles met from behind are dropped, which gives meshes the front-face-only rays promised
    // for Shape.
    SingleRay() { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
        // Lowering the closest fraction and returning it lets Bullet discard farther triangles of
        // the same object. hasHit() depends on the collision object being stored.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = inWorld ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

bool RayObject(const btCollisionObject* obj, const btVector3& o, const btVector3& d, btScalar maxT,
               RayHit& out) {
    const btCollisionShape* shape = obj->getCollisionShape();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return RayBox(obj, *static_cast<const btBoxShape*>(shape), o, d, maxT, out);
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(obj, static_cast<const btSphereShape*>(shape)->getRadius(), o, d, maxT,
                             out);
        default: {
            // In Raycast the limit drops to 0 after a hit right at the origin, and a ray of no
            // length has no direction to test.
            if (!(maxT > 0)) return false;
            SingleRay cb;
            const btTransform from(btQuaternion::getIdentity(), o);
            const btTransform to(btQuaternion::getIdentity(), o + d * maxT);
            btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(obj), shape,
                                            obj->getWorldTransform(), cb);
            if (!cb.hasHit()) return false;
            // Bullet's fraction is relative to the shortened ray, not the full cast: 0.5 with maxT
            // 20 is a distance of 10.
            out = {obj, cb.m_closestHitFraction * maxT, cb.normal};
            return true;
        }
    }
}

// Calls visit(object, limit) for every accepted collider whose bounds the ray enters before
// `limit`; visit returns the new limit (its nearest hit so far, or limit to keep everything).
template <class Visit>
void WalkRay(const btDbvtBroadphase& bp, std::vector<std::pair<const btDbvtNode*, btScalar>>& stack,
             const Filter& f, const btVector3& o, const btVector3& d, btScalar limit,
             Visit&& visit) {
    const SlabRay ray(o, d);
    // Bullet keeps moving and resting proxies in two trees. The limit carries over, so a hit found
    // in the first also prunes the second.
    for (const btDbvt& set : bp.m_sets) {
        btScalar t;
        if (!set.m_root || !ray.Enters(set.m_root->volume, limit, t)) continue;
        // Clearing keeps the capacity, so repeated queries seldom need to allocate.
        stack.clear();
        stack.emplace_back(set.m_root, t);
        while (!stack.empty()) {
            const auto [node, tNode] = stack.back();
            stack.pop_back();
            if (tNode > limit) continue;  // a nearer hit was found meanwhile
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                // Layers and triggers are checked only at leaves, as inner nodes hold nothing but
                // bounds.
                if (!f.Accept(proxy)) continue;
                limit = visit(static_cast<const btCollisionObject*>(proxy->m_clientObject), limit);
                continue;
            }
            // Push the farther child first so the nearer one is opened first.
            const btDbvtNode* a = node->childs[0];
            const btDbvtNode* b = node->childs[1];
            btScalar ta, tb;
            const bool ha = ray.Enters(a->volume, limit, ta);
            const bool hb = ray.Enters(b->volume, limit, tb);
            if (ha && hb) {
                // With ta = 2 and tb = 7 the pair is swapped, so the child at 7 is pushed first
                // and the one at 2 is popped next.
                if (ta < tb) {
                    std::swap(a, b);
                    std::swap(ta, tb);
                }
                stack.emplace_back(a, ta);
                stack.emplace_back(b, tb);
            } else if (ha) {
                stack.emplace_back(a, ta);
            } else if (hb) {
                stack.emplace_back(b, tb);
            }
        }
    }
}

struct FirstHit {
    const btCollisionObject* obj;
    btScalar fraction;
    btVector3 normal;
    btVector3 point;  // sweeps only
};

// Keeps the nearest hit of each body; meshes report one hit per crossed triangle.
void KeepNearest(std::vector<FirstHit>& hits, const FirstHit& h) {
    for (FirstHit& e : hits) {
        if (e.obj != h.obj) continue;
        // Fractions 0.6 and then 0.4 for one object leave a single entry at 0.4; an equal fraction
        // keeps the earlier entry.
        if (h.fraction < e.fraction) e = h;
        return;
    }
    hits.push_back(h);
}

// ---- sweeps and overlaps ----

// A sweep that starts overlapping a collider reports it at fraction 0: that collider is skipped.
constexpr btScalar kStartFraction = 1e-6f;

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    std::optional<FirstHit> hit;
    explicit ClosestSweep(Filter f) : filter(f) {}
    // Replaces Bullet's group and mask test entirely, so Filter alone decides.
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
        // Returning the old fraction means a collider overlapped at the start neither counts as a
        // hit nor shortens the sweep for those behind it.
        if (r.m_hitFraction <= kStartFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        // Only the normal may need rotating. Despite its name, m_hitPointLocal holds a world
        // position in sweep results.
        hit = FirstHit{r.m_hitCollisionObject, r.m_hitFraction,
                       WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorld),
                       r.m_hitPointLocal};
        return r.m_hitFraction;
    }
};

struct AllSweeps final : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    std::vector<FirstHit> hits;
    explicit AllSweeps(Filter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
        if (r.m_hitFraction > kStartFraction) {
            KeepNearest(hits, {r.m_hitCollisionObject, r.m_hitFraction,
                               WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorld),
                               r.m_hitPointLocal});
        }
        // The closest fraction is never lowered, so a near hit does not hide the colliders beyond
        // it.
        return m_closestHitFraction;
    }
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
    Filter filter;
    std::vector<BodyId> ids;
    explicit Overlaps(Filter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports point pairs that are still slightly apart, with a positive distance.
        // Exactly touching counts as overlap.
        if (pt.getDistance() > 0) return 0;
        // One side is the query sphere, which carries no body.
        const btCollisionObject* o = a->getCollisionObject()->getUserPointer()
                                         ? a->getCollisionObject()
                                         : b->getCollisionObject();
        // A body can touch at several points and is then added several times; OverlapSphere
        // removes the repeats.
        if (const Body* body = detail::BodyOf(o)) ids.push_back(body->id);
        return 0;
    }
};

std::vector<Hit> SortedHits(const Cast& c, const std::vector<FirstHit>& hits, bool sweep) {
    std::vector<Hit> out;
    out.reserve(hits.size());
    for (const FirstHit& h : hits) {
        // A ray's hit point follows from its distance. In a sweep the distance is how far the
        // sphere's centre moved, so the contact point has to come from Bullet.
        const glm::vec3 point =
            sweep ? ToGlm(h.point) : c.origin + c.dir * (c.length * float(h.fraction));
        out.push_back(MakeHit(c, h.obj, h.normal, float(h.fraction), point));
    }
    // Equal distances fall back to the body id, so the order does not depend on how the trees were
    // walked.
    std::sort(out.begin(), out.end(), [](const Hit& a, const Hit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.body < b.body;
    });
    return out;
}

}  // namespace

std::optional<Hit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                         float maxDistance, LayerMask mask,
                                         QueryTriggers triggers) const {
    const auto c = MakeCast(origin, direction, maxDistance);
    if (!c) return std::nullopt;
    const btVector3 o = ToBt(c->origin), d = ToBt(c->dir);
    RayHit best;
    WalkRay(*impl_->broadphase, impl_->rayStack, {mask, triggers}, o, d, c->length,
            [&](const btCollisionObject* obj, btScalar limit) {
                RayHit h;
                // Each hit becomes the new limit, so later objects are tested against a shorter
                // ray. An object at exactly the same distance does not replace the first one
                // found.
                if (!RayObject(obj, o, d, limit, h) || (best.obj && h.t >= best.t)) return limit;
                best = h;
                return h.t;
            });
    if (!best.obj) return std::nullopt;
    const float t = float(best.t);
    return MakeHit(*c, best.obj, best.normal, t / c->length, c->origin + c->dir * t);
}

std::vector<Hit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                          float maxDistance, LayerMask mask,
                                          QueryTriggers triggers) const {
    const auto c = MakeCast(origin, direction, maxDistance);
    if (!c) return {};
    const btVector3 o = ToBt(c->origin), d = ToBt(c->dir);
    std::vector<FirstHit> hits;
    WalkRay(*impl_->broadphase, impl_->rayStack, {mask, triggers}, o, d, c->length,
            [&](const btCollisionObject* obj, btScalar limit) {
                RayHit h;
                // The limit is returned unchanged so the walk goes on to every accepted collider.
                // RayObject gives at most one hit per object, so KeepNearest is not needed here.
                if (RayObject(obj, o, d, limit, h))
                    hits.push_back({obj, h.t / c->length, h.normal, {}});
                return limit;
            });
    return SortedHits(*c, hits, false);
}

std::optional<Hit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                            const glm::vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) const {
    // A zero, negative or NaN radius turns the sweep into a plain ray.
    if (!(radius > 0.f)) return Raycast(origin, direction, maxDistance, mask, triggers);
    const auto c = MakeCast(origin, direction, maxDistance);
    if (!c) return std::nullopt;
    btSphereShape sphere(radius);
    ClosestSweep cb({mask, triggers});
    const btTransform from(btQuaternion::getIdentity(), c->From());
    const btTransform to(btQuaternion::getIdentity(), c->To());
    // The resulting distance is that of the centre: a sphere of radius 1 sent straight at a wall
    // 10 units away stops at about 9.
    impl_->world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.hit) return std::nullopt;
    return MakeHit(*c, cb.hit->obj, cb.hit->normal, float(cb.hit->fraction), ToGlm(cb.hit->point));
}

std::vector<Hit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius,
                                             const glm::vec3& direction, float maxDistance,
                                             LayerMask mask, QueryTriggers triggers) const {
    if (!(radius > 0.f)) return RaycastAll(origin, direction, maxDistance, mask, triggers);
    const auto c = MakeCast(origin, direction, maxDistance);
    if (!c) return {};
    btSphereShape sphere(radius);
    AllSweeps cb({mask, triggers});
    const btTransform from(btQuaternion::getIdentity(), c->From());
    const btTransform to(btQuaternion::getIdentity(), c->To());
    impl_->world->convexSweepTest(&sphere, from, to, cb);
    // Passing true keeps the contact points recorded by the sweep instead of computing them along
    // the centre line.
    return SortedHits(*c, cb.hits, true);
}

std::vector<BodyId> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                LayerMask mask, QueryTriggers triggers) const {
    // Negative and NaN radii find nothing, while 0 is allowed and raised to a tiny sphere, which
    // acts as a point test.
    if (!(radius >= 0.f)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    // A temporary object that is never added to the world. It must keep a null user pointer,
    // because Overlaps tells it from real bodies by that.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps cb({mask, triggers});
    impl_->world->contactTest(&probe, cb);
    // unique only removes neighbouring repeats, so the ids must be sorted first: 7, 3, 7 becomes
    // 3, 7, 7 and then 3, 7.
    std::sort(cb.ids.begin(), cb.ids.end());
    cb.ids.erase(std::unique(cb.ids.begin(), cb.ids.end()), cb.ids.end());
    // A member of a local is not moved implicitly; without the move the vector would be copied.
    return std::move(cb.ids);
}

}  // namespace engine::physics
