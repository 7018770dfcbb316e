/*
 * Registers the roster and worker types first, then the computer's components, which get no script
 * operations.
 */
#include "staff/RegisterStaff.h"

#include "staff/ComputerApps.h"
#include "staff/StaffTypes.h"

namespace game {

void RegisterStaff(engine::Engine& eng) {
    RegisterStaffTypes(eng.types());
    eng.types().Type<StaffApp>();
    eng.types().Type<GrowthApp>();
    eng.types().Type<PlacingHint>();
}

}  // namespace game
