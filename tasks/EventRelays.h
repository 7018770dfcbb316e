#pragma once
// Relays that let scenes be wired without code: a start, a trigger contact or a button press
// turned into an authored event or into one of the game-wide events.

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"

#include <string>

namespace game {

// Raises the game-wide events for authored buttons and events.
class ZULEventSystem : public engine::Component {
    SM_COMPONENT(ZULEventSystem, Events, callShowGameObjectEventOnStart)
  public:
    engine::AuthoredEvent<> Events;
    bool callShowGameObjectEventOnStart = true;

    void Start() override;
    void TriggerEvent();      // Events, then the in-game UI shown
    void JustTriggerEvent();  // Events only
    void Show_InGameplayUI(bool state);
    void OnLevelFailedEvent();
    void OnLevelCompleteEvent();
    void OnTaskCompleteEvent();
};

// Raises its event at start (when asked) or when called.
class CallEvent : public engine::Component {
    SM_COMPONENT(CallEvent, EventAction, callonstart)
  public:
    engine::AuthoredEvent<> EventAction;
    bool callonstart = false;

    void Start() override;
    void Eventcall();
};

// Raises its event when the player enters its trigger volume.
class CallEventOnTrigger : public engine::Component {
    SM_COMPONENT(CallEventOnTrigger, TriggerEvent)
  public:
    engine::AuthoredEvent<> TriggerEvent;

    void OnTriggerEnter(engine::Collider& other) override;
};

// Raises its enter event `TimeDelay` seconds after an object tagged `CollideObjectTag` enters
// its trigger volume, and its exit event as soon as it leaves. Leaving before the delay is up
// cancels the pending enter, so an enter never arrives after the exit.
class TriggerEvent : public engine::Component {
    SM_COMPONENT(TriggerEvent, TriggerEnterEvent, TriggerExitEvent, CollideObjectTag, TimeDelay)
  public:
    engine::AuthoredEvent<> TriggerEnterEvent;
    engine::AuthoredEvent<> TriggerExitEvent;
    std::string CollideObjectTag = "Player";
    float TimeDelay = 0.f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void EnterEvent_Call();
    void DirectCallExit();
};

// Names the trigger zone it sits on in the game-wide events: Entered() raises
// EventsManager::OnZoneEntered(ZoneName). The store wires a zone's TriggerEvent to it, so the
// missions hear "the player walked to the counter" without knowing the zone.
class ZoneRelay : public engine::Component {
    SM_COMPONENT(ZoneRelay, ZoneName, EnteredCount)
  public:
    std::string ZoneName;
    int32_t EnteredCount = 0;  // run time: how often the player walked in

    void Entered();
};

}  // namespace game
