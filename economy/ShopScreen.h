#pragma once
// The two shop screens, built in code: the main store (menu MainStore: tabs, item cards with
// their prices, the owned column and the details panel) and the character store (menu
// PlayerSelection: outfit tabs and cards around the 3D preview, the male / female choice, the
// buy, select and ad buttons, the joystick that turns the preview, Levels and Next).
//
// Each builder returns the menu's root; the UI shell registers it and wires its Back button.

#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace game {
class UIManager;
}

namespace game::content {

// Templates of the screens' tab buttons and cards.
inline constexpr const char* kShopTab = "UI/ShopTab";
inline constexpr const char* kShopCard = "UI/ShopCard";
inline constexpr const char* kOutfitCard = "UI/OutfitCard";
inline constexpr const char* kOwnedCard = "UI/OwnedCard";
void RegisterShopTemplates(engine::Resources& resources);

engine::GameObject& BuildShopScreen(engine::GameObject& menus);
engine::GameObject& BuildCharacterStoreScreen(engine::GameObject& menus, UIManager& ui);

}  // namespace game::content
