/*
 * Lists the market's component types with the registry and ties operation names to member
 * functions, so a script call by name ends in the matching C++ method. The strings are what
 * scripts use, so renaming one breaks them even though the C++ still compiles. For several
 * operations the name is bound to a wrapper that returns plain text or a flag instead of a cell
 * pointer.
 */
#include "market/MarketTypes.h"

#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "market/StockLedger.h"
#include "market/StoreGrowth.h"

namespace game {

void RegisterMarketTypes(engine::TypeRegistry& types) {
    types.Type<Item>();
    types.Type<RackCells>()
        .Op("RemoveObject", &RackCells::RemoveObject)
        .Op("RackObject", &RackCells::RackObject);
    types.Type<RackRows>().Op("GatherCells", &RackRows::GatherCells);
    // GetEmptyCell reaches GetEmptyCellPath, so a script call really reserves a cell and gets its
    // path back; calling it twice takes two cells.
    types.Type<RackSystem>()
        .Op("GetEmptyCell", &RackSystem::GetEmptyCellPath)
        .Op("GetRackItem", &RackSystem::GetRackItem)
        .Op("GatherRows", &RackSystem::GatherRows)
        .Op("FreeCellCount", &RackSystem::FreeCellCount)
        .Op("CellCount", &RackSystem::CellCount);
    types.Type<MarketManager>()
        .Op("NpcGetPath", &MarketManager::NpcGetPath)
        .Op("RemoveItemFromRack", &MarketManager::RemoveItemFromRack)
        .Op("RemoveItemNamed", &MarketManager::RemoveItemNamed)
        .Op("BuyItems", &MarketManager::BuyItems)
        .Op("ShopIsOpen", &MarketManager::ShopIsOpen)
        .Op("SaveRackData", &MarketManager::SaveRackData)
        .Op("LoadRacks", &MarketManager::LoadRacks)
        .Op("RegisteredCount", &MarketManager::RegisteredCount)
        .Op("StockOf", &MarketManager::StockOf)
        .Op("IsOpen", &MarketManager::IsOpen);
    // These names run the ledger's script forms: Take reports whether the piece was stock, where
    // the C++ Take returns the freed cell.
    types.Type<StockLedger>()
        .Op("Reserve", &StockLedger::ReserveIn)
        .Op("Place", &StockLedger::PlaceIn)
        .Op("Take", &StockLedger::TakeOff)
        .Op("Sell", &StockLedger::SellPiece)
        .Op("CountOf", &StockLedger::CountOf);
    types.Type<StoreGrowth>()
        .Op("BuyFloorSpace", &StoreGrowth::BuyFloorSpace)
        .Op("FloorSpacePrice", &StoreGrowth::FloorSpacePrice)
        .Op("Extensions", &StoreGrowth::Extensions)
        .Op("BuyRack", &StoreGrowth::BuyRack)
        .Op("MoveRack", &StoreGrowth::MoveRack)
        .Op("SellRack", &StoreGrowth::SellRack)
        .Op("Refusal", &StoreGrowth::Refusal)
        .Op("RackCount", &StoreGrowth::RackCount)
        .Op("RackPath", &StoreGrowth::RackPath)
        .Op("StartPlacing", &StoreGrowth::StartPlacing)
        .Op("StartMoving", &StoreGrowth::StartMoving)
        .Op("Rotate", &StoreGrowth::Rotate)
        .Op("Confirm", &StoreGrowth::Confirm)
        .Op("Cancel", &StoreGrowth::Cancel);
}

}  // namespace game
