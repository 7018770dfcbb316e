#pragma once
// The store's registry of goods on shelves (one per gameplay scene, reachable through
// MarketManager::instance). Goods laid out in the level register here and get the first free
// cell among the store's racks; customers ask it for the path to the rack holding their goods;
// the checkout takes wanted pieces off the shelves through it. It also opens the store.
//
// The registry lists are views of the stock ledger on the same object (market/StockLedger.h),
// which is the only writer: a piece joins when it is placed in a shelf cell and leaves when it
// is sold or taken off its shelf.

#include "data/ShopItem.h"
#include "market/Item.h"
#include "market/RackSystem.h"
#include "market/StockLedger.h"

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace game {

class MarketManager : public engine::Component {
    SM_COMPONENT(MarketManager, RackSystems, ObjectToFill, CurrentShopItems, Npcs, ShopOpenClose)

  public:
    // Shelf contents as saved under "RackItems".
    struct Rack {
        std::vector<ShopItem::Item> RackItem;
        SM_RECORD(Rack, RackItem)
    };
    static constexpr const char* kRackItemsKey = "RackItems";
    static constexpr size_t kMaxRackItems = 2000;  // far above any store's cells
    // The path customers take when no rack holds their goods.
    static constexpr const char* kFallbackPath = "Rack3";

    std::vector<engine::Handle<RackSystem>> RackSystems;  // racks in search order (authored)
    // The registered pieces' movers (their curved motion) and the pieces, in registration
    // order; views of the ledger.
    std::vector<engine::Handle<engine::Component>> ObjectToFill;
    std::vector<engine::Handle<Item>> CurrentShopItems;
    static inline engine::Instance<MarketManager> instance;
    engine::Handle<engine::GameObject> Npcs;  // the customer system; inactive until opening
    bool ShopOpenClose = false;               // authored: open by itself one second after start

    void Awake() override;
    void Start() override;

    // The stock ledger on this object (added when missing).
    StockLedger& ledger();

    // Gives the piece that `g` (its curved motion) moves the first free cell among
    // RackSystems, registers it there and calls OnComplete with the cell (the caller flies the
    // piece there). No free cell, or a piece already registered: nothing.
    void RegisterObject(engine::Component& g, const CellCallback& OnComplete = {});

    // Path name of the first rack (RackSystems order) holding goods whose name contains
    // ItemName; "Rack3" when none does.
    std::string NpcGetPath(const std::string& ItemName);
    // Takes a piece resting on a shelf off it for a sale: the first (registration order) named
    // exactly objectToRemove.Name, or when none rests, the first whose name contains it. Frees
    // the cell at once, destroys the piece one second later, saves the shelves. False when
    // none matches.
    bool RemoveItemFromRack(const ShopItem::Item& objectToRemove);
    // One line of a confirmed stock order; the market takes no action on it.
    void BuyItems(const ShopItem::Item& buyThisItem);
    // Opens the store: activates Npcs.
    void ShopIsOpen();
    // Writes {"RackItem":[]} under "RackItems" and flushes the settings store.
    void SaveRackData();
    // The items of the saved shelf-contents record ({"RackItem":[]} when absent).
    std::vector<ShopItem::Item> LoadRacks();

    // Script forms.
    bool RemoveItemNamed(const std::string& name);
    int RegisteredCount() { return ledger().OnShelves; }
    int StockOf(const std::string& name) { return ledger().CountOf(name); }
    bool IsOpen() { return opened_; }

  private:
    engine::Handle<StockLedger> ledger_;
    bool opened_ = false;
};

}  // namespace game
