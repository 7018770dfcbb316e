#pragma once
// The store's registry of goods on shelves (one per gameplay scene, reachable through
// MarketManager::instance). Goods laid out in the level register here and get the first free
// cell among the store's racks; customers ask it for the path to the rack holding their goods;
// the checkout takes wanted pieces off the shelves through it. It also opens the store.
//
// Registry rule: the lists hold exactly the pieces that are on a shelf. A piece joins when
// the market gives it a cell (RegisterObject) or when the player puts it into a rack cell
// (RegisterPlacedItem, called by CurvedMotion::MoveObject for rack cells); it leaves when it
// is sold (RemoveItemFromRack) or lifted off its cell (RackCells::RemoveObject, or
// UnregisterItem directly).

#include "data/ShopItem.h"
#include "market/Item.h"
#include "market/RackSystem.h"
#include "player/CurvedMotion.h"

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
    // The path customers take when no rack holds their goods.
    static constexpr const char* kFallbackPath = "Rack3";

    std::vector<engine::Handle<RackSystem>> RackSystems;     // racks in search order (authored)
    std::vector<engine::Handle<CurvedMotion>> ObjectToFill;  // registered pieces' motions
    std::vector<engine::Handle<Item>> CurrentShopItems;      // registered pieces, same order
    static inline engine::Instance<MarketManager> instance;
    engine::Handle<engine::GameObject> Npcs;  // the customer system; inactive until opening
    bool ShopOpenClose = false;               // authored: open by itself one second after start

    void Awake() override;
    void Start() override;

    // Gives the piece the first free cell among RackSystems and registers it; calls OnComplete
    // with the cell (CurvedMotion::Register flies the piece there). No free cell: nothing.
    void RegisterObject(CurvedMotion& g, const CellCallback& OnComplete = {});
    // The player put `g` into the reserved rack cell `cell`: record it as the occupant and
    // register it like a laid-out piece. Does nothing for a piece already registered there.
    void RegisterPlacedItem(CurvedMotion& g, RackCells& cell);
    // The piece left its shelf (lifted by the player): drop it from the lists, forget its
    // cell and clear its CurvedMotion::isRegistered. Does not touch the cell.
    void UnregisterItem(Item& piece);

    // Path name of the first rack (RackSystems order) holding goods whose name contains
    // ItemName; "Rack3" when none does.
    std::string NpcGetPath(const std::string& ItemName);
    // Takes the first registered piece (registration order) resting in its cell whose name
    // contains objectToRemove.Name off its shelf: frees the cell at once, destroys the piece
    // one second later, saves the shelves. False when none matches.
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
    int RegisteredCount() { return static_cast<int>(CurrentShopItems.size()); }
    bool IsOpen() { return opened_; }

  private:
    void RegisterInCell(CurvedMotion& g, RackCells& cell);
    bool opened_ = false;
};

}  // namespace game
