/*
 * Ties the names that scenario scripts use to the C++ components of stock ordering. Each chain
 * gives the registry one type, followed by its operations as pairs of a string and a member
 * pointer. Scripts depend on the string alone, so a method can be renamed freely while its string
 * stays, but changing a string breaks the scripts that call it.
 */
#include "ordering/PriceList.h"
#include "ordering/OrderingTypes.h"

#include "ordering/DeliveryGuide.h"
#include "ordering/DeliveryPoint.h"
#include "ordering/OrderCart.h"
#include "ordering/Truck.h"
#include "ordering/WebStore.h"

namespace game {

void RegisterOrderingTypes(engine::TypeRegistry& r) {
    r.Type<PriceList>()
        .Op("Raise", &PriceList::Raise)
        .Op("Lower", &PriceList::Lower)
        .Op("Reset", &PriceList::Reset)
        .Op("SetPrice", &PriceList::SetPrice);
    // Open is bound instead of Edit because it takes only the good's name; the editor then runs
    // with no change callback.
    r.Type<PriceTagEditor>()
        .Inherit("PriceList")
        .Op("Open", &PriceTagEditor::Open)
        .Op("Close", &PriceTagEditor::Close);
    // UpdateTotalCount is overloaded, so the cast selects the form without arguments; a bare
    // member pointer would be ambiguous.
    r.Type<SupermarketInventory>()
        .Op("Refresh", &SupermarketInventory::Refresh)
        .Op("UpdateTotalCount",
            static_cast<void (SupermarketInventory::*)()>(&SupermarketInventory::UpdateTotalCount))
        .Op("UpdateSelectedItemList", &SupermarketInventory::UpdateSelectedItemList)
        .Op("BuySelectedItems", &SupermarketInventory::BuySelectedItems)
        .Op("StepCount", &SupermarketInventory::StepCount)
        .Op("AddLine", &SupermarketInventory::AddLine)
        .Op("DeleteLine", &SupermarketInventory::DeleteLine)
        .Op("CartCount", &SupermarketInventory::CartCount);
    // The script's name and the method's differ here: AddToCart runs AddToCartNow, just as Delete
    // below runs DeleteNow.
    r.Type<SupermarketInventoryItem>()
        .Op("UpdateCount", &SupermarketInventoryItem::UpdateCount)
        .Op("AddToCart", &SupermarketInventoryItem::AddToCartNow)
        .Op("Lock", &SupermarketInventoryItem::Lock);
    r.Type<SupermarketSelectedItem>().Op("Delete", &SupermarketSelectedItem::DeleteNow);

    r.Type<StoreManager>()
        .Op("LoadData", &StoreManager::LoadData)
        .Op("SaveData", &StoreManager::SaveData)
        .Op("BuyBike", &StoreManager::BuyBike)
        .Op("PayHouseBill", &StoreManager::PayHouseBill)
        .Op("PayFoodBill", &StoreManager::PayFoodBill);
    r.Type<ComputerManager>()
        .Inherit(StoreManager::kTypeName)
        .Op("FillData", &ComputerManager::FillData)
        .Op("OpenBikesShop", &ComputerManager::OpenBikesShop)
        .Op("FillBills", &ComputerManager::FillBills)
        .Op("ShowBills", &ComputerManager::ShowBills);
    r.Type<webLeftTab>().Op("Click", &webLeftTab::Click);
    r.Type<webRightTab>();
    r.Type<storeItem>().Op("Click", &storeItem::Click);

    // SwitchEngine is a toggle, so calling it twice leaves the engine as it was.
    r.Type<TruckController>().Op("SwitchEngine", &TruckController::SwitchEngine);
    r.Type<MoveCarTires>()
        .Op("Movetyres", &MoveCarTires::Movetyres)
        .Op("Stoptyres", &MoveCarTires::Stoptyres);
    r.Type<TruckDriver>().Op("GetIn", &TruckDriver::GetIn).Op("GetOut", &TruckDriver::GetOut);
    r.Type<DeliveryPoint>()
        .Op("Advance", &DeliveryPoint::Advance)
        .Op("ArriveAll", &DeliveryPoint::ArriveAll)
        .Op("PiecesHere", &DeliveryPoint::PiecesHere);
    r.Type<DeliveryGuide>();
}

}  // namespace game
