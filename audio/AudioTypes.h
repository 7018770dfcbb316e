#pragma once
// Registers the sound managers' component types and their public operations (scripts call them by
// these names; docs/scripting.md).

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterAudioTypes(engine::TypeRegistry& types);

}  // namespace game
