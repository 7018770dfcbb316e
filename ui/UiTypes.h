#pragma once
// Registers the menus' and popups' component types and their public operations (scripts call them by
// these names; docs/scripting.md).

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterUiTypes(engine::TypeRegistry& types);

}  // namespace game
