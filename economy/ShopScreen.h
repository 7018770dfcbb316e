#pragma once
// The shop screen, built in code: the main store (menu MainStore: tabs, item cards with their
// prices, the owned column and the details panel), and the pieces the character store's screen
// (inventory/CharacterStoreScreen.h) builds from: the same shop manager in its character form,
// the tab column, the card grid and the cash and gem marks.
//
// The builder returns the menu's root; the UI shell registers it and wires its Back button.

#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Ui.h"

#include <glm/glm.hpp>

#include <string>

namespace game {
class StoreUIManager;
}

namespace game::content {

// Templates of the screens' tab buttons and cards.
inline constexpr const char* kShopTab = "UI/ShopTab";
inline constexpr const char* kShopCard = "UI/ShopCard";
inline constexpr const char* kOutfitCard = "UI/OutfitCard";
inline constexpr const char* kOwnedCard = "UI/OwnedCard";
void RegisterShopTemplates(engine::Resources& resources);

engine::GameObject& BuildShopScreen(engine::GameObject& menus);

// A shop manager on `root`: the main store's form, or the character store's (`character`).
StoreUIManager& AddScreen(engine::GameObject& root, bool character);
// The rounded column that holds the tab buttons (returns the layout column inside it).
engine::GameObject& TabColumn(engine::GameObject& parent, const engine::ui::RectSpec& rect);
// A grid of cards of size `cell`, `columns` wide.
engine::GameObject& Grid(engine::GameObject& parent, std::string name,
                         const engine::ui::RectSpec& rect, glm::vec2 cell, int columns);
// A small round badge with a letter: the cash and gem marks.
engine::GameObject& Badge(engine::GameObject& parent, std::string name, std::string letter,
                          const engine::ui::RectSpec& rect, engine::Color color);

}  // namespace game::content
