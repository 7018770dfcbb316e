#include "market/MarketManager.h"

#include "market/Item.h"
#include "player/CurvedMotion.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace game {

void MarketManager::Awake() {
    instance = engine::Handle<MarketManager>(this);
    if (!engine().settings().HasKey(kRackItemsKey)) SaveRackData();
}

void MarketManager::Start() {
    if (ShopOpenClose) Invoke(&MarketManager::ShopIsOpen, 1.f);
}

void MarketManager::RegisterObject(CurvedMotion& g, const CellCallback& OnComplete) {
    for (auto& rackRef : RackSystems) {
        if (g.isRegistered) break;
        RackSystem* rack = rackRef.get();
        if (!rack) continue;
        rack->GetEmptyCell([&](RackCells& cell) {
            RegisterInCell(g, cell);
            if (OnComplete) OnComplete(cell);
        });
    }
}

void MarketManager::RegisterInCell(CurvedMotion& g, RackCells& cell) {
    g.isRegistered = true;
    cell.RackGameObject = engine::Handle<engine::GameObject>(&g.gameObject());
    Item* piece = g.gameObject().GetComponent<Item>();
    if (piece) piece->thisRackCell = engine::Handle<RackCells>(&cell);
    ObjectToFill.emplace_back(&g);
    CurrentShopItems.emplace_back(piece);
}

void MarketManager::RegisterPlacedItem(CurvedMotion& g, RackCells& cell) {
    Item* piece = g.gameObject().GetComponent<Item>();
    if (g.isRegistered && piece) {
        RackCells* old = piece->thisRackCell.get();
        if (old == &cell) return;
        // Moved straight from another shelf cell: that cell is free again.
        if (old && old->RackGameObject.get() == &g.gameObject())
            old->RemoveObject();
        else
            UnregisterItem(*piece);
    }
    cell.isFilled = true;
    RegisterInCell(g, cell);
}

namespace {

// Whether a handle refers to `target`, compared by owner without locking every entry.
template <class T>
bool Refers(const engine::Handle<T>& h, const engine::Handle<T>& target) {
    return !h.weak().owner_before(target.weak()) && !target.weak().owner_before(h.weak());
}

}  // namespace

void MarketManager::UnregisterItem(Item& piece) {
    auto* motion = piece.gameObject().GetComponent<CurvedMotion>();
    const engine::Handle<Item> key(&piece);
    std::erase_if(CurrentShopItems, [&](const engine::Handle<Item>& h) { return Refers(h, key); });
    if (motion) {
        const engine::Handle<CurvedMotion> mkey(motion);
        std::erase_if(ObjectToFill,
                      [&](const engine::Handle<CurvedMotion>& h) { return Refers(h, mkey); });
        motion->isRegistered = false;
    }
    piece.thisRackCell.reset();
}

std::string MarketManager::NpcGetPath(const std::string& ItemName) {
    for (auto& rackRef : RackSystems)
        if (RackSystem* rack = rackRef.get(); rack && rack->GetRackItem(ItemName))
            return rack->RackPathName;
    return kFallbackPath;
}

bool MarketManager::RemoveItemFromRack(const ShopItem::Item& objectToRemove) {
    Item* found = nullptr;
    for (auto& h : CurrentShopItems) {
        Item* piece = h.get();
        if (piece && ShelfNameMatches(piece->thisItem.Name, objectToRemove.Name) &&
            piece->IsOnShelf()) {
            found = piece;
            break;
        }
    }
    if (!found) return false;
    RackCells* cell = found->thisRackCell.get();
    UnregisterItem(*found);
    if (cell) {
        cell->RackGameObject.reset();
        cell->isFilled = false;
    }
    world().Destroy(&found->gameObject(), 1.f);
    SaveRackData();
    return true;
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
    engine().settings().Flush();
}

std::vector<ShopItem::Item> MarketManager::LoadRacks() {
    Rack rack;
    const std::string text =
        engine().settings().GetString(kRackItemsKey, engine::ToJsonText(Rack{}));
    engine::FromJsonText(text, rack);
    return rack.RackItem;
}

}  // namespace game
