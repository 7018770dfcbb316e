#pragma once
// Racks are built from rows and rows from cells; a cell holds at most one piece of goods.
// RackSystem sits on the rack object, RackRows on each row below it, RackCells on each cell
// below a row. Cells are handed out strictly first-fit: rows in gathered order, then cells.
//
//     rack->GetEmptyCell([&](RackCells& cell) { curved->MoveObject(cell); });
//
// A cell is free (not filled), reserved (filled, no occupant: a piece is on its way) or
// occupied (filled, occupant recorded). The cells' fields are views of the stock ledger
// (market/StockLedger.h): reserving, freeing and recording go through it.

#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class RackCells;

// Called with the cell reserved for a piece.
using CellCallback = std::function<void(RackCells&)>;

class RackCells : public engine::Component {
    SM_COMPONENT(RackCells, RackGameObject, isFilled)

  public:
    engine::Handle<engine::GameObject> RackGameObject;  // the recorded occupant
    bool isFilled = false;                              // taken: occupied or reserved

    // Clears the occupant and isFilled (StockLedger::Free). A piece registered in this cell
    // is no longer stock.
    void RemoveObject();
    // Records `item` as the occupant without touching isFilled.
    void RackObject(engine::GameObject* item);

    // The rack this cell belongs to (null for a free-standing cell such as the hand's).
    class RackSystem* rack() const;
};

class RackRows : public engine::Component {
    SM_COMPONENT(RackRows, RackCellsList)

  public:
    // Gathered when the row is created: active RackCells on this object and below it, in
    // hierarchy order. Fixed from then on.
    std::vector<engine::Handle<RackCells>> RackCellsList;

    void Awake() override;
    // Gathers the cells again (content that adds cells after creation calls it).
    void GatherCells();
};

class RackSystem : public engine::Component {
    SM_COMPONENT(RackSystem, RackPathName, RackRowsList, RackID)

  public:
    std::string RackPathName;  // waypoint path from the entrance to this rack
    // Gathered when the rack is created: active RackRows on this object and below it, in
    // hierarchy order. Fixed from then on.
    std::vector<engine::Handle<RackRows>> RackRowsList;
    std::string RackID;  // goods class (e.g. "shelf", "fridge", "produce")

    void Awake() override;
    void GatherRows();

    // Reserves the first free cell (sets isFilled) and calls OnComplete with it when given.
    // A full rack does nothing. Returns the reserved cell (null when full).
    RackCells* GetEmptyCell(const CellCallback& OnComplete = {});
    // Whether some occupied cell holds a piece whose Item.thisItem.Name contains ItemName.
    bool GetRackItem(const std::string& ItemName);

    // Script forms: reserve a cell and return its object path ("" when full); counts.
    std::string GetEmptyCellPath();
    int FreeCellCount();
    int CellCount();
};

}  // namespace game
