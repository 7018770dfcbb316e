#pragma once
// Stock keeping as the store's people do it, shared by the stocker on the staff and the
// autoplay bot: which pieces wait at the delivery point, which rack takes a piece, and which
// cell of a rack a piece goes into.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class RackCells;
class RackSystem;

// The rack's first free cell (rows and cells in order), or null when it is full.
RackCells* FirstFreeCell(RackSystem& rack);
// Pieces laid out at the delivery point, ready to be taken.
std::vector<engine::GameObject*> PiecesAtPoint();
// The first rack (the market's search order) of that class with a free cell, or null.
RackSystem* RackWithRoom(const std::string& rackClass);
// The rack class a piece goes to ("" for a piece that is not goods).
std::string RackClassOfPiece(engine::GameObject& piece);

}  // namespace game
