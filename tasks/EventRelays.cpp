/*
 * Passes starts, trigger contacts and direct calls on to authored events or to the shared events
 * in EventsManager. The relays hold almost no state; the exception in time is TriggerEvent, whose
 * enter event waits on a timer that an exit can cancel. Listeners must be attached before the
 * relay fires, as nothing here repeats a missed event.
 */
#include "tasks/EventRelays.h"

#include "core/EventsManager.h"
#include "core/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Physics.h"

namespace game {

void ZULEventSystem::Start() {
    if (callShowGameObjectEventOnStart) EventsManager::ShowGameObject.Invoke(false);
}

void ZULEventSystem::TriggerEvent() {
    Events.Invoke();
    Show_InGameplayUI(true);
}

void ZULEventSystem::JustTriggerEvent() {
    Events.Invoke();
}

void ZULEventSystem::Show_InGameplayUI(bool state) {
    EventsManager::ShowGameObject.Invoke(state);
}

void ZULEventSystem::OnLevelFailedEvent() {
    EventsManager::OnLevelFailed.Invoke();
}

void ZULEventSystem::OnLevelCompleteEvent() {
    EventsManager::OnLevelCompleted.Invoke();
}

void ZULEventSystem::OnTaskCompleteEvent() {
    EventsManager::OnTaskCompleted.Invoke();
}

void CallEvent::Start() {
    if (callonstart) EventAction.Invoke();
}

void CallEvent::Eventcall() {
    EventAction.Invoke();
}

void CallEventOnTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(Tags::Player)) TriggerEvent.Invoke();
}

void TriggerEvent::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(CollideObjectTag)) return;
    engine().log().Info("Player hit is {}", CollideObjectTag);
    Invoke(&TriggerEvent::EnterEvent_Call, TimeDelay);
}

void TriggerEvent::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(CollideObjectTag)) return;
    // Has to come before the exit event; if the enter has already fired, there is nothing left to
    // cancel.
    CancelInvoke(&TriggerEvent::EnterEvent_Call);
    TriggerExitEvent.Invoke();
}

void TriggerEvent::EnterEvent_Call() {
    TriggerEnterEvent.Invoke();
}

void TriggerEvent::DirectCallExit() {
    TriggerExitEvent.Invoke();
}

void ZoneRelay::Entered() {
    // Counted first, so listeners of the event already see the new number.
    ++EnteredCount;
    EventsManager::OnZoneEntered.Invoke(ZoneName);
}

}  // namespace game
