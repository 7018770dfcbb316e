#pragma once
// The store's day in the scenes: the day itself with the sign at the door (in every store),
// and its pieces on the HUD (the clock panel and the day's summary).

#include "platform/engine/Object.h"

namespace game {
class UIManager;
}

namespace game::content {

void BuildStoreDay(engine::GameObject& storeRoot);
// The summary frees the pointer while it shows, so its "Next day" takes the first click.
void BuildDayBoard(UIManager& ui, engine::GameObject& hudRoot);

}  // namespace game::content
