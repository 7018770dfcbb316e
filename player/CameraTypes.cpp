/*
 * Makes the camera components, the turning obstacle and the path line known to the type registry,
 * and binds four of their methods to operation names.
 */
#include "player/CameraTypes.h"

#include "player/Cameras.h"
#include "player/NavmeshPathDraw.h"

namespace game {

void RegisterCameraTypes(engine::TypeRegistry& types) {
    types.Type<CameraMovement>();
    types.Type<CameraFollow>();
    types.Type<CameraMoveToPoint>().Op("SetCanMove", &CameraMoveToPoint::SetCanMove);
    types.Type<CameraRotateAround>();
    types.Type<moveObstacle>();
    types.Type<NavmeshPathDraw>()
        .Op("Draw", &NavmeshPathDraw::Draw)
        .Op("Stop", &NavmeshPathDraw::Stop)
        .Op("SetDestination", &NavmeshPathDraw::SetDestination);
}

}  // namespace game
