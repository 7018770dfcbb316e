#pragma once
// The component on every piece of goods in a scene: its own copy of the catalogue record and
// the shelf cell it occupies.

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
    // The shelf cell this piece occupies; set when the market manager registers the piece,
    // cleared when the piece leaves the shelf (lifted off or sold).
    engine::Handle<RackCells> thisRackCell;

    // The piece is resting in (or flying into) its own shelf cell: registered, and the cell
    // records this piece as its occupant.
    bool IsOnShelf() const;
};

}  // namespace game
