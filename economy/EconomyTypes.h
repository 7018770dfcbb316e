#pragma once
// Registers the wallet's and level requirements' component types and their public operations (scripts call them by
// these names; docs/scripting.md).

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterEconomyTypes(engine::TypeRegistry& types);

}  // namespace game
