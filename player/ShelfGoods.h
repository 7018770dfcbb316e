#pragma once
// The walk of a piece of goods between shelf, hand and rack. The player's side moves the piece
// (CurvedMotion); the market's stock ledger keeps the books. player/ calls into market/, never
// the other way round.
//
//     shelf -> hand:  TakeOffShelf(piece), then the hand flies it to its cell;
//     hand -> rack:   the rack reserves a cell, PutOnShelf(piece, cell) books and flies it;
//     level start:    WireShelfGoods(piece) lets CurvedMotion::Register ask the market for a
//                     cell (MarketManager::RegisterObject) and fly there.

namespace engine {
class GameObject;
}

namespace game {

class RackCells;

// Answers the piece's CurvedMotion::RegisterRequest with the market manager's registration.
void WireShelfGoods(engine::GameObject& piece);
// The piece leaves the shelves: a registered piece is taken off the books (its cell is free);
// an unregistered one frees the cell it last flew to when that cell holds it or nothing.
void TakeOffShelf(engine::GameObject& piece);
// The piece becomes stock in `cell` (reserved for it) and flies there.
void PutOnShelf(engine::GameObject& piece, RackCells& cell);

}  // namespace game
