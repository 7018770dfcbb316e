#pragma once
// The stock ordering types and their operations for scenario scripts.

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterOrderingTypes(engine::TypeRegistry& r);

}  // namespace game
