#include "tasks/StoreZones.h"

#include "audio/AudioManager.h"
#include "core/Tags.h"
#include "market/RackSystem.h"
#include "tasks/EventRelays.h"

#include "platform/engine/World.h"
#include "platform/scene/Physics.h"

namespace game::content {

namespace {

constexpr float kZoneHeight = 2.f;
// Standing still this long behind the counter counts as having walked there (passing by
// does not).
constexpr float kCounterDelay = 0.5f;
// The door gap: a metre inside from the entrance mat, as wide as the gap.
constexpr float kDoorFromMat = 1.f;
constexpr float kDoorWidth = 3.f;

void Zone(engine::GameObject& zones, const std::string& name, const engine::GameObject* at,
          glm::vec2 size, float delay) {
    if (!at) return;
    auto& go = zones.world().CreateObject(name, &zones);
    glm::vec3 p = at->transform().position();
    p.y = 0.f;
    go.transform().setPosition(p);
    go.transform().setRotation(at->transform().rotation());
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setSize({size.x, kZoneHeight, size.y});
    box.setCenter({0.f, kZoneHeight * 0.5f, 0.f});
    auto& relay = go.AddComponent<ZoneRelay>();
    relay.ZoneName = name;
    auto& trigger = go.AddComponent<TriggerEvent>();
    trigger.CollideObjectTag = Tags::Player;
    trigger.TimeDelay = delay;
    trigger.TriggerEnterEvent.AddPersistentListener(&relay, &ZoneRelay::Entered);
}

// The doorway: the store's event relay hears the player pass the door (a CallEventOnTrigger on
// a box across the door gap) and raises its events: the shop bell and the "Entrance" zone.
void Doorway(engine::GameObject& zones, const engine::GameObject* entrance) {
    if (!entrance) return;
    auto& w = zones.world();
    auto& events = w.CreateObject("StoreEvents", &zones);
    auto& relay = events.AddComponent<ZULEventSystem>();
    relay.callShowGameObjectEventOnStart = false;  // the store's HUD stays as the level shows it

    auto& door = w.CreateObject(kEntranceZone, &zones);
    glm::vec3 at = entrance->transform().position() + glm::vec3(0.f, 0.f, kDoorFromMat);
    at.y = 0.f;
    door.transform().setPosition(at);
    auto& box = door.AddComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setSize({kDoorWidth, kZoneHeight, 1.6f});
    box.setCenter({0.f, kZoneHeight * 0.5f, 0.f});
    auto& zone = door.AddComponent<ZoneRelay>();
    zone.ZoneName = kEntranceZone;
    door.AddComponent<CallEventOnTrigger>().TriggerEvent.AddPersistentListener(
        &relay, &ZULEventSystem::JustTriggerEvent);
    relay.Events.AddPersistentListener(&zone, &ZoneRelay::Entered);
    if (auto* audio = AudioManager::instance.get())
        relay.Events.AddPersistentListener(audio, &AudioManager::InstructionPanelSound);
}

}  // namespace

void BuildStoreZones(engine::GameObject& storeRoot) {
    auto& w = storeRoot.world();
    w.Construct([&] {
        auto& zones = w.CreateObject("Zones", &storeRoot);
        Zone(zones, kCounterZone, storeRoot.Find("Checkout/CashierSpot"), {1.8f, 1.8f},
             kCounterDelay);
        Zone(zones, kDeliveryZone, storeRoot.Find("DeliveryPoint"), {3.2f, 3.2f}, 0.f);
        Doorway(zones, storeRoot.Find("Entrance"));
        if (auto* racks = storeRoot.Find("Racks"))
            for (auto* rack : racks->GetComponentsInChildren<RackSystem>()) {
                auto& r = rack->gameObject();
                // In front of the rack, a step deep and as wide as the rack.
                float width = 1.2f;
                for (auto& row : rack->RackRowsList)
                    if (auto* rr = row.get())
                        width = std::max(width, 0.6f * static_cast<float>(rr->RackCellsList.size()) + 0.4f);
                Zone(zones, r.name(), r.Find("CustomerSpot"), {width, 1.4f}, 0.f);
            }
    });
}

}  // namespace game::content
