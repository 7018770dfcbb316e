#pragma once
// The store's trigger zones for the missions: one at the cashier's spot behind the counter
// ("Counter"), one at the delivery point ("DeliveryPoint"), one in front of each rack
// ("Rack1".."RackN") and one across the door ("Entrance"), below "/Store/Zones". Each is a
// trigger box whose relay (player only) raises EventsManager::OnZoneEntered with the zone's
// name through its ZoneRelay; a mission listens with a StoreTaskTrigger of Event "ZoneEntered"
// (tasks/TaskSteps.h). The door goes through the store's event relay ("StoreEvents", a
// ZULEventSystem): passing it rings the shop bell and raises "Entrance".

#include "platform/engine/Object.h"

namespace game::content {

// The zone names missions may use.
inline constexpr const char* kCounterZone = "Counter";
inline constexpr const char* kDeliveryZone = "DeliveryPoint";
inline constexpr const char* kEntranceZone = "Entrance";

// Builds the zones below `storeRoot`, after its counter, racks and delivery point.
void BuildStoreZones(engine::GameObject& storeRoot);

}  // namespace game::content
