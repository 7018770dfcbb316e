#pragma once
// Registers the shop records' component types and their public operations (scripts call them by
// these names; docs/scripting.md).

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterDataTypes(engine::TypeRegistry& types);

}  // namespace game
