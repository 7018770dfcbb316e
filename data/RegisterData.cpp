/*
 * Passes the engine's type registry on to the data types' registration.
 */
#include "data/RegisterData.h"

#include "data/DataTypes.h"

namespace game {

void RegisterData(engine::Engine& eng) {
    RegisterDataTypes(eng.types());
}

}  // namespace game
