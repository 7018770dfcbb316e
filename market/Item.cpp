#include "market/Item.h"

#include "player/CurvedMotion.h"

namespace game {

bool Item::IsOnShelf() const {
    RackCells* cell = thisRackCell.get();
    if (!cell || cell->RackGameObject.get() != &gameObject()) return false;
    auto* motion = gameObject().GetComponent<CurvedMotion>();
    return !motion || motion->isRegistered;
}

}  // namespace game
