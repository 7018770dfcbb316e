#pragma once
// The tasks/ folder's one entry: registers missions and progress: the task managers and steps, the
// store's HUD, ranks and profile, the tutorial, the event relays and each level's task lists, so
// scripts and scenes can use them (docs/architecture.md, "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterTasks(engine::Engine& eng);

}  // namespace game
