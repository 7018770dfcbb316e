#pragma once
// The conversation/ folder's one entry: registers the talking characters and the player's side of a
// conversation (bubble and Talk button, fitted to the player), so scripts and scenes can use them
// (docs/architecture.md, "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterConversation(engine::Engine& eng);

}  // namespace game
