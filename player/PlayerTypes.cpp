/*
 * Makes the player's components known to the type registry and names the operations scripts may
 * call on them. Type adds a component, and the Op calls chained to it bind a text name to a member
 * function. A type with no Op after it gets no operations here.
 */
#include "player/PlayerTypes.h"

#include "player/CheckClickTrigger.h"
#include "player/CurvedMotion.h"
#include "player/FirstPersonController.h"
#include "player/PickableObjectBehaviour.h"
#include "player/PlayerCameraRayHitSystem.h"
#include "player/PlayerHand.h"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& types) {
    types.Type<PlayerCameraRayHitSystem>()
        .Op("OnButtonClickedComplete", &PlayerCameraRayHitSystem::OnButtonClickedComplete)
        .Op("OnPlaceObjectComplete", &PlayerCameraRayHitSystem::OnPlaceObjectComplete);
    types.Type<PlayerClickRayHitSystem>();
    types.Type<CheckClickTrigger>().Op("PlayerHandAction", &CheckClickTrigger::PlayerHandAction);
    types.Type<PlayerHand>().Op("TakeObject", &PlayerHand::TakeObject);
    types.Type<PickableObjectBehaviour>()
        .Op("ObjectPickAction", &PickableObjectBehaviour::ObjectPickAction)
        .Op("PlaceObject", &PickableObjectBehaviour::PlaceObject);
    types.Type<Placement>();
    // Teleport and AimAt are bound to the XYZ forms of the methods, so search for the bound name,
    // not the script's.
    types.Type<FirstPersonController>()
        .Op("SetView", &FirstPersonController::SetView)
        .Op("Teleport", &FirstPersonController::TeleportXYZ)
        .Op("AimAt", &FirstPersonController::AimAtXYZ);
    // CalculateCurve is the script name for CurvePoint.
    types.Type<CurvedMotion>()
        .Op("MoveObject", &CurvedMotion::MoveObject)
        .Op("Register", &CurvedMotion::Register)
        .Op("CalculateCurve", &CurvedMotion::CurvePoint)
        .Op("IsFlying", &CurvedMotion::IsFlying);
    types.Type<MoveObjectInProjectile>();
}

}  // namespace game
