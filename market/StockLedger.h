#pragma once
// The stock ledger: the one owner of which piece rests in which shelf cell and of what the store
// holds. Every change of shelf stock goes through it:
//
//     Reserve  a rack's first free cell for a piece on its way (RackSystem::GetEmptyCell);
//     Place    a piece into a cell: it becomes the cell's occupant and stock, registered once
//              (a piece moved from another cell frees that cell first);
//     Take     a piece off its shelf into a hand or a customer's basket: its cell is free again
//              and it is no longer stock;
//     Sell     a piece resting in its cell: taken, counted as sold, removed a second later.
//
// What other components show of the shelves are views the ledger writes and nobody else does:
// RackCells::isFilled / RackGameObject, Item::thisRackCell, MarketManager::ObjectToFill /
// CurrentShopItems (registration order) and CurvedMotion::isRegistered (read from the Item).
// The ledger sits on the market manager's object and reflects what the store holds: OnShelves,
// Sold and one line per good (Goods/<Name>/OnShelves, Sold, Route).
//
// Reservation and freeing of a bare cell also work without a market (racks in a test, the
// hand's cell): those touch only the cell.

#include "platform/engine/Object.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class Item;
class MarketManager;
class RackCells;
class RackSystem;

// What the store holds of one good.
struct StockLine {
    int OnShelves = 0;  // pieces of the good resting in (or flying into) shelf cells
    int Sold = 0;       // pieces sold this level
    std::string Route;  // path of the first rack (search order) holding the good, else "Rack3"
    SM_RECORD(StockLine, OnShelves, Sold, Route)
};

class StockLedger : public engine::Component {
    SM_COMPONENT(StockLedger, OnShelves, Sold, Goods)

  public:
    int OnShelves = 0;                       // pieces registered on shelves
    int Sold = 0;                            // pieces sold this level
    std::map<std::string, StockLine> Goods;  // per good name (every good that was stock)

    // The ledger of the live market (null when the scene has none). With `create` clear, only
    // a ledger that already exists.
    static StockLedger* Current(bool create = true);

    // The first free cell of `rack` (rows, then cells, first-fit), now reserved; null when full.
    static RackCells* Reserve(RackSystem& rack);
    // Frees `cell`. When it holds a piece registered in it, that piece is no longer stock.
    static void Free(RackCells& cell);
    // Records `occupant` in `cell` without touching its reservation (RackCells::RackObject).
    static void Record(RackCells& cell, engine::GameObject* occupant);

    // `piece` rests in `cell` (reserved for it or free): the cell's occupant, registered once.
    // `mover` is the component that moves the piece (listed in ObjectToFill; the Item when
    // none). False when another piece occupies the cell.
    bool Place(Item& piece, RackCells& cell, engine::Component* mover = nullptr);
    // Takes `piece` off its shelf (into a hand or a basket): frees the cell it was registered in
    // when that cell still holds it (or holds nothing yet). Returns the freed cell, null when
    // the piece was not stock.
    RackCells* Take(Item& piece);
    // Sells a piece resting in its own cell: taken, counted, destroyed one second later, and the
    // shelves saved. False when the piece is not resting on a shelf.
    bool Sell(Item& piece);

    // A sale's hold on a piece of `name` (the piece FindForSale picks): taken off its shelf and
    // counted sold, it waits hidden in its cell until the sale ends. Release(piece, true): the
    // sale was paid, the piece is removed. Release(piece, false): the sale was given up, the
    // piece is stock again - in its own cell when that is still free, else in the first free
    // cell of a rack of the same class; with no free cell left it is lost (one log line).
    // Null when no piece of the good rests on the shelves.
    Item* Hold(const std::string& name);
    void Release(Item& piece, bool sold);

    // The piece a sale of `name` takes: the first resting piece (registration order) named
    // exactly `name`; only when none rests, the first whose name contains `name`.
    Item* FindForSale(const std::string& name) const;
    // Pieces of exactly this good on the shelves.
    int CountOf(const std::string& name);
    bool IsStock(const Item& piece) const { return IndexOf(piece) >= 0; }

    // Script forms: the reserved cell's path ("" when full); placing, taking and selling.
    std::string ReserveIn(RackSystem& rack);
    bool PlaceIn(Item& piece, RackCells& cell) { return Place(piece, cell); }
    bool TakeOff(Item& piece);
    bool SellPiece(Item& piece) { return Sell(piece); }

  private:
    struct Entry {
        engine::Handle<Item> piece;
        engine::Handle<engine::Component> mover;
        engine::Handle<RackCells> cell;
        std::string name;    // the good, kept for the books when the piece is gone
        int rackIndex = -1;  // in the market's RackSystems; -1: not a rack of the market
    };
    MarketManager* market() const;
    int IndexOf(const Item& piece) const;
    void Register(Item& piece, RackCells& cell, engine::Component* mover);
    void Unregister(size_t index);

    void Count(const Entry& e, int delta);

    std::vector<Entry> shelf_;       // registration order
    std::vector<Entry> held_;        // pieces held for a sale (their mover kept for the return)
    std::vector<const Item*> keys_;  // shelf_'s pieces, for a quick search; never dereferenced
    // Per good: pieces on each rack of the market's RackSystems (for the line's Route).
    std::map<std::string, std::vector<int>> perRack_;
    engine::Handle<MarketManager> market_;
};

}  // namespace game
