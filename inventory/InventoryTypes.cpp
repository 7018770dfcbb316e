/*
 * Gives the type registry the bag panels, the slot inventory and the reward wheel, together with
 * the operations that can be called by name. Drop, Drag and wheelItem are registered without
 * operations, because they act on pointer and trigger events instead.
 */
#include "inventory/InventoryTypes.h"

#include "inventory/BagSystem.h"
#include "inventory/InventorySystem.h"
#include "inventory/RewardWheel.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

namespace {

// T must derive from BagPanelBase, since the member pointers are the base's; both bag panels get
// the same set of operations this way.
template <class T>
void BagOps(engine::TypeRegistry& r) {
    using B = BagPanelBase;
    auto t = r.Type<T>();
    t.Op("LoadBagTempData", &B::LoadBagTempData)
        .Op("createItemsSlots", &B::createItemsSlots)
        .Op("decodeBagInventoryJson", &B::decodeBagInventoryJson)
        .Op("LoadBagItems", &B::LoadBagItems)
        .Op("AddItem", &B::AddItem)
        .Op("RemoveItem", &B::RemoveItem)
        .Op("Refresh", &B::Refresh);
}

}  // namespace

void RegisterInventoryTypes(engine::TypeRegistry& r) {
    BagOps<InGameInventorySystem>(r);
    // Asks for the same type again to add the operations that BagOps leaves out.
    r.Type<InGameInventorySystem>()
        .Op("AddCurrentlyInteractedItem", &InGameInventorySystem::AddCurrentlyInteractedItem)
        .Op("EncodeBagToJson", &BagPanelBase::EncodeBagToJson);
    BagOps<BagSystem>(r);
    r.Type<BagSystem>().Op("EncodeToJson", &BagSystem::EncodeToJson);

    using I = InventorySystem;
    r.Type<I>()
        .Op("createItemsSlots", &I::createItemsSlots)
        .Op("createBagItemsSlots", &I::createBagItemsSlots)
        .Op("LoadInventoryTempData", &I::LoadInventoryTempData)
        .Op("LoadBagTempData", &I::LoadBagTempData)
        .Op("DecodeInventoryToJson", &I::DecodeInventoryToJson)
        .Op("DecodeBagToJson", &I::DecodeBagToJson)
        .Op("LoadInventoryItems", &I::LoadInventoryItems)
        .Op("LoadBagItems", &I::LoadBagItems)
        .Op("UpdateSlot", &I::UpdateSlot)
        .Op("EncodeInventoryToJsonAndSave", &I::EncodeInventoryToJsonAndSave)
        .Op("EncodeBagToJsonAndSave", &I::EncodeBagToJsonAndSave);
    r.Type<Drop>();
    r.Type<Drag>();

    r.Type<Spinner>().Op("SpinNow", &Spinner::SpinNow).Op("TurnTo", &Spinner::TurnTo);
    r.Type<wheelItem>();
    // ShowDoubleAd is exposed because DoubleTheReward returns once it has switched on a countdown,
    // and the ad then waits for this call.
    r.Type<rewardWheel>()
        .Op("SendSpinReward", &rewardWheel::SendSpinReward)
        .Op("DoubleTheReward", &rewardWheel::DoubleTheReward)
        .Op("ShowDoubleAd", &rewardWheel::ShowDoubleAd);
}

}  // namespace game
