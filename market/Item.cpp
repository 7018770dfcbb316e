#include "market/Item.h"

namespace game {

bool Item::IsOnShelf() const {
    RackCells* cell = thisRackCell.get();
    return cell && cell->RackGameObject.get() == &gameObject();
}

StockFlag::operator bool() const {
    const auto* piece = owner_->gameObject().GetComponent<Item>();
    return piece && piece->IsStock();
}

}  // namespace game
