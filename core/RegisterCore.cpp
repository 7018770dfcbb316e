/*
 * Hands the engine's type registry to RegisterCoreTypes, which receives the actual work.
 */
#include "core/RegisterCore.h"

#include "core/CoreTypes.h"

namespace game {

void RegisterCore(engine::Engine& eng) {
    RegisterCoreTypes(eng.types());
}

}  // namespace game
