/*
 * Binds names to member functions of the traffic components in the type registry, so the
 * operations can be found by name.
 */
#include "customers/TrafficTypes.h"

#include "customers/StreetTraffic.h"

namespace game {

void RegisterTrafficTypes(engine::TypeRegistry& types) {
    using C = CarMovement;
    types.Type<C>()
        .Op("SetDestination", &C::SetDestination)
        .Op("SetDestinationXYZ", &C::SetDestinationXYZ)
        .Op("WaitToStart", &C::WaitToStart)
        .Op("StartDetectionRadius", &C::StartDetectionRadius)
        .Op("RotateWheels", &C::RotateWheels);
    types.Type<NevMeshMove>()
        .Op("SetDestination", &NevMeshMove::SetDestination)
        .Op("SetNewDestination", &NevMeshMove::SetNewDestination)
        .Op("RotateWheels", &NevMeshMove::RotateWheels);
    types.Type<StreetLoop>().Op("DriveOn", &StreetLoop::DriveOn);
    // Release gets no name here: Brake schedules it through a member pointer.
    types.Type<YieldToPlayer>().Op("Brake", &YieldToPlayer::Brake);
}

}  // namespace game
