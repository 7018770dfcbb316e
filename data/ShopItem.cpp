/*
 * Looks goods up by exact name; the first of several duplicates wins.
 */
#include "data/ShopItem.h"

namespace game {

const ShopItem::Item* ShopItemScriptable::Find(std::string_view name) const {
    for (auto& rec : AllShopItems)
        if (rec.Name == name) return &rec;
    return nullptr;
}

}  // namespace game
