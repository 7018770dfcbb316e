#pragma once
// The ordering/ folder's one entry: registers stock ordering: the cart, the web store, the order
// book, the delivery point and the truck, with their screens' pictures and templates, so scripts
// and scenes can use them (docs/architecture.md, "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterOrdering(engine::Engine& eng);

}  // namespace game
