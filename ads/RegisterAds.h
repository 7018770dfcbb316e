#pragma once
// The ads/ folder's one entry: registers the ads and analytics managers, the ad countdown and the
// cross promotion, so scripts and scenes can use them (docs/architecture.md, "Add a component").

#include "platform/engine/Engine.h"

namespace game {

void RegisterAds(engine::Engine& eng);

}  // namespace game
