#pragma once
// Registers the player's (hand, look ray, controller, curved motion) component types and their public operations (scripts call them by
// these names; docs/scripting.md).

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& types);

}  // namespace game
