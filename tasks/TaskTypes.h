#pragma once
// The task folder's types and operations for the TypeRegistry (scripts drive them by name).

#include "platform/engine/TypeRegistry.h"

namespace game {
void RegisterTaskTypes(engine::TypeRegistry& types);
}  // namespace game
