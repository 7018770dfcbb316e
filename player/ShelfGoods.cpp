/*
 * Keeps three things in step as goods move: the cell, the stock books and the piece's flight. Each
 * function looks up the optional components and the ledger afresh, so a piece without them takes a
 * simpler path.
 */
#include "player/ShelfGoods.h"

#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/StockLedger.h"
#include "player/CurvedMotion.h"

namespace game {

void WireShelfGoods(engine::GameObject& piece) {
    auto* motion = piece.GetComponent<CurvedMotion>();
    if (!motion) return;
    motion->RegisterRequest.Set([](CurvedMotion& m) {
        MarketManager* market = MarketManager::instance.get();
        if (!market) return;
        market->RegisterObject(m, [&m](RackCells& cell) { m.MoveObject(cell); });
    });
}

void TakeOffShelf(engine::GameObject& piece) {
    auto* item = piece.GetComponent<Item>();
    StockLedger* books = StockLedger::Current();
    // Stock leaves through the ledger alone; the return keeps the fallback below from touching a
    // cell as well.
    if (item && books && item->IsStock()) {
        books->Take(*item);
        return;
    }
    auto* motion = piece.GetComponent<CurvedMotion>();
    RackCells* from = motion ? motion->endPoint.get() : nullptr;
    if (!from) return;
    engine::GameObject* occupant = from->RackGameObject.get();
    // Another piece may hold the cell by now, and freeing it would drop that piece.
    if (!occupant || occupant == &piece) from->RemoveObject();
}

void PutOnShelf(engine::GameObject& piece, RackCells& cell) {
    auto* motion = piece.GetComponent<CurvedMotion>();
    auto* item = piece.GetComponent<Item>();
    StockLedger* books = StockLedger::Current();
    if (item && books)
        books->Place(*item, cell, motion);
    else
        StockLedger::Record(cell, &piece);
    if (motion) motion->MoveObject(cell);
}

}  // namespace game
