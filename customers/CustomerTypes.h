#pragma once
// The customers' component types and the operations scripts may call on them.

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterCustomerTypes(engine::TypeRegistry& types);

}  // namespace game
