#pragma once
// The scene layer in one include: physics, navigation, waypoint paths, animation, vehicles and
// renderers, plus the calls that set them up on an engine.

#include "platform/engine/ui/UiOutline.h"
#include "platform/scene/Animator.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Navigation.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/PhysicsService.h"
#include "platform/scene/Vehicle.h"
#include "platform/scene/Waypoints.h"

namespace engine {

// Adds the physics service, the navigation service and the path registry (each only when the
// engine has none yet). Call before loading scenes: components look their service up when
// they are enabled.
void AddSceneServices(Engine& e);

// Registers the scene component types and the operations scripts may call on them.
void RegisterSceneTypes(TypeRegistry& r);

}  // namespace engine
