#pragma once
// The market/ folder's one entry: registers the racks, cells, goods and the market manager, so
// scripts and scenes can use them (docs/architecture.md, "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterMarket(engine::Engine& eng);

}  // namespace game
