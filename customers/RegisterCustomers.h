#pragma once
// The customers/ folder's one entry: registers the customers (types and the shoppers' templates)
// and the street's traffic, so scripts and scenes can use them (docs/architecture.md, "Add a
// component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterCustomers(engine::Engine& eng);

}  // namespace game
