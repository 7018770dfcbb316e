/*
 * Puts goods on the market's racks and takes them off again, leaving the bookkeeping to the stock
 * ledger. Registering walks the racks in list order for a free cell; removing asks the ledger for
 * a piece by name and sells it. The saved shelf record is separate from this: it is written empty,
 * and live stock does not pass through it.
 */
#include "market/MarketManager.h"

#include "platform/engine/SavedText.h"

#include "market/Item.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

namespace game {

void MarketManager::Awake() {
    instance = engine::Handle<MarketManager>(this);
    if (!engine().settings().HasKey(kRackItemsKey)) SaveRackData();
}

void MarketManager::Start() {
    if (ShopOpenClose) Invoke(&MarketManager::ShopIsOpen, 1.f);
}

StockLedger& MarketManager::ledger() {
    // The kept handle is tried first, then a ledger already on this object; a new one is added
    // when neither exists, so later calls find the same ledger.
    if (StockLedger* l = ledger_.get()) return *l;
    StockLedger* l = gameObject().GetComponent<StockLedger>();
    if (!l) l = &gameObject().AddComponent<StockLedger>();
    ledger_ = engine::Handle<StockLedger>(l);
    return *l;
}

void MarketManager::RegisterObject(engine::Component& g, const CellCallback& OnComplete) {
    Item* piece = g.gameObject().GetComponent<Item>();
    if (!piece || piece->IsStock()) return;
    StockLedger& books = ledger();
    for (auto& rackRef : RackSystems) {
        RackSystem* rack = rackRef.get();
        if (!rack) continue;
        RackCells* cell = StockLedger::Reserve(*rack);
        // A rack that yields no cell passes the piece on to the next. When none has one, the piece
        // stays unregistered and OnComplete is not called.
        if (!cell) continue;
        books.Place(*piece, *cell, &g);
        if (OnComplete) OnComplete(*cell);
        return;
    }
}

std::string MarketManager::NpcGetPath(const std::string& ItemName) {
    for (auto& rackRef : RackSystems)
        if (RackSystem* rack = rackRef.get(); rack && rack->GetRackItem(ItemName))
            return rack->RackPathName;
    return kFallbackPath;
}

bool MarketManager::RemoveItemFromRack(const ShopItem::Item& objectToRemove) {
    StockLedger& books = ledger();
    // Just the name is matched, so RemoveItemNamed can pass a record with nothing else filled in.
    Item* piece = books.FindForSale(objectToRemove.Name);
    return piece && books.Sell(*piece);
}

bool MarketManager::RemoveItemNamed(const std::string& name) {
    ShopItem::Item wanted;
    wanted.Name = name;
    return RemoveItemFromRack(wanted);
}

void MarketManager::BuyItems(const ShopItem::Item& buyThisItem) {
    (void)buyThisItem;
}

void MarketManager::ShopIsOpen() {
    opened_ = true;
    if (Npcs) Npcs->SetActive(true);
    engine().log().Info("Shop is open");
}

void MarketManager::SaveRackData() {
    // Shelf contents are laid out anew by each level; the record is kept empty.
    Rack rack;
    engine().settings().SetString(kRackItemsKey, engine::ToJsonText(rack));
}

std::vector<ShopItem::Item> MarketManager::LoadRacks() {
    Rack rack;
    engine::SavedValue text(engine().settings(), &engine().log(), kRackItemsKey,
                            "shelf contents (\"RackItems\")");
    text.Read(rack);
    text.Trim(rack.RackItem, kMaxRackItems);
    return rack.RackItem;
}

}  // namespace game
