#pragma once
// The checkout's component types and the operations scripts may call on them.

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterCheckoutTypes(engine::TypeRegistry& types);

}  // namespace game
