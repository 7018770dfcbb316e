/*
 * Moves pieces in and out of shelf cells while keeping the cells, the market's two lists and the
 * per-good counts in step. Register and Unregister are where a piece joins or leaves; Place, Take,
 * Sell, Hold and Release go through them. shelf_, keys_ and the market's lists are changed
 * together at the same index, so an edit to one alone would make later removals hit the wrong
 * piece. Hold and Release form a pair around a sale, with held_ keeping the entry in between.
 */
#include "market/StockLedger.h"

#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace game {

namespace {

void ClearCell(RackCells& cell) {
    cell.RackGameObject.reset();
    cell.isFilled = false;
}

}  // namespace

StockLedger* StockLedger::Current(bool create) {
    MarketManager* m = MarketManager::instance.get();
    if (!m) return nullptr;
    if (create) return &m->ledger();
    return m->gameObject().GetComponent<StockLedger>();
}

MarketManager* StockLedger::market() const {
    if (MarketManager* m = market_.get()) return m;
    auto* m = gameObject().GetComponent<MarketManager>();
    const_cast<StockLedger*>(this)->market_ = engine::Handle<MarketManager>(m);
    return m;
}

// ---- cells ----

RackCells* StockLedger::Reserve(RackSystem& rack) {
    for (auto& row : rack.RackRowsList) {
        RackRows* r = row.get();
        if (!r) continue;
        for (auto& cellRef : r->RackCellsList) {
            RackCells* cell = cellRef.get();
            if (!cell || cell->isFilled) continue;
            cell->isFilled = true;
            return cell;
        }
    }
    return nullptr;
}

// Only an occupant whose thisRackCell points back here goes through Take, which clears the cell
// itself; otherwise the cell is cleared and the books stay as they are.
void StockLedger::Free(RackCells& cell) {
    if (StockLedger* ledger = Current())
        if (engine::GameObject* occupant = cell.RackGameObject.get())
            if (auto* piece = occupant->GetComponent<Item>();
                piece && piece->thisRackCell == &cell) {
                // The piece leaves the shelf with its cell: it is no longer stock.
                ledger->Take(*piece);
                return;
            }
    ClearCell(cell);
}

void StockLedger::Record(RackCells& cell, engine::GameObject* occupant) {
    cell.RackGameObject = engine::Handle<engine::GameObject>(occupant);
}

// ---- pieces ----

int StockLedger::IndexOf(const Item& piece) const {
    if (!piece.IsStock()) return -1;  // the ledger's own view, written only here
    // The address is a cheap first test; the handle then confirms the entry still refers to this
    // piece, since a new Item may reuse a destroyed one's address.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == &piece && shelf_[i].piece.get() == &piece) return static_cast<int>(i);
    return -1;
}

bool StockLedger::Place(Item& piece, RackCells& cell, engine::Component* mover) {
    engine::GameObject* occupant = cell.RackGameObject.get();
    if (occupant && occupant != &piece.gameObject()) return false;
    const int i = IndexOf(piece);
    if (i >= 0 && shelf_[static_cast<size_t>(i)].cell.get() == &cell) {
        cell.isFilled = true;
        Record(cell, &piece.gameObject());
        return true;  // already stock in this cell: registered once
    }
    // Moved straight from another cell: that cell is free again, and the piece joins the
    // registry anew at its end.
    if (i >= 0) Take(piece);
    Register(piece, cell, mover);
    return true;
}

// The entry keeps the name and rack index of this moment, so Unregister later subtracts from the
// same line and index that are raised here.
void StockLedger::Register(Item& piece, RackCells& cell, engine::Component* mover) {
    cell.isFilled = true;
    Record(cell, &piece.gameObject());
    piece.thisRackCell = engine::Handle<RackCells>(&cell);

    Entry e;
    e.piece = engine::Handle<Item>(&piece);
    e.mover = engine::Handle<engine::Component>(mover ? mover : &piece);
    e.cell = engine::Handle<RackCells>(&cell);
    e.name = piece.thisItem.Name;
    if (MarketManager* m = market()) {
        RackSystem* rack = cell.rack();
        for (size_t r = 0; r < m->RackSystems.size(); ++r)
            if (rack && m->RackSystems[r].get() == rack) e.rackIndex = static_cast<int>(r);
        m->ObjectToFill.push_back(e.mover);
        m->CurrentShopItems.push_back(e.piece);
    }
    // Count reads the entry, so it must run before the move empties it.
    Count(e, +1);
    shelf_.push_back(std::move(e));
    keys_.push_back(&piece);
}

// Null can also come back for a piece that was stock: its cell is gone or records a different
// piece. It still leaves the registry.
RackCells* StockLedger::Take(Item& piece) {
    const int i = IndexOf(piece);
    if (i < 0) return nullptr;
    RackCells* cell = shelf_[static_cast<size_t>(i)].cell.get();
    Unregister(static_cast<size_t>(i));
    if (!cell) return nullptr;
    engine::GameObject* occupant = cell->RackGameObject.get();
    if (occupant && occupant != &piece.gameObject()) return nullptr;  // another piece rests there
    ClearCell(*cell);
    return cell;
}

void StockLedger::Unregister(size_t index) {
    Item* piece = shelf_[index].piece.get();
    // The entry is still needed for the counts, so they drop before the erase. Removing index 1
    // from A, B, C leaves A, C in the lists alike.
    Count(shelf_[index], -1);
    shelf_.erase(shelf_.begin() + static_cast<std::ptrdiff_t>(index));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
    if (MarketManager* m = market()) {
        if (index < m->ObjectToFill.size())
            m->ObjectToFill.erase(m->ObjectToFill.begin() + static_cast<std::ptrdiff_t>(index));
        if (index < m->CurrentShopItems.size())
            m->CurrentShopItems.erase(m->CurrentShopItems.begin() +
                                      static_cast<std::ptrdiff_t>(index));
    }
    if (piece) piece->thisRackCell.reset();
}

// The piece leaves the lists at once, so a second sale in the second before it is destroyed finds
// nothing to take.
bool StockLedger::Sell(Item& piece) {
    if (!piece.IsOnShelf() || IndexOf(piece) < 0) return false;
    Take(piece);
    ++Sold;
    ++Goods[piece.thisItem.Name].Sold;
    world().Destroy(&piece.gameObject(), 1.f);
    if (MarketManager* m = market()) m->SaveRackData();
    return true;
}

Item* StockLedger::Hold(const std::string& name) {
    Item* piece = FindForSale(name);
    if (!piece || !piece->IsOnShelf()) return nullptr;
    const int i = IndexOf(*piece);
    // Copied before Take erases the entry: Release needs its mover to register the piece again.
    // The freed cell may be given to other goods meanwhile.
    if (i >= 0) held_.push_back(shelf_[static_cast<size_t>(i)]);
    Take(*piece);
    ++Sold;
    ++Goods[piece->thisItem.Name].Sold;
    piece->gameObject().SetActive(false);
    if (MarketManager* m = market()) m->SaveRackData();
    return piece;
}

void StockLedger::Release(Item& piece, bool sold) {
    engine::GameObject& go = piece.gameObject();
    engine::Component* mover = nullptr;
    for (auto it = held_.begin(); it != held_.end();)
        if (!it->piece || it->piece.get() == &piece) {
            if (it->piece) mover = it->mover.get();
            it = held_.erase(it);
        } else {
            ++it;
        }
    if (sold) {
        world().Destroy(&go);
        return;
    }
    // Undoes the sale counted by Hold; a piece lost below then counts as neither sold nor on
    // shelves.
    --Sold;
    --Goods[piece.thisItem.Name].Sold;
    // The parent object tells which cell the piece came from. When that cell is taken, racks with
    // the same RackID are tried in search order.
    RackCells* home = go.parent() ? go.parent()->GetComponent<RackCells>() : nullptr;
    RackCells* cell = home && !home->isFilled ? home : nullptr;
    if (cell) {
        cell->isFilled = true;
    } else if (MarketManager* m = market()) {
        const std::string rackClass = home && home->rack() ? home->rack()->RackID : "";
        for (auto& rackRef : m->RackSystems)
            if (RackSystem* rack = rackRef.get(); rack && rack->RackID == rackClass)
                if ((cell = Reserve(*rack))) break;
    }
    if (!cell) {
        engine().log().Info("{} could not go back on a shelf: every cell of its class is taken",
                            piece.thisItem.Name);
        world().Destroy(&go);
        return;
    }
    if (cell != home) go.SetParent(&cell->gameObject(), false);
    go.SetActive(true);
    Place(piece, *cell, mover);
    if (MarketManager* m = market()) m->SaveRackData();
}

// ---- questions ----

Item* StockLedger::FindForSale(const std::string& name) const {
    for (const Entry& e : shelf_)
        if (Item* p = e.piece.get(); p && p->thisItem.Name == name && p->IsOnShelf()) return p;
    // Part-names count only after the exact pass fails: asked for Apple with Apple Juice
    // registered before Apple, the first pass already returns Apple.
    for (const Entry& e : shelf_)
        if (Item* p = e.piece.get();
            p && ShelfNameMatches(p->thisItem.Name, name) && p->IsOnShelf())
            return p;
    return nullptr;
}

int StockLedger::CountOf(const std::string& name) {
    // Using find rather than [] keeps a question from adding an empty line to Goods.
    auto it = Goods.find(name);
    return it == Goods.end() ? 0 : it->second.OnShelves;
}

void StockLedger::Count(const Entry& e, int delta) {
    OnShelves += delta;
    StockLine& line = Goods[e.name];
    line.OnShelves += delta;
    std::vector<int>& racks = perRack_[e.name];
    if (e.rackIndex >= 0) {
        // Grown on demand: a first piece on rack 2 gives {0, 0, 1}.
        if (racks.size() <= static_cast<size_t>(e.rackIndex))
            racks.resize(static_cast<size_t>(e.rackIndex) + 1, 0);
        racks[static_cast<size_t>(e.rackIndex)] += delta;
    }
    line.Route = MarketManager::kFallbackPath;
    MarketManager* m = market();
    // The route goes to the lowest rack index still holding the good, so taking the last piece
    // there moves the route on, or back to the fallback.
    for (size_t r = 0; m && r < racks.size() && r < m->RackSystems.size(); ++r)
        if (racks[r] > 0) {
            if (RackSystem* rack = m->RackSystems[r].get()) line.Route = rack->RackPathName;
            break;
        }
}

// ---- script forms ----

std::string StockLedger::ReserveIn(RackSystem& rack) {
    RackCells* cell = Reserve(rack);
    return cell ? cell->gameObject().Path() : std::string();
}

bool StockLedger::TakeOff(Item& piece) {
    // Checked here because Take may return null for a piece that was stock.
    if (IndexOf(piece) < 0) return false;
    Take(piece);
    return true;
}

}  // namespace game
