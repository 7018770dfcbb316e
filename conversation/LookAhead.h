#pragma once
// The look-ahead of talking characters and the player: a sphere swept along a direction. A
// swept sphere does not report what it already touches where it starts, so colliders in the
// starting sphere that lie ahead come first (nearest first), then the sweep's hits in order.

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Physics.h"

#include <vector>

namespace game {

std::vector<engine::RaycastHit> LookAheadHits(engine::Engine& eng, const engine::Ray& ray,
                                              float radius, float maxDistance,
                                              engine::LayerMask mask);

}  // namespace game
