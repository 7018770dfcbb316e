#pragma once
// The staff/ folder's one entry: registers the roster, the workers and the computer's Staff and
// My Store apps, so scripts and scenes can use them (docs/architecture.md, "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterStaff(engine::Engine& eng);

}  // namespace game
