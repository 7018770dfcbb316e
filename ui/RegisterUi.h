#pragma once
// The ui/ folder's one entry: registers the menus, popups, counters and settings, on the engine's
// UI model (its event system and tweens are added when the engine has none), so scripts and scenes
// can use them (docs/architecture.md, "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterUi(engine::Engine& eng);

}  // namespace game
