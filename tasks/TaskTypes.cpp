/*
 * Binds operation names to member functions of the task components, so a caller holding only a
 * type and a name can run them. The strings are the contract: renaming a method here is harmless,
 * but changing its string breaks whoever calls by that name.
 */
#include "tasks/TaskTypes.h"

#include "tasks/LevelReward.h"
#include "tasks/StoreDay.h"
#include "tasks/StoreHud.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSteps.h"

namespace game {

void RegisterTaskTypes(engine::TypeRegistry& types) {
    types.Type<StoreDay>()
        .Op("FlipSign", &StoreDay::FlipSign)
        .Op("EndDay", &StoreDay::EndDay)
        .Op("NextDay", &StoreDay::NextDay);
    types.Type<DayBoard>().Op("NextDay", &DayBoard::NextDay);
    // LoadTask is bound to StartLoadTask because the method of that name only returns a routine,
    // which has to be passed to StartCoroutine to run.
    types.Type<TaskManager>()
        .Op("Refresh", &TaskManager::Refresh)
        .Op("LoadTask", &TaskManager::StartLoadTask)
        .Op("ShowTaskList", &TaskManager::ShowTaskList)
        .Op("FillTaskList", &TaskManager::FillTaskList)
        .Op("UpdateTaskList", &TaskManager::UpdateTaskList)
        .Op("ShowTaskManagerUI", &TaskManager::ShowTaskManagerUI)
        .Op("ShowTaskHighlighter", &TaskManager::ShowTaskHighlighter)
        .Op("WrongDession", &TaskManager::WrongDession)
        .Op("OnBackButton", &TaskManager::OnBackButton)
        .Op("ReportSale", &TaskManager::ReportSale);
    types.Type<TaskListData>();
    types.Type<TaskHighlight>()
        .Op("Refresh", &TaskHighlight::Refresh)
        .Op("Hide", &TaskHighlight::Hide);
    // ShowInstruction goes to ShowText, which takes the text alone; OK then has no follow-up
    // action to run.
    types.Type<LevelInstruction>()
        .Op("ShowInstruction", &LevelInstruction::ShowText)
        .Op("LoadInstructionOfTask", &LevelInstruction::LoadInstructionOfTask);
    types.Type<TaskCompleteSystem>()
        .Op("TaskComplete", &TaskCompleteSystem::TaskComplete)
        .Op("ShowAd", &TaskCompleteSystem::ShowAd)
        .Op("DestroyTask", &TaskCompleteSystem::DestroyTask);
    types.Type<TaskSystem>()
        .Op("OnTaskComplete", &TaskSystem::OnTaskComplete)
        .Op("ResetActionOnce", &TaskSystem::ResetActionOnce)
        .Op("ShowLevelCompletedPanel", &TaskSystem::ShowLevelCompletedPanel)
        .Op("CallInstreuction", &TaskSystem::CallInstreuction)
        .Op("CallInstreuctionWithAd", &TaskSystem::CallInstreuctionWithAd);
    types.Type<EnemyTaskSysten>()
        .Op("OnTaskComplete", &EnemyTaskSysten::OnTaskComplete)
        .Op("ShowLevelCompletedPanel", &EnemyTaskSysten::ShowLevelCompletedPanel);
    types.Type<CallEventOnTaskComplete>().Op("TaskDOne", &CallEventOnTaskComplete::TaskDOne);
    // Bound to Show, which supplies empty accept and decline callbacks, so a call by name passes
    // just the description.
    types.Type<TaskPopup>().Op("Refresh", &TaskPopup::Show);
    types.Type<ObjectiveDirection>();
    // Called by name, Raise skips the Event and Filter checks and reports the next step directly.
    types.Type<StoreTaskTrigger>().Op("Raise", &StoreTaskTrigger::Raise);
    types.Type<RewardCounter>().Op("DoubleRewardShow", &RewardCounter::DoubleRewardShow);
    types.Type<StoreHud>().Op("Refresh", &StoreHud::Refresh);
}

}  // namespace game
