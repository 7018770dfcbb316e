#pragma once
// The economy/ folder's one entry: registers the wallet, the level requirements, the shop and the
// store's fittings with their pictures, so scripts and scenes can use them (docs/architecture.md,
// "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterEconomy(engine::Engine& eng);

}  // namespace game
