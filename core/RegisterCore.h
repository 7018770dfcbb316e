#pragma once
// The core/ folder's one entry: registers the game spine's managers (game, gameplay and level
// managers, utilities), so scripts and scenes can use them (docs/architecture.md, "Add a
// component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterCore(engine::Engine& eng);

}  // namespace game
