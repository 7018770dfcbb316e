#pragma once
// One per gameplay scene: runs the level's task list. For the current task it places the
// task's content (a template whose TaskCompleteSystem steps report progress), shows the task's
// instruction in the instruction popup and the highlight, counts reports, pays the reward and
// loads the next task or completes the level. Sequence mode runs the tasks in order; free mode
// lets the player start any unfinished task from the task list.
//
// Every level start works on fresh copies of the asset's records with counts at 0, so a level
// replayed in the same run starts afresh. A finished task takes no more reports.

#include "core/Callback.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"
#include "tasks/TaskData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// One row of the task list.
class TaskListData : public engine::Component {
    SM_COMPONENT(TaskListData, Title, Description, GetReward, StartTask, IsTaskLoaded)
  public:
    engine::Handle<engine::ui::Text> Title;
    engine::Handle<engine::ui::Text> Description;
    engine::Handle<engine::ui::Button> GetReward;
    engine::Handle<engine::ui::Button> StartTask;
    bool IsTaskLoaded = false;
    Action onCompleteTask;

    void Refresh(const std::string& title, const std::string& description, bool canGetReward,
                 Action OnGetReward, std::function<void(bool)> OnStartTask, Action OnTaskComplete);
};

// The short on-screen highlight of the current task.
class TaskHighlight : public engine::Component {
    SM_COMPONENT(TaskHighlight, Title, Description, HideDelay)
  public:
    engine::Handle<engine::ui::Text> Title;
    engine::Handle<engine::ui::Text> Description;
    float HideDelay = 0.f;  // seconds; 0 or less: stays until hidden

    void Refresh(const std::string& title, const std::string& description);
    void Hide();
};

// The panel of the instruction popup.
class LevelInstruction : public engine::Component {
    SM_COMPONENT(LevelInstruction, Ok, InstructionArea)
  public:
    engine::Handle<engine::ui::Button> Ok;
    engine::Handle<engine::ui::Text> InstructionArea;

    void Awake() override;
    // Shows the text; OK then runs OnComplete (the last one given).
    void ShowInstruction(const std::string& Description, Action OnComplete = {});
    void ShowText(const std::string& Description) { ShowInstruction(Description); }
    // The level's own instruction text at `id` (LevelManager); none: back to the HUD.
    void LoadInstructionOfTask(int id);

  private:
    Action onOk_;
};

class TaskManager : public engine::Component {
    SM_COMPONENT(TaskManager, instance, OriginalTask, dummyTask, taskPrefab, TaskList, TaskButton,
                 TaskManagerUI, TaskContentArea, TaskComplete, TaskFail, taskHighlight,
                 isTaskRunning, CurrentTaskGameObject, CurrentTask, EarnedXp, TaskListPath)
  public:
    static inline engine::Instance<TaskManager> instance;

    std::shared_ptr<taskscriptableobject> OriginalTask;  // the level's task list (authored)
    DummyTask dummyTask;                                 // working copy, made at start
    std::string taskPrefab;                              // template of one task-list row
    engine::Handle<engine::GameObject> TaskList;
    engine::Handle<engine::GameObject> TaskButton;
    engine::Handle<engine::GameObject> TaskManagerUI;
    engine::Handle<engine::GameObject> TaskContentArea;
    engine::Handle<engine::GameObject> TaskComplete;
    engine::Handle<engine::GameObject> TaskFail;
    engine::Handle<TaskHighlight> taskHighlight;
    bool isTaskRunning = false;
    std::vector<engine::Handle<TaskListData>> CurrentAllTaskList;
    engine::Handle<engine::GameObject> CurrentTaskGameObject;
    int32_t CurrentTask = -1;  // index in dummyTask.AllTasks of the task under way; -1 none
    int32_t EarnedXp = 0;      // experience of finished tasks, for the rank ladder
    std::string TaskListPath;  // where OriginalTask was loaded from (for the log)

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // One completion report (see the header comment for the matching rule).
    void Refresh(const std::string& taskID);
    // Swaps the task content and shows the task's instruction.
    engine::Routine LoadTask(int32_t index, Action OnComplete = {});
    void StartLoadTask(int32_t index) { StartCoroutine(LoadTask(index)); }
    void ShowTaskList();
    void FillTaskList();
    void UpdateTaskList(bool value);
    void ShowTaskManagerUI(bool value);
    void ShowTaskHighlighter(const std::string& title, const std::string& Description);
    void WrongDession();
    engine::Routine AutoOff(engine::Handle<engine::GameObject> obj);
    void OnBackButton() {}
    // Raises the game-wide "sale completed" event as the checkout does (one good, or none when
    // `good` is empty): scripts play a served customer with it.
    void ReportSale(const std::string& good);

    // The record a report names: an exact id first, else the first whose id contains it (an
    // empty id matches only exactly). -1 when none.
    int32_t FindTask(const std::string& taskID) const;
    // The task under way, or null.
    const TasksData* currentTask() const;
    // Tasks finished so far.
    int32_t finishedCount() const;

  private:
    void Finished(int32_t index);
    void AfterReward(bool interstitial);
};

}  // namespace game
