#pragma once
// Registers the market's (shelves, cells, the market manager) component types and their public operations (scripts call them by
// these names; docs/scripting.md).

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterMarketTypes(engine::TypeRegistry& types);

}  // namespace game
