#pragma once
// The player/ folder's one entry: registers the first-person player: its types, its cameras and the
// "Player" template, so scripts and scenes can use them (docs/architecture.md, "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterPlayer(engine::Engine& eng);

}  // namespace game
