#pragma once

#include "platform/engine/TypeRegistry.h"

namespace game {

// Registers the conversation records and components with their script operations.
void RegisterConversationTypes(engine::TypeRegistry& types);

}  // namespace game
