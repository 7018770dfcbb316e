/*
 * Registers the rank, tutorial, event relay and profile components with the engine's type
 * registry, pairing operation names with the member functions they run. The names are plain
 * strings, so the compiler cannot check a caller's spelling against them.
 */
#include "tasks/ProgressTypes.h"

#include "tasks/EventRelays.h"
#include "tasks/PlayerProfileManager.h"
#include "tasks/RankManager.h"
#include "tasks/TutorialManager.h"

namespace game {

void RegisterProgressTypes(engine::TypeRegistry& types) {
    // A name need not match its method: "LoadData" runs LoadAndCheck, so follow the pointer rather
    // than the string.
    types.Type<RankManager>()
        .Op("UpdateRank", &RankManager::UpdateRank)
        .Op("SaveData", &RankManager::SaveData)
        .Op("LoadData", &RankManager::LoadAndCheck)
        .Op("RankCheck", &RankManager::RankCheck)
        .Op("ShowPanel", &RankManager::ShowPanel)
        .Op("HidePanel", &RankManager::HidePanel);
    // "Finsih" is the registered key for FinishNow; a caller must use exactly this spelling, and
    // renaming the method does not change it.
    types.Type<TutorialManager>()
        .Op("ActiveTutorial", &TutorialManager::ActiveTutorial)
        .Op("ShowSpecificTutorial", &TutorialManager::ShowSpecificTutorial)
        .Op("Finsih", &TutorialManager::FinishNow)
        .Op("PlayerWalked", &TutorialManager::PlayerWalked)
        .Op("GoodTaken", &TutorialManager::GoodTaken)
        .Op("GoodPlaced", &TutorialManager::GoodPlaced)
        .Op("CustomerAtCounter", &TutorialManager::CustomerAtCounter)
        .Op("SaleDone", &TutorialManager::SaleDone);
    types.Type<ZULEventSystem>()
        .Op("TriggerEvent", &ZULEventSystem::TriggerEvent)
        .Op("JustTriggerEvent", &ZULEventSystem::JustTriggerEvent)
        .Op("Show_InGameplayUI", &ZULEventSystem::Show_InGameplayUI)
        .Op("OnLevelFailedEvent", &ZULEventSystem::OnLevelFailedEvent)
        .Op("OnLevelCompleteEvent", &ZULEventSystem::OnLevelCompleteEvent)
        .Op("OnTaskCompleteEvent", &ZULEventSystem::OnTaskCompleteEvent);
    types.Type<CallEvent>().Op("Eventcall", &CallEvent::Eventcall);
    // Registered without operations, so the type is known to the registry but has no method
    // callable by name from here.
    types.Type<CallEventOnTrigger>();
    types.Type<TriggerEvent>()
        .Op("EnterEvent_Call", &TriggerEvent::EnterEvent_Call)
        .Op("DirectCallExit", &TriggerEvent::DirectCallExit);
    types.Type<ZoneRelay>().Op("Entered", &ZoneRelay::Entered);
    types.Type<PlayerProfileManager>().Op("Assign_batches", &PlayerProfileManager::Assign_batches);
}

}  // namespace game
