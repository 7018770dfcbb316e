#pragma once
// The bag's content: the pictures of the items that go into the bag ("ItemsImage/<Name>"),
// the slot and item widgets, the world items a player picks up into the bag, the bag popup's
// grid, the inventory screen with its two grids, and the reward wheel popup.

#include "core/GameEnums.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {
class UIManager;
}

namespace game::content {

// Templates of the slot and item widgets and of the world items.
inline constexpr const char* kBagSlot = "UI/BagSlot";
inline constexpr const char* kBagItem = "UI/BagItem";
inline constexpr const char* kInventorySlot = "UI/InventorySlot";
inline constexpr const char* kInventoryItem = "UI/InventoryItem";
inline constexpr const char* kBagPickupFolder = "BagItems/";

// The items the bag knows pictures of: the world items first.
const std::vector<std::string>& BagItemNames();
const std::vector<std::string>& WorldBagItems();

// Pictures and templates; called once by RegisterInventory.
void AddBagTemplates(engine::Engine& eng);

// The world items of a gameplay scene, on the store floor near the entrance.
void PlaceBagPickups(engine::World& w, engine::GameObject& parent);

// The bag popup's root (full screen, no shade) with its grid and bag component.
engine::GameObject& BuildBagPopup(engine::GameObject& popups);
// The inventory screen popup: inventory grid, bag grid, close button.
engine::GameObject& BuildInventoryPopup(engine::GameObject& popups);
// The reward wheel popup; sets the menu manager's Spinner and Coin2xObject.
engine::GameObject& BuildRewardWheelPopup(engine::GameObject& popups, UIManager& ui);

}  // namespace game::content
