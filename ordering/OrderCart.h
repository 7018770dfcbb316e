#pragma once
// The stock order screen: catalogue cards with a quantity of 1..12, the cart of order lines,
// its total, and buying. The cart's lines are catalogue records used as order lines: Name,
// ItemSprite and ItemObject name the goods, boughtAmount the quantity and RetailPrice the
// line's cost (unit cost x quantity).
//
// Goods the shop level has not unlocked (market/GoodsUnlocks.h) show locked, naming the level.
//
// Buying asks for confirmation, checks and deducts the cash and hands every line to the order
// book (ordering/OrderBook.h), which saves it at once and delivers it to the store's delivery
// point; the market manager hears of each line too (MarketManager::BuyItems).

#include "data/ShopItem.h"

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// A number as the order screens show it: plain decimals, at most two places, no trailing
// zeros ("10.5", "30", "3.6").
std::string PlainNumber(double value);

// The card's own order line is shared with the cart: a card added twice is in the cart twice,
// and a quantity changed after adding changes the cart's line too.
using OrderLine = std::shared_ptr<ShopItem::Item>;

class SupermarketInventoryItem : public engine::Component {
    SM_COMPONENT(SupermarketInventoryItem, ItemImage, Add, Subtract, AddToCart, TotalAmount,
                 UnitPrice, ItemTitle, ItemCounts, ItemCount, TotalSelectedAmount,
                 currentItemUnitPrice, LockedUntil)
  public:
    static constexpr int kMaxCount = 12;

    engine::Handle<engine::ui::Image> ItemImage;
    engine::Handle<engine::ui::Button> Add;
    engine::Handle<engine::ui::Button> Subtract;
    engine::Handle<engine::ui::Button> AddToCart;
    engine::Handle<engine::ui::Text> TotalAmount;
    engine::Handle<engine::ui::Text> UnitPrice;
    engine::Handle<engine::ui::Text> ItemTitle;
    engine::Handle<engine::ui::Text> ItemCounts;
    int32_t ItemCount = 1;
    float TotalSelectedAmount = 0.f;
    float currentItemUnitPrice = 0.f;
    OrderLine CurrentSelectedItem;  // created fresh each time the card is enabled

    void OnEnable() override;
    void Refresh(const std::string& title, const SpriteRef& diplayImage, float unitPrice,
                 const std::string& itemObject, std::function<void(const OrderLine&)> OnAddCart);
    // Steps the quantity by `number` (may be negative or 0), kept within 1..12.
    void UpdateCount(int number);
    void AddToCartNow();
    // Goods the store's shop level has not unlocked yet: the card says which level unlocks
    // them ("Shop Level 2") and its keys do nothing.
    void Lock(int shopLevel);
    int32_t LockedUntil = 0;  // the shop level that unlocks the card's goods (0: open)
    // Run after every quantity change (the screen keeps its total current with it).
    std::function<void()> onCountChanged;

  private:
    std::function<void(const OrderLine&)> onAddCart_;
};

class SupermarketSelectedItem : public engine::Component {
    SM_COMPONENT(SupermarketSelectedItem, ItemImage, ItemName, ItemCount, ItemCost, Delete)
  public:
    engine::Handle<engine::ui::Image> ItemImage;
    engine::Handle<engine::ui::Text> ItemName;
    engine::Handle<engine::ui::Text> ItemCount;
    engine::Handle<engine::ui::Text> ItemCost;
    engine::Handle<engine::ui::Button> Delete;

    void Refresh(const OrderLine& thisItem, std::function<void()> DeleteItem);
    void DeleteNow();

  private:
    std::function<void()> delete_;
};

class SupermarketInventory : public engine::Component {
    SM_COMPONENT(SupermarketInventory, MarketItems, MarketItemsParent, MarketItemPrefab,
                 TotalBoughtItemAmount, CurrentSelectedItems, CurrentCost, SelectedItemListParent,
                 SelectedItemPrefab, CloseButton)
  public:
    static constexpr float kMaxCost = 10000.f;
    static constexpr const char* kConfirmText = "Do you want to Buy These items for ${0}";
    static constexpr const char* kNoCashText = "You Don't have enough cash to buy these items";

    std::shared_ptr<ShopItemScriptable> MarketItems;  // the catalogue
    engine::Handle<engine::GameObject> MarketItemsParent;
    std::string MarketItemPrefab;  // template of a catalogue card
    engine::Handle<engine::ui::Text> TotalBoughtItemAmount;
    std::vector<OrderLine> CurrentSelectedItems;  // the cart, in the order lines were added
    float CurrentCost = 0.f;
    engine::Handle<engine::GameObject> SelectedItemListParent;
    std::string SelectedItemPrefab;  // template of a cart line
    engine::Handle<engine::ui::Button> CloseButton;

    void OnEnable() override;

    void Refresh();
    void UpdateTotalCount(const OrderLine& thisItem);
    void UpdateTotalCount();
    void UpdateSelectedItemList();
    void BuySelectedItems();
    // The card of goods `name` (null when there is none), for scripts and content.
    SupermarketInventoryItem* CardOf(const std::string& name) const;

    // Script forms: step a card's quantity, add a card's line, delete the cart's N-th line.
    void StepCount(const std::string& name, int number);
    void AddLine(const std::string& name);
    void DeleteLine(int index);
    int CartCount() { return static_cast<int>(CurrentSelectedItems.size()); }

  private:
    void Remove(const ShopItem::Item* line);
    void Buy();
};

}  // namespace game
