#pragma once
// The checkout/ folder's one entry: registers the counter: scanner, register, terminal and the
// receipt line's template, so scripts and scenes can use them (docs/architecture.md, "Add a
// component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterCheckout(engine::Engine& eng);

}  // namespace game
