#pragma once
// The audio/ folder's one entry: registers the sound managers, so scripts
// and scenes can use them (docs/architecture.md, "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterAudio(engine::Engine& eng);

}  // namespace game
