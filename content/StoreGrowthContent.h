#pragma once
// The story store grows: BuildStoreGrowth(store, mode) puts the growth component
// (market/StoreGrowth.h) on "Store/Growth" and wires its scene work (the room, bought racks and
// their customers' zones, the navigation, the customers a shop level adds). Call it inside the
// scene's construction, after the customers and the surroundings are built. Other modes keep
// their authored stores.

#include "core/GameEnums.h"

#include "platform/engine/Object.h"

namespace game::content {

void BuildStoreGrowth(engine::GameObject& store, Modes mode);

}  // namespace game::content
