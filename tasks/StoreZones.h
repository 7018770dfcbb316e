#pragma once
// The store's trigger zones for the missions: one at the cashier's spot behind the counter
// ("Counter"), one at the delivery point ("DeliveryPoint") and one in front of each rack
// ("Rack1".."RackN"), below "/Store/Zones". Each is a trigger box whose TriggerEvent relay
// (player only) raises EventsManager::OnZoneEntered with the zone's name through its ZoneRelay;
// a mission listens with a StoreTaskTrigger of Event "ZoneEntered" (tasks/TaskSteps.h).

#include "platform/engine/Object.h"

namespace game::content {

// The zone names missions may use.
inline constexpr const char* kCounterZone = "Counter";
inline constexpr const char* kDeliveryZone = "DeliveryPoint";

// Builds the zones below `storeRoot`, after its counter, racks and delivery point.
void BuildStoreZones(engine::GameObject& storeRoot);

}  // namespace game::content
