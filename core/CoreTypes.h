#pragma once
// Registers the core spine's component types and their public operations (scripts call them by
// these names; docs/scripting.md).

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& types);

}  // namespace game
