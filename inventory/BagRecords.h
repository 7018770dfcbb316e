#pragma once
// The bag and the slot inventory as saved: positional lists of names, entry i belonging to slot
// i of its grid. An empty name is an empty entry. The JSON of each list is kept as a text field
// of the saved game record (BagData, InventoryData).

#include "platform/engine/Reflect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One entry of the bag: the item's name, which is also the path of its picture below
// "ItemsImage/".
struct BagItem {
    std::string Name;
    SM_RECORD(BagItem, Name)
};

// The bag record: {"BagItems":[{"Name":""},...]}. The number of entries comes from the default
// JSON; only the names change.
struct Root {
    std::vector<BagItem> BagItems;
    SM_RECORD(Root, BagItems)
};

enum class SlotType : int32_t { Inventory = 0, Bag = 1 };
SM_ENUM(SlotType, Inventory, Bag)

struct InventoryItems {
    std::string Name;
    SM_RECORD(InventoryItems, Name)
};

// The slot inventory record: {"Inventory":[{"Name":""},...]}.
struct InventoryRoot {
    std::vector<InventoryItems> Inventory;
    SM_RECORD(InventoryRoot, Inventory)
};

// Text assets with the default lists (assets/<path>.json).
inline constexpr const char* kDefaultBagJson = "DefaultBag";
inline constexpr const char* kDefaultInventoryJson = "DefaultInventory";

}  // namespace game
