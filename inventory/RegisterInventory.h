#pragma once
// The inventory/ folder's one entry: registers the bag, the slot inventory, the reward wheel and
// the character store: their types, pictures and templates, the outfits' art, and the chosen
// character's body on the player, so scripts and scenes can use them (docs/architecture.md, "Add a
// component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterInventory(engine::Engine& eng);

}  // namespace game
