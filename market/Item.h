#pragma once
// The component on every piece of goods in a scene: its own copy of the catalogue record and
// the shelf cell it occupies (a view of the stock ledger, market/StockLedger.h).

#include "data/ShopItem.h"
#include "market/RackSystem.h"

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <string>

namespace game {

class Item : public engine::Component {
    SM_COMPONENT(Item, thisItem, Prefab, ItemPriceTagPrice, thisRackCell)

  public:
    ShopItem::Item thisItem;  // authored on the goods' template; each piece holds its own copy
    std::string Prefab;       // authored template path; not read
    engine::Handle<engine::ui::Text> ItemPriceTagPrice;  // price-tag label; not written by code
    // The shelf cell this piece is registered in; written by the stock ledger only: set when
    // the piece becomes stock, cleared when it leaves the shelf (lifted off or sold).
    engine::Handle<RackCells> thisRackCell;

    // A piece that goes while it is stock leaves the ledger's books and frees its cell.
    void OnDestroy() override;

    // Registered stock: the ledger holds the piece in a shelf cell.
    bool IsStock() const { return static_cast<bool>(thisRackCell); }
    // Resting in (or flying into) its own shelf cell: registered, and the cell records this
    // piece as its occupant.
    bool IsOnShelf() const;
};

// A read-only view, on a component of a piece, of whether that piece is registered stock (the
// ledger's answer, through the piece's Item). Reflected as a bool; scripts cannot set it.
class StockFlag {
  public:
    explicit StockFlag(const engine::Component& owner) : owner_(&owner) {}
    operator bool() const;

  private:
    const engine::Component* owner_;
};

}  // namespace game

namespace engine {

template <>
struct JsonCodec<game::StockFlag> {
    static Json Write(const game::StockFlag& f) { return static_cast<bool>(f); }
    static bool Read(const Json&, game::StockFlag&, const ReadContext&) { return false; }
};

}  // namespace engine
