/*
 * Answers stock questions by looking at the live scene, without changing or reserving anything. A
 * caller can go from a waiting piece to its class, then to a rack with room and a free cell.
 * Answers hold only until the stock changes, so ask again before acting later.
 */
#include "staff/StockSkills.h"

#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "ordering/DeliveryPoint.h"
#include "player/PickableObjectBehaviour.h"

namespace game {

RackCells* FirstFreeCell(RackSystem& rack) {
    for (const auto& r : rack.RackRowsList)
        if (RackRows* row = r.get())
            for (const auto& c : row->RackCellsList)
                if (RackCells* cell = c.get(); cell && !cell->isFilled) return cell;
    return nullptr;
}

std::vector<engine::GameObject*> PiecesAtPoint() {
    std::vector<engine::GameObject*> out;
    DeliveryPoint* point = DeliveryPoint::instance.get();
    engine::GameObject* slots = point ? point->Slots.get() : nullptr;
    if (!slots) return out;
    // Shelved, hidden and soon-to-be-destroyed pieces are left out, as are children without an
    // Item.
    for (const auto& child : slots->children())
        if (auto* item = child->GetComponent<Item>();
            item && !item->IsOnShelf() && !child->pendingDestroy() && child->activeInHierarchy())
            out.push_back(child.get());
    return out;
}

RackSystem* RackWithRoom(const std::string& cls) {
    MarketManager* market = MarketManager::instance.get();
    if (!market) return nullptr;
    // A full rack is passed over, so a later one of the same class can take the piece.
    for (auto& h : market->RackSystems)
        if (RackSystem* r = h.get(); r && r->RackID == cls && r->FreeCellCount() > 0) return r;
    return nullptr;
}

std::string RackClassOfPiece(engine::GameObject& piece) {
    auto* pick = piece.GetComponent<PickableObjectBehaviour>();
    return pick ? pick->RackID : std::string();
}

}  // namespace game
