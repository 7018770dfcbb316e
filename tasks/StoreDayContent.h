#pragma once
// The store's day in the scenes: the day itself with the sign at the door (in every store),
// and its pieces on the HUD (the clock panel and the day's summary).

#include "platform/engine/Object.h"

namespace game::content {

void BuildStoreDay(engine::GameObject& storeRoot);
void BuildDayBoard(engine::GameObject& hudRoot);

}  // namespace game::content
