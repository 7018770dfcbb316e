#pragma once
// The staff's script types: the roster's hiring, firing, day's end and budget, the workers.

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterStaffTypes(engine::TypeRegistry& types);

}  // namespace game
