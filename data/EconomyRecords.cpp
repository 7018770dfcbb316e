/*
 * Answers lookup and ownership questions by scanning item lists in order, and recognises an
 * owned-items record by its JSON shape.
 */
#include "data/EconomyRecords.h"

namespace game {

// The result points into the caller's vector, so it lasts only until that vector reallocates or is
// destroyed.
const ItemCost* FindItem(const std::vector<ItemCost>& items, std::string_view id) {
    for (auto& i : items)
        if (i.ID == id) return &i;
    return nullptr;
}

bool IsOwned(const ItemCost& item, const std::vector<ItemCost>& owned) {
    return item.isBought || FindItem(owned, item.ID) != nullptr;
}

bool LooksLikeOwnedItems(std::string_view jsonText) {
    if (jsonText.empty()) return false;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // returns false below.
    auto j = engine::Json::parse(jsonText, nullptr, false);
    if (!j.is_object() || j.contains("Inventory")) return false;
    auto isList = [&](const char* k) { return j.contains(k) && j[k].is_array(); };
    return isList("StoreItem") || isList("PlayerSelectionItems");
}

}  // namespace game
