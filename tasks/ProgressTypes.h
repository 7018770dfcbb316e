#pragma once
// Types and operations of the progress screens, tutorial and scene relays, for scripts.

#include "platform/engine/TypeRegistry.h"

namespace game {
void RegisterProgressTypes(engine::TypeRegistry& types);
}
