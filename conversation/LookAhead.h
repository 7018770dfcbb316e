#pragma once
// The look-ahead of talking characters and the player: a sphere swept along a direction. A
// swept sphere does not report what it already touches where it starts, so colliders in the
// starting sphere that lie ahead come first (nearest first), then the sweep's hits in order.

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Physics.h"
#include "platform/scene/PhysicsService.h"

#include <string_view>
#include <vector>

namespace game {

std::vector<engine::RaycastHit> LookAheadHits(engine::Engine& eng, const engine::Ray& ray,
                                              float radius, float maxDistance,
                                              engine::LayerMask mask);

// Whether the look-ahead may meet a collider on an object tagged `tag` that carries a live T:
// when not, its hits hold none of those objects and the casts need not be made. Joins the
// waiting colliders either way, as the casts would.
template <class T>
bool MayMeetAny(engine::Engine& eng, const engine::Ray& ray, float radius, float maxDistance,
                std::string_view tag) {
    if (auto* physics = engine::Physics::Service(eng)) physics->Flush();
    for (T* who : eng.world().LiveComponents<T>()) {
        const engine::GameObject& go = who->gameObject();
        if (go.tag != tag) continue;
        for (engine::Collider* c : go.GetComponents<engine::Collider>())
            if (c->isActiveAndEnabled() &&
                engine::Physics::MayMeet(eng, *c, ray, radius, maxDistance))
                return true;
    }
    return false;
}

}  // namespace game
