#pragma once
// Stock ordering content: the order screen and the computer's web store (popups of the UI
// shell, ordering/OrderScreens.cpp), the computer desk, the delivery point and the truck in
// each store (ordering/OrderingContent.cpp).

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

#include "core/GameEnums.h"

namespace game {
class UIManager;
}

namespace game::content {

// The screens' templates and the web store's pictures (once, before any scene is built).
void AddOrderingTemplates(engine::Engine& eng);
// The order screen and the computer screen as popups of the menu manager below `popups`
// (hidden), and the phone-sized "Order" key on the HUD. Inside the shell's construction.
void BuildOrderScreens(UIManager& ui, engine::GameObject& popups);
// The editor a shelf's price tag opens, on the HUD (hidden).
void BuildPriceTagEditor(UIManager& ui, engine::GameObject& hudRoot);
// The computer desk, the delivery point with its truck bay, the parking lot and the truck,
// below the store's scene root (inside the scene's construction).
void BuildOrderingPlace(engine::GameObject& storeRoot, Modes mode);

}  // namespace game::content
