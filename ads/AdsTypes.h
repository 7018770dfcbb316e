#pragma once
// Registers the ads' and analytics' component types and their public operations (scripts call them by
// these names; docs/scripting.md).

#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterAdsTypes(engine::TypeRegistry& types);

}  // namespace game
