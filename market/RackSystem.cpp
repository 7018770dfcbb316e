/*
 * Gathers racks into rows and cells when they wake, answers questions about what the cells hold,
 * and passes cell changes on to the stock ledger. The lists hold handles, so the searches test
 * them before use.
 */
#include "market/RackSystem.h"

#include "market/Item.h"
#include "market/StockLedger.h"

#include "platform/engine/World.h"

namespace game {

// ---- cells ----

void RackCells::RemoveObject() {
    StockLedger::Free(*this);
}

void RackCells::RackObject(engine::GameObject* item) {
    StockLedger::Record(*this, item);
}

RackSystem* RackCells::rack() const {
    return gameObject().GetComponentInParent<RackSystem>();
}

// ---- rows ----

void RackRows::Awake() {
    GatherCells();
}

// Clearing first lets this run again after cells are added without listing a cell twice.
void RackRows::GatherCells() {
    RackCellsList.clear();
    for (auto* c : gameObject().GetComponentsInChildren<RackCells>()) RackCellsList.emplace_back(c);
}

// ---- racks ----

void RackSystem::Awake() {
    GatherRows();
}

void RackSystem::GatherRows() {
    RackRowsList.clear();
    for (auto* r : gameObject().GetComponentsInChildren<RackRows>()) RackRowsList.emplace_back(r);
}

// The callback runs after the cell is marked filled, so a nested request inside it gets a
// different cell.
RackCells* RackSystem::GetEmptyCell(const CellCallback& OnComplete) {
    RackCells* cell = StockLedger::Reserve(*this);
    if (cell && OnComplete) OnComplete(*cell);
    return cell;
}

// A reserved cell has no occupant yet, so it does not match until a piece is recorded in it.
bool RackSystem::GetRackItem(const std::string& ItemName) {
    for (auto& row : RackRowsList) {
        RackRows* r = row.get();
        if (!r) continue;
        for (auto& cellRef : r->RackCellsList) {
            RackCells* cell = cellRef.get();
            if (!cell || !cell->isFilled) continue;
            engine::GameObject* occupant = cell->RackGameObject.get();
            if (!occupant) continue;
            auto* piece = occupant->GetComponent<Item>();
            if (piece && ShelfNameMatches(piece->thisItem.Name, ItemName)) return true;
        }
    }
    return false;
}

std::string RackSystem::GetEmptyCellPath() {
    RackCells* cell = GetEmptyCell();
    return cell ? cell->gameObject().Path() : std::string();
}

// Reserved cells count as taken: with 10 cells, 6 occupied and 1 reserved, the result is 3.
int RackSystem::FreeCellCount() {
    int n = 0;
    for (auto& row : RackRowsList)
        if (RackRows* r = row.get())
            for (auto& c : r->RackCellsList)
                if (c && !c->isFilled) ++n;
    return n;
}

int RackSystem::CellCount() {
    int n = 0;
    for (auto& row : RackRowsList)
        if (RackRows* r = row.get()) n += static_cast<int>(r->RackCellsList.size());
    return n;
}

}  // namespace game
