#pragma once
// What task content and level scenes carry to report progress: the one-shot step
// (TaskCompleteSystem), the stand-alone step counters (TaskSystem, EnemyTaskSysten), a relay
// (CallEventOnTaskComplete), the accept/decline popup (TaskPopup), the arrow toward the
// objective (ObjectiveDirection), and StoreTaskTrigger, the seam between the store's loop and
// the missions:
//
//   Event "SaleCompleted"  EventsManager::OnSaleCompleted (raised by the checkout when a sale
//                          ends; Filter, when set, names a good the sale must contain)
//   Event "GoodPlaced"     the player put a piece from the hand into a shelf cell (Filter:
//                          the good's name)
//   Event "ZoneFilled"     the player's piece took the last free cell of the rack named Filter
//   Event "ZoneEntered"    the player walked into the store's trigger zone named Filter
//                          (EventsManager::OnZoneEntered, raised by the zone's ZoneRelay)
//
// Each time its event happens the trigger reports the next of its Steps that has not reported.

#include "core/Callback.h"
#include "market/Item.h"
#include "platform/engine/Events.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class TaskCompleteSystem : public engine::Component {
    SM_COMPONENT(TaskCompleteSystem, TaskID, taskComplete)
  public:
    std::string TaskID;
    bool taskComplete = false;

    // Reports this step to the task manager, once in the component's life.
    void TaskComplete();
    // "Task Completed! ..." with an interstitial when it is closed.
    void ShowAd();
    void DestroyTask();
};

class TaskSystem : public engine::Component {
    SM_COMPONENT(TaskSystem, Instance, totalTasks, completedTask, actionOnce)
  public:
    static inline engine::Instance<TaskSystem> Instance;
    int32_t totalTasks = 0;
    int32_t completedTask = 0;
    bool actionOnce = false;

    void Awake() override;
    void Start() override;
    // One step; the last one completes the level a second later. A counter that has reached
    // its total takes no more steps.
    void OnTaskComplete();
    void ResetActionOnce() { actionOnce = false; }
    void ShowLevelCompletedPanel();
    void CallInstreuction();
    void CallInstreuctionWithAd();
};

class EnemyTaskSysten : public engine::Component {
    SM_COMPONENT(EnemyTaskSysten, Instance, totalTasks, completedTask, TaskComplete)
  public:
    static inline engine::Instance<EnemyTaskSysten> Instance;
    int32_t totalTasks = 0;
    int32_t completedTask = 0;
    engine::AuthoredEvent<> TaskComplete;

    void Awake() override;
    // One step; the last one completes the level a second later (level index 4 raises
    // TaskComplete instead).
    void OnTaskComplete();
    void ShowLevelCompletedPanel();
};

class CallEventOnTaskComplete : public engine::Component {
    SM_COMPONENT(CallEventOnTaskComplete, Instance, TaskCompleteEvent)
  public:
    static inline engine::Instance<CallEventOnTaskComplete> Instance;
    engine::AuthoredEvent<> TaskCompleteEvent;
    void Awake() override;
    void TaskDOne() { TaskCompleteEvent.Invoke(); }
};

class TaskPopup : public engine::Component {
    SM_COMPONENT(TaskPopup, txtDescription, Accept, Decline, ShowTaskButton)
  public:
    engine::Handle<engine::ui::Text> txtDescription;
    engine::Handle<engine::ui::Button> Accept;
    engine::Handle<engine::ui::Button> Decline;
    engine::Handle<engine::GameObject> ShowTaskButton;

    void Refresh(const std::string& Description, Action OnAccept, Action OnDecline);
    void Show(const std::string& Description) {
        Refresh(
            Description, [] {}, [] {});
    }
};

// Turns its object about Z to the world heading of the target (0 = +Z, 90 = +X), measured
// from `origin` when set (a HUD arrow measures from the player), else from its own object.
class ObjectiveDirection : public engine::Component {
    SM_COMPONENT(ObjectiveDirection, target, origin)
  public:
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::GameObject> origin;
    void Update() override;
    // The heading in degrees 0..360 from `from` to `to` on the ground; none when straight
    // above or below.
    static std::optional<float> Heading(const glm::vec3& from, const glm::vec3& to);
};

class StoreTaskTrigger : public engine::Component {
    SM_COMPONENT(StoreTaskTrigger, Event, Filter, Objective, Steps, OnTriggered, Carried)
  public:
    std::string Event;   // "SaleCompleted", "GoodPlaced", "ZoneFilled" or "ZoneEntered"
    std::string Filter;  // a good's name, the rack's name for ZoneFilled, the zone's for ZoneEntered
    engine::Handle<engine::GameObject> Objective;  // where the HUD's arrow points meanwhile
    std::vector<engine::Handle<TaskCompleteSystem>> Steps;
    // Run each time the event happens (a level's TaskSystem counts its steps from here).
    engine::AuthoredEvent<> OnTriggered;
    // Run time: pieces seen in the player's hand that have not reached a shelf yet.
    std::vector<engine::Handle<Item>> Carried;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The event happened: the next unreported step reports.
    void Raise();

  private:
    void OnSale(const std::vector<std::string>& goods, int amount);
    void OnZone(const std::string& zone);
    // A carried piece now rests on a shelf: does it count for this trigger?
    bool Counts(const Item& piece) const;
};

}  // namespace game
