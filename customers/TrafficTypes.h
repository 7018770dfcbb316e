#pragma once
// Script-visible operations of the street's vehicles and walkers.

#include "platform/engine/TypeRegistry.h"

namespace game {
void RegisterTrafficTypes(engine::TypeRegistry& types);
}
