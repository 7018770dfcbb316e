#include "market/Item.h"

#include "market/StockLedger.h"

namespace game {

void Item::OnDestroy() {
    if (!IsStock()) return;
    // A scene that unloads takes its market with it: only a ledger still in place keeps books.
    StockLedger* books = StockLedger::Current(/*create=*/false);
    if (books && !books->gameObject().pendingDestroy()) books->Take(*this);
}

bool Item::IsOnShelf() const {
    RackCells* cell = thisRackCell.get();
    return cell && cell->RackGameObject.get() == &gameObject();
}

StockFlag::operator bool() const {
    const auto* piece = owner_->gameObject().GetComponent<Item>();
    return piece && piece->IsStock();
}

}  // namespace game
