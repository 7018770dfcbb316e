/*
 * Enters the customer components in the type registry, pairing some of their methods with the
 * names they can be called by, while QueSystem is entered without operations.
 */
#include "customers/CustomerMood.h"
#include "customers/CustomerTypes.h"

#include "customers/NpcBehviour.h"
#include "customers/NpcSystem.h"

namespace game {

void RegisterCustomerTypes(engine::TypeRegistry& types) {
    types.Type<NpcSystem>()
        .Op("NpcInit", &NpcSystem::NpcInit)
        .Op("InitNewNpc", &NpcSystem::InitNewNpc);
    types.Type<QueSystem>();
    // GiveUp is overloaded, so the cast selects the version without arguments; a customer sent off
    // through this operation is counted as lost for kWaitedTooLong.
    types.Type<NpcBehviour>()
        .Op("SwitchPath", &NpcBehviour::SwitchPath)
        .Op("PickNow", &NpcBehviour::PickNow)
        .Op("ItemPicked", &NpcBehviour::ItemPicked)
        .Op("PlaceItemsOnTable", &NpcBehviour::PlaceItemsOnTable)
        .Op("AllDoneGetOut", &NpcBehviour::AllDoneGetOut)
        .Op("GiveUp", static_cast<void (NpcBehviour::*)()>(&NpcBehviour::GiveUp));
    types.Type<CustomerMood>().Op("Served", &CustomerMood::Served);
    types.Type<NpcPurchase>()
        .Op("ItemNotPresent", &NpcPurchase::ItemNotPresent)
        .Op("Hide", &NpcPurchase::Hide);
    types.Type<NpcInteraction>()
        .Op("PickNow", &NpcInteraction::PickNow)
        .Op("PlaceItemsOnCounter", &NpcInteraction::PlaceItemsOnCounter)
        .Op("ResetTrigger", &NpcInteraction::ResetTrigger);
}

}  // namespace game
