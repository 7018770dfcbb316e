/*
 * Runs a level's tasks from start to payout and fills the widgets that present them. Start copies
 * the shared list into dummyTask, then opens the first task or, in free mode, a list to pick from.
 * LoadTask swaps in a task's content and instruction. Refresh counts the reports that name a task,
 * and the one that reaches its total goes through Finished to AfterReward, which moves on to the
 * next task, the list or the end of the level. Callbacks hold handles because their target may be
 * gone when they run.
 */
#include "tasks/TaskManager.h"

#include "ads/AdsManager.h"
#include "core/Constant.h"
#include "core/EventsManager.h"
#include "core/GamePlayManager.h"
#include "core/LevelManager.h"
#include "core/Singleton.h"
#include "economy/EconomySystemManager.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdint>
#include "platform/services/AdNetwork.h"
#include "tasks/RankManager.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

namespace game {

// ---------------------------------------------------------------- widgets

void TaskListData::Refresh(const std::string& title, const std::string& description,
                           bool canGetReward, Action OnGetReward,
                           std::function<void(bool)> OnStartTask, Action OnTaskComplete) {
    if (auto* t = Title.get()) t->text = title;
    if (auto* d = Description.get()) d->text = description;
    if (auto* b = GetReward.get()) {
        b->onClick.RemoveAllListeners();
        if (canGetReward && OnGetReward)
            b->onClick.AddListener(OnGetReward);
        else
            b->interactable = false;
    }
    // In sequence mode the manager starts tasks itself, so both buttons go away and the return
    // skips the start listener and onCompleteTask.
    auto tm = TaskManager::instance;
    if (tm && tm->OriginalTask && tm->OriginalTask->LoadTaskInSequence) {
        if (auto* b = StartTask.get()) b->gameObject().SetActive(false);
        if (auto* b = GetReward.get()) b->gameObject().SetActive(false);
        return;
    }
    if (IsTaskLoaded) {
        if (auto* b = GetReward.get()) b->gameObject().SetActive(true);
        if (auto* b = StartTask.get()) b->gameObject().SetActive(false);
    }
    if (auto* b = StartTask.get()) {
        if (OnStartTask) b->gameObject().SetActive(true);
        b->onClick.RemoveAllListeners();
        auto self = handle<TaskListData>();
        if (OnStartTask)
            b->onClick.AddListener([self, OnStartTask] {
                if (auto* row = self.get()) OnStartTask(row->IsTaskLoaded);
            });
    }
    onCompleteTask = std::move(OnTaskComplete);
}

void TaskHighlight::Refresh(const std::string& title, const std::string& description) {
    gameObject().SetActive(true);
    if (auto* t = Title.get()) t->text = title;
    if (auto* d = Description.get()) d->text = description;
    // Drops the hide still pending from an earlier call. With a HideDelay of 5, a second call at 3
    // s hides at 8 s, not 5 s; a delay of 0 or less leaves the panel up until Hide is called.
    CancelInvoke(&TaskHighlight::Hide);
    if (HideDelay > 0.f) Invoke(&TaskHighlight::Hide, HideDelay);
}

void TaskHighlight::Hide() {
    gameObject().SetActive(false);
}

void LevelInstruction::Awake() {
    if (auto* b = Ok.get()) {
        auto self = handle<LevelInstruction>();
        b->onClick.AddListener([self] {
            auto* me = self.get();
            if (!me || !me->onOk_) return;
            // Taken out and cleared before it runs: a second click finds nothing to run, and an
            // action that calls ShowInstruction can store a new one without it being wiped
            // afterwards.
            Action run = std::move(me->onOk_);
            me->onOk_ = {};
            run();
        });
    }
}

void LevelInstruction::ShowInstruction(const std::string& Description, Action OnComplete) {
    if (auto* t = InstructionArea.get()) t->text = Description;
    onOk_ = std::move(OnComplete);
}

void LevelInstruction::LoadInstructionOfTask(int id) {
    auto lm = LevelManager::instance;
    const std::string* text = nullptr;
    if (lm) {
        const auto level = static_cast<size_t>(Constant::CurrentSelectedLevel);
        if (Constant::CurrentSelectedLevel >= 0 && level < lm->MissionLevels.size()) {
            const auto& texts = lm->MissionLevels[level].LevelDescription;
            if (id >= 0 && static_cast<size_t>(id) < texts.size() &&
                !texts[static_cast<size_t>(id)].empty())
                text = &texts[static_cast<size_t>(id)];
        }
    }
    // Without a level manager, with an id or level out of range, or with an empty text, the HUD
    // opens instead of a blank panel.
    if (!text) {
        if (auto ui = UIManager::instance) ui->LoadPopup(Popups::HUD);
        return;
    }
    if (auto* t = InstructionArea.get()) t->text = *text;
}

// ---------------------------------------------------------------- TaskManager

void TaskManager::Awake() {
    ClaimInstance(*this, instance, false);
}

void TaskManager::Start() {
    dummyTask = DummyTask{};
    if (OriginalTask) {
        // A count the list cannot reach would keep the level from ever completing.
        const auto listed = static_cast<int32_t>(std::min<size_t>(OriginalTask->AllTasks.size(), INT32_MAX));
        // A total below 1 or above the list becomes the list's length: 5 asked with 3 listed gives
        // 3. It is written to OriginalTask because finishedCount subtracts from that same number.
        if (OriginalTask->TotalLevelTask < 1 || OriginalTask->TotalLevelTask > listed) {
            engine().log().Info("Task list {} asks for {} finished tasks but lists {}; the level "
                                "completes after {}",
                                TaskListPath, OriginalTask->TotalLevelTask, listed, listed);
            OriginalTask->TotalLevelTask = listed;
        }
        // Fresh copies: the asset is shared for the whole run and keeps its authored counts.
        dummyTask.AllTasks = OriginalTask->AllTasks;
        for (auto& t : dummyTask.AllTasks) t.CompleteCount = 0;
        dummyTask.TotalLevelTask = OriginalTask->TotalLevelTask;
    } else {
        engine().log().Info("Task manager has no task list ({})", TaskListPath);
    }
    if (dummyTask.AllTasks.empty()) return;
    if (OriginalTask->LoadTaskInSequence) {
        StartLoadTask(0);
    } else {
        // Free mode: the store opens with the HUD and the list to pick a task from.
        if (auto ui = UIManager::instance) ui->LoadPopup(Popups::HUD);
        ShowTaskList();
    }
}

void TaskManager::LateUpdate() {
    UpdateTaskList(!isTaskRunning);
}

// Tries the exact ID over the whole list before a partial match. With "Clean10" listed ahead of
// "Clean1", a report of "Clean1" finds the second; a search by substring alone would stop at the
// first. Failing that, the first ID containing the text wins, and -1 means no match.
int32_t TaskManager::FindTask(const std::string& taskID) const {
    const auto& all = dummyTask.AllTasks;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].taskID == taskID) return static_cast<int32_t>(i);
    // An empty string is found inside every ID, so it would match the first task.
    if (taskID.empty()) return -1;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].taskID.find(taskID) != std::string::npos) return static_cast<int32_t>(i);
    return -1;
}

const TasksData* TaskManager::currentTask() const {
    if (CurrentTask < 0 || static_cast<size_t>(CurrentTask) >= dummyTask.AllTasks.size())
        return nullptr;
    return &dummyTask.AllTasks[static_cast<size_t>(CurrentTask)];
}

int32_t TaskManager::finishedCount() const {
    return OriginalTask ? OriginalTask->TotalLevelTask - dummyTask.TotalLevelTask : 0;
}

void TaskManager::Refresh(const std::string& taskID) {
    engine().log().Info("Task issue is {}", taskID);
    const int32_t index = FindTask(taskID);
    engine().log().Info(
        "is current task object avalible {}",
        index < 0 ? std::string() : dummyTask.AllTasks[static_cast<size_t>(index)].taskID);
    if (index < 0) return;
    TasksData& task = dummyTask.AllTasks[static_cast<size_t>(index)];
    // Extra reports stop here; counting them would run Finished again and pay the rewards twice.
    if (task.finished()) {
        engine().log().Info("Task {} is already finished; report ignored", task.taskID);
        return;
    }
    task.CompleteCount += 1;
    if (task.CompleteCount < task.TotalCount) return;
    Finished(index);
}

// Pays the experience, then leads on to AfterReward. Without a cash reward or a UI it goes
// straight there; No pays 50 first, and Yes shows an ad or falls back to the same 50. The amounts
// paid are fixed here: cashReward only decides whether the offer appears.
void TaskManager::Finished(int32_t index) {
    const TasksData& task = dummyTask.AllTasks[static_cast<size_t>(index)];
    if (auto* h = taskHighlight.get()) h->Hide();
    // Experience is earned when the task finishes and saved on the rank ladder at once.
    EarnedXp += task.xpReward;
    if (auto ranks = RankManager::instance) ranks->UpdateRank(task.xpReward);
    if (task.cashReward <= 0) {
        AfterReward(false);
        return;
    }
    auto ui = UIManager::instance;
    if (!ui) {
        AfterReward(false);
        return;
    }
    auto self = handle<TaskManager>();
    // The wallet is credited even if the manager is gone by then; only the step onward needs it.
    auto payBase = [self] {
        if (auto w = EconomySystemManager::instance) w->Coin_Change(50);
        if (auto* me = self.get()) me->AfterReward(true);
    };
    ui->DisplayMessageBox(
        MessageBoxType::Message, "Well Done ! Watch Video To Double Your Reward of 100 Cash!", true,
        true, false,
        [self, payBase] {
            auto* me = self.get();
            if (!me) return;
            auto ads = AdsManager::instance;
            auto* net = engine::services::AdNetwork::Of(me->engine());
            if (!ads || !net || !net->IsRewardedAdReady(ads->RewardedadUnitId())) {
                // No ad to watch: the base reward at once, as No pays it.
                payBase();
                return;
            }
            // Set before the ad is shown, so the callback is in place when the reward comes. The
            // 100 is paid only there, while AfterReward below goes on without waiting and gets
            // false, so it adds no interstitial to the rewarded ad.
            ads->RewardUser.Set([self] {
                auto* m = self.get();
                if (m) m->StartCoroutine(m->AutoOff(m->TaskComplete));
                if (auto w = EconomySystemManager::instance) w->Coin_Change(100);
            });
            ads->ShowRewardedAd();
            me->AfterReward(false);
        },
        payBase);
}

void TaskManager::AfterReward(bool interstitial) {
    isTaskRunning = false;
    if (auto* ui = TaskManagerUI.get()) ui->SetActive(true);
    dummyTask.TotalLevelTask -= 1;
    // The level can end with tasks still unfinished when its total is smaller than the list. This
    // returns before the interstitial, so AfterReward shows none after the last task.
    if (dummyTask.TotalLevelTask <= 0) {
        CurrentTask = -1;
        if (auto gp = GamePlayManager::instance) gp->OnLevelComplete();
        return;
    }
    if (auto a = AdsManager::instance; interstitial && a) a->ShowImageInterstitial();
    if (OriginalTask && OriginalTask->LoadTaskInSequence) {
        // The number finished is also the index of the next task: after 2 of 5 the countdown is 3,
        // and 5 - 3 = 2 is the third entry. The countdown has to drop first.
        const int32_t next = finishedCount();
        if (next >= 0 && static_cast<size_t>(next) < dummyTask.AllTasks.size()) StartLoadTask(next);
    } else {
        CurrentTask = -1;
        if (auto* list = TaskList.get()) {
            list->SetActive(true);
            FillTaskList();
        }
    }
}

// The old content is destroyed one wait before the new is made, and CurrentTask changes only then,
// about 0.2 s after the start. OnComplete goes to the instruction panel, to run on its Ok button;
// without a UI or a LevelInstruction panel it is dropped.
engine::Routine TaskManager::LoadTask(int32_t index, Action OnComplete) {
    if (index < 0 || static_cast<size_t>(index) >= dummyTask.AllTasks.size()) co_return;
    co_await engine::WaitForSeconds(0.1f);
    if (auto* old = CurrentTaskGameObject.get()) world().Destroy(old);
    co_await engine::WaitForSeconds(0.1f);
    const TasksData task = dummyTask.AllTasks[static_cast<size_t>(index)];
    CurrentTask = index;
    if (!task.TaskPrefab.empty()) {
        auto* content = world().Instantiate(task.TaskPrefab);
        if (!content) engine().log().Info("Task content '{}' is missing", task.TaskPrefab);
        CurrentTaskGameObject = engine::Handle<engine::GameObject>(content);
    }
    if (auto* list = TaskList.get()) list->SetActive(false);
    ShowTaskHighlighter(task.taskName, task.taskdetail);
    auto ui = UIManager::instance;
    if (!ui) co_return;
    ui->LoadPopup(Popups::Instruction);
    if (auto* panel = dynamic_cast<LevelInstruction*>(ui->InstructionPanelReferance.get()))
        panel->ShowInstruction(task.taskdetail, std::move(OnComplete));
}

void TaskManager::ShowTaskList() {
    if (auto* list = TaskList.get()) list->SetActive(true);
    FillTaskList();
}

void TaskManager::FillTaskList() {
    CurrentAllTaskList.clear();
    auto* area = TaskContentArea.get();
    if (!area) return;
    const auto rows = area->children();
    for (const auto& child : rows) world().Destroy(child.get());
    const bool sequence = OriginalTask && OriginalTask->LoadTaskInSequence;
    auto self = handle<TaskManager>();
    for (size_t i = 0; i < dummyTask.AllTasks.size(); ++i) {
        const TasksData& t = dummyTask.AllTasks[i];
        if (t.finished()) continue;
        auto* rowObj = world().Instantiate(taskPrefab, {}, {}, area);
        auto* row = rowObj ? rowObj->GetComponent<TaskListData>() : nullptr;
        if (!row) continue;
        CurrentAllTaskList.emplace_back(row);
        // The index in AllTasks, not the row number: finished tasks get no row, so with task 0
        // done the first row carries 1.
        const int32_t index = static_cast<int32_t>(i);
        row->Refresh(
            t.taskName,
            fmt::format("{0} - <color=\"orange\"> {1} </color> / {2}", t.taskdetail,
                        t.CompleteCount, t.TotalCount),
            // The experience is paid when the task finishes, so a row has no reward to take.
            t.finished(), {},
            [self, index, sequence](bool load) {
                auto* me = self.get();
                if (!me) return;
                if (sequence) {
                    me->isTaskRunning = true;
                } else if (!load && !me->isTaskRunning) {
                    me->StartLoadTask(index);
                    // Set at the click, because LoadTask waits before it changes anything; a
                    // second click in that time is ignored, and LateUpdate disables the start
                    // buttons.
                    me->isTaskRunning = true;
                }
            },
            [] {});
    }
}

void TaskManager::UpdateTaskList(bool value) {
    for (auto& r : CurrentAllTaskList)
        if (auto* row = r.get())
            if (auto* b = row->StartTask.get()) b->interactable = value;
}

void TaskManager::ShowTaskManagerUI(bool value) {
    if (auto* ui = TaskManagerUI.get()) ui->SetActive(value);
}

void TaskManager::ShowTaskHighlighter(const std::string& title, const std::string& Description) {
    if (auto* h = taskHighlight.get()) h->Refresh(title, Description);
}

void TaskManager::WrongDession() {
    // A wrong decision costs experience on the rank ladder.
    EarnedXp -= 80;
    if (auto ranks = RankManager::instance) ranks->UpdateRank(-80);
    // With no GamePlayManager to fail the level, the banner shows for 2 seconds instead.
    if (auto gp = GamePlayManager::instance)
        gp->OnLevelFail();
    else
        StartCoroutine(AutoOff(TaskFail));
}

// An empty name still raises the event, with an empty list of goods.
void TaskManager::ReportSale(const std::string& good) {
    std::vector<std::string> goods;
    if (!good.empty()) goods.push_back(good);
    EventsManager::OnSaleCompleted.Invoke(goods, 0);
}

// The handle is looked up again after the wait, as the object may have been destroyed in between.
engine::Routine TaskManager::AutoOff(engine::Handle<engine::GameObject> obj) {
    if (auto* o = obj.get()) o->SetActive(true);
    co_await engine::WaitForSeconds(2.f);
    if (auto* o = obj.get()) o->SetActive(false);
}

}  // namespace game
