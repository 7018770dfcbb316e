#pragma once
// What the main store sells, as seen in the game: the generated pictures of its items, tabs and
// statistics ("ItemsImage/<ID>"), and the low-poly fittings that stand in the store once owned.
//
// Every item of the main store's tabs has a fitting: the equipment along the right-hand wall
// (shelf, fridge, freezer, scanner stand, basket stack), the decorations and the trolley at the
// walls and the entrance. The level's own layout does not change: the racks the level's goods
// go into belong to the scene; the bought fittings stand beside them.

#include "core/GameEnums.h"
#include "platform/engine/Engine.h"

namespace game::content {

void AddShopArt(engine::Engine& eng);

// The fittings below the store root of a mode's scene, each shown only while owned
// (StoreFittings on "Fittings").
void BuildStoreFittings(engine::GameObject& storeRoot, Modes mode);

}  // namespace game::content
