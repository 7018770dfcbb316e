/*
 * Polls the game state and copies it into the HUD, so nothing has to notify it of a change. Update
 * runs Refresh for the labels and then aims the objective arrow. The mission and count come from
 * the TaskManager when one exists, and only without it from the TaskSystem step counter. Wire
 * works the other way, giving a scene's manager the handles of the widgets it shows and hides.
 */
#include "tasks/StoreHud.h"

#include "core/Constant.h"
#include "core/LevelManager.h"
#include "economy/EconomySystemManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include "platform/engine/Engine.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSteps.h"

namespace game {

std::string StoreHud::CountLabel(int done, int total) {
    return std::to_string(done) + " / " + std::to_string(total);
}

namespace {

// An out-of-range step or level, or no LevelManager, gives an empty string; a negative selected
// level is read as level 0.
std::string StepText(int step) {
    auto lm = LevelManager::instance;
    const auto level = static_cast<size_t>(std::max<int32_t>(0, Constant::CurrentSelectedLevel));
    if (!lm || level >= lm->MissionLevels.size()) return {};
    const auto& texts = lm->MissionLevels[level].LevelDescription;
    return step >= 0 && static_cast<size_t>(step) < texts.size() ? texts[static_cast<size_t>(step)]
                                                                 : std::string();
}

}  // namespace

void StoreHud::Awake() {
    instance = engine::Handle<StoreHud>(this);
}

// Has to run before the manager's Start, which in free mode fills the task list at once and makes
// no rows without TaskContentArea.
void StoreHud::Wire(TaskManager& tasks) const {
    tasks.TaskList = TaskList;
    tasks.TaskContentArea = TaskContentArea;
    tasks.TaskManagerUI = TaskManagerUI;
    tasks.taskHighlight = Highlight;
    tasks.TaskComplete = TaskCompleteBanner;
    tasks.TaskFail = TaskFailBanner;
    tasks.taskPrefab = RowTemplate;
}

void StoreHud::Update() {
    Refresh();
    // The arrow points at the current task's objective, from the player.
    auto* arrow = Arrow.get();
    if (!arrow) return;
    // Stays null when a link is missing (manager, content or trigger), which hides the arrow
    // below.
    engine::GameObject* objective = nullptr;
    if (auto tm = TaskManager::instance)
        if (auto* content = tm->CurrentTaskGameObject.get())
            if (auto* trigger = content->GetComponentInChildren<StoreTaskTrigger>())
                objective = trigger->Objective.get();
    arrow->target = engine::Handle<engine::GameObject>(objective);
    if (!arrow->origin)
        arrow->origin = engine::Handle<engine::GameObject>(world().FindWithTag("Player"));
    arrow->gameObject().SetActive(objective != nullptr);
}

void StoreHud::Refresh() {
    // The balance lives in the settings store: read it a few times a second, not every frame.
    sinceCash_ += engine().time().unscaledDeltaTime;
    // sinceCash_ starts at 1, so the first call reads the balance without waiting. Unscaled time
    // keeps this going while the game's time scale is 0.
    if (sinceCash_ >= 0.25f) {
        sinceCash_ = 0.f;
        if (auto wallet = EconomySystemManager::instance)
            if (auto* t = CashText.get())
                t->text = EconomySystemManager::Money(wallet->Coin_Change());
    }
    std::string mission, count;
    if (auto tm = TaskManager::instance) {
        if (const TasksData* task = tm->currentTask()) {
            mission = task->taskName;
            count = CountLabel(task->CompleteCount, task->TotalCount);
        } else if (tm->OriginalTask && tm->dummyTask.TotalLevelTask > 0) {
            mission = "Pick a task from the list";
            count = CountLabel(tm->finishedCount(), tm->OriginalTask->TotalLevelTask);
        } else if (tm->OriginalTask) {
            // Reached once the countdown is at 0; count stays empty, so the pill hides.
            mission = "All tasks done!";
        }
    } else if (auto steps = TaskSystem::Instance) {
        // A step-counting level: the level's own instruction for the step under way.
        mission = StepText(std::min(steps->completedTask, std::max(0, steps->totalTasks - 1)));
        count = CountLabel(steps->completedTask, steps->totalTasks);
    }
    if (auto* t = MissionText.get()) t->text = mission;
    if (auto* t = CountText.get()) {
        t->text = count;
        // The pill shows only while there is a count to show.
        if (auto* pill = t->gameObject().parent()) pill->SetActive(!count.empty());
    }
}

}  // namespace game
