#pragma once
// What makes the store read as a store from inside: a ceiling with light panels, the glass
// entrance door, windows in the front wall, the sign over the door, and price labels on the
// shelf edges showing the selling price of the goods in each cell.

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace game::content {

void AddStoreDressing(engine::Engine& eng);
// Inside the scene's construction, after the store room and racks are built.
void DressStore(engine::GameObject& storeRoot);
// A price tag below each cell of every rack row under `under` (DressStore tags the store's
// racks; a rack bought later is tagged as it is built).
void AddPriceTags(engine::GameObject& under);

}  // namespace game::content
