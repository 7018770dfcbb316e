/*
 * Puts the checkout's components into the engine's type registry and ties each script-callable
 * operation to a member function by a string name. Scripts reach an operation through that string,
 * so renaming a C++ method is harmless to them, while changing a string breaks the scripts that
 * use it.
 */
#include "checkout/CheckoutTypes.h"

#include "checkout/Cashier.h"
#include "checkout/ItemScanner.h"

namespace game {

void RegisterCheckoutTypes(engine::TypeRegistry& types) {
    types.Type<ItemScannerPoint>();
    types.Type<ItemScanBehaviour>().Op("SetMove", &ItemScanBehaviour::SetMove);
    types.Type<CalculatorAnimator>().Op("ItemsScanned", &CalculatorAnimator::ItemsScanned);
    types.Type<CashDrawer>()
        .Op("Add", &CashDrawer::Add)
        .Op("Clear", &CashDrawer::Clear)
        .Op("Give", &CashDrawer::Give);
    // Two names differ from the methods behind them: GetQuePosition runs QueueLength, and
    // GoodsOnCounter runs CountersGoods, which returns a count instead of the list of components.
    types.Type<ItemScanner>()
        .Op("HandCash", &ItemScanner::HandCash)
        .Op("GetQuePosition", &ItemScanner::QueueLength)
        .Op("ItemScanComplete", &ItemScanner::ItemScanComplete)
        .Op("ItemScannedAllDoneMoveNextInCue", &ItemScanner::ItemScannedAllDoneMoveNextInCue)
        .Op("LastTutorial", &ItemScanner::LastTutorial)
        .Op("AwaitingAmount", &ItemScanner::AwaitingAmount)
        .Op("GoodsOnCounter", &ItemScanner::CountersGoods)
        .Op("TypeAmount", &ItemScanner::TypeAmount);
    // Refresh is bound to RefreshPrices, so look for that method when tracing a script call.
    types.Type<CashierMachine>()
        .Op("Refresh", &CashierMachine::RefreshPrices)
        .Op("ShowTotalAmount", &CashierMachine::ShowTotalAmount)
        .Op("ClearMachineData", &CashierMachine::ClearMachineData);
    types.Type<CashierItem>().Op("RefreshItem", &CashierItem::RefreshItem);
    types.Type<POS>()
        .Op("Type", &POS::Type)
        .Op("remove", &POS::remove)
        .Op("OK", &POS::OK)
        .Op("ShowPos", &POS::ShowPos)
        .Op("DisablePos", &POS::DisablePos);
    types.Type<Cashier>()
        .Op("PlayPrintSlipAnimation", &Cashier::PlayPrintSlipAnimation)
        .Op("SwitchOffCashierUI", &Cashier::SwitchOffCashierUI);
    types.Type<DeliverySystem>().Op("ItemToDeliver", &DeliverySystem::ItemToDeliver);
}

}  // namespace game
