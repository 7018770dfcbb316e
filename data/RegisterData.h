#pragma once
// The data/ folder's one entry: registers the saved and authored records' types, so scripts
// and scenes can use them (docs/architecture.md, "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterData(engine::Engine& eng);

}  // namespace game
