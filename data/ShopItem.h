#pragma once
// The goods catalogue: one record per kind of goods, the catalogue data asset and a few
// declared-only records of the ordering screens. Goods are identified by their Name text.
//
//     auto cat = engine().resources().LoadAsset<ShopItemScriptable>("ShopItemScriptable");
//     for (auto& rec : cat->AllShopItems) world().Instantiate(rec.ItemObject, pos);

#include "data/EconomyRecords.h"  // SpriteRef

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Scope of the goods records. As a component it has no behaviour of its own.
class ShopItem : public engine::Component {
    SM_COMPONENT(ShopItem)

  public:
    // One kind of goods (also a checkout line and a stock-order line).
    struct Item {
        std::string Name;
        float RetailPrice = 0.f;   // what the store pays per unit (order line: the line total)
        float SellingPrice = 0.f;  // what the customer pays per unit
        float MarketPrice = 0.f;   // authored, not read
        // The goods' object template, a path for World::Instantiate (e.g. "Goods/Milk").
        std::string ItemObject;
        // The goods' icon, a picture registered under "ItemsImage/<Name>".
        SpriteRef ItemSprite;
        int32_t boughtAmount = 0;  // order line: units chosen
        SM_RECORD(Item, Name, RetailPrice, SellingPrice, MarketPrice, ItemObject, ItemSprite,
                  boughtAmount)
    };

    // A delivery pack (authored, not read).
    struct MarketItemPack {
        std::string Name;
        SpriteRef ItemDisplay;
        float UnitPrice = 0.f;
        std::string DeliveryPack;  // object template path
        SM_RECORD(MarketItemPack, Name, ItemDisplay, UnitPrice, DeliveryPack)
    };

    // One line of an order (declared for the order screens, which use Item instead).
    struct MarketSelectedItem {
        std::string Name;
        SpriteRef ItemSprite;
        int32_t boughtAmount = 0;
        float TotalPrice = 0.f;
        SM_RECORD(MarketSelectedItem, Name, ItemSprite, boughtAmount, TotalPrice)
    };

    // Declared only.
    struct StockItems {
        std::vector<MarketItemPack> ItemPacks;
        std::vector<Item> Items;
        SM_RECORD(StockItems, ItemPacks, Items)
    };
};

// The catalogue data asset, assets/ShopItemScriptable.json.
struct ShopItemScriptable {
    // Every kind of goods, in stock-order-screen order (the checkout also picks in this order).
    std::vector<ShopItem::Item> AllShopItems;
    std::vector<ShopItem::MarketItemPack> AllMarketItemPacks;  // authored, not read
    SM_RECORD(ShopItemScriptable, AllShopItems, AllMarketItemPacks)

    // The record whose Name equals `name` exactly (case-sensitive), or null.
    const ShopItem::Item* Find(std::string_view name) const;
};

// Shelf matching: a piece named `pieceName` matches a wanted name when it contains it.
inline bool ShelfNameMatches(std::string_view pieceName, std::string_view wanted) {
    return pieceName.find(wanted) != std::string_view::npos;
}

// The asset path of the catalogue and the picture path of a goods' icon.
inline constexpr std::string_view kShopItemAsset = "ShopItemScriptable";
inline std::string ItemImagePath(std::string_view name) {
    return "ItemsImage/" + std::string(name);
}

}  // namespace game
