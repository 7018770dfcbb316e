#include "tasks/LevelTasks.h"

#include "tasks/LevelScreens.h"
#include "tasks/StoreZones.h"
#include "core/LevelManager.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSteps.h"
#include "ui/UIManager.h"
#include "tasks/StoreHud.h"

#include <array>

namespace game::content {

namespace {

// Where a task's steps come from: a store event (see StoreTaskTrigger), what it must involve,
// and the object the HUD's arrow points at meanwhile.
struct TaskHook {
    const char* taskID;
    const char* event;
    const char* filter;
    const char* objective;
};

constexpr const char* kSale = "SaleCompleted";
constexpr const char* kPlaced = "GoodPlaced";
constexpr const char* kZone = "ZoneFilled";
constexpr const char* kWalkTo = "ZoneEntered";  // a store trigger zone (tasks/StoreZones.h)
constexpr const char* kCheckout = "CheckoutArea";
constexpr const char* kPallet = "Pallet";

// Every level's hooks, by mode; a step-counting level has one hook for all its steps.
const std::vector<TaskHook>& HooksOf(Modes mode, int level) {
    using Level = std::vector<TaskHook>;
    static const std::array<Level, kLevelsPerMode> story{{
        {{"S1-1", kPlaced, "", "Rack3"}, {"S1-2", kPlaced, "", "Rack4"}},
        {{"S2-1", kPlaced, "", "Rack4"}, {"S2-2", kSale, "", kCheckout}},
        {{"S3-1", kPlaced, "", "Rack2"}, {"S3-2", kSale, "Apples", kCheckout}},
        {{"S4-1", kSale, "", kCheckout}, {"S4-2", kPlaced, "", "Rack4"}},
        {{"S5-1", kZone, "Rack3", "Rack3"}, {"S5-2", kSale, "", kCheckout}},
    }};
    static const std::array<Level, kLevelsPerMode> sniper{{
        {{"N1-1", kPlaced, "", "Rack3"},
         {"N1-2", kSale, "", kCheckout},
         {"N1-3", kWalkTo, kDeliveryZone, kDeliveryZone}},
        {{"N2-1", kSale, "", kCheckout},
         {"N2-2", kPlaced, "", "Rack4"},
         {"N2-3", kSale, "Milk", kCheckout}},
        {{"N3-1", kPlaced, "", "Rack5"}, {"N3-2", kSale, "", kCheckout}},
        {{"N4-1", kSale, "", kCheckout},
         {"N4-2", kPlaced, "", "Rack2"},
         {"N4-3", kSale, "Bread", kCheckout}},
        {{"N5-1", kZone, "Rack4", "Rack4"}, {"N5-2", kSale, "", kCheckout}},
    }};
    static const std::array<Level, kLevelsPerMode> tank{{
        {{"K1", kPlaced, "", "Rack2"}},
        {{"K2", kPlaced, "", "Rack3"}},
        {{"K3", kSale, "", kCheckout}},
        {{"K4", kPlaced, "", "Rack1"}},
        {{"K5", kSale, "", kCheckout}},
    }};
    const auto& table = mode == Modes::Sniper ? sniper : mode == Modes::Tank ? tank : story;
    return table[static_cast<size_t>(std::clamp(level, 0, kLevelsPerMode - 1))];
}

// Step-counting levels run a TaskSystem instead of a task manager.
bool CountsSteps(Modes mode) {
    return mode == Modes::Tank;
}

std::string ContentPath(Modes mode, int level, const std::string& taskID) {
    return "TaskContent/" + ModeName(mode) + "/Level" + std::to_string(level + 1) + "/" + taskID;
}

// The store object the arrow points at (inactive objects too); null when the store lacks it.
engine::GameObject* StoreObject(engine::World& w, const std::string& name) {
    if (name.rfind("Rack", 0) == 0) return w.FindPath("/Store/Racks/" + name);
    return w.FindPath("/Store/" + name);
}

StoreTaskTrigger& AddTrigger(engine::GameObject& go, const TaskHook& hook) {
    auto& trigger = go.AddComponent<StoreTaskTrigger>();
    trigger.Event = hook.event;
    trigger.Filter = hook.filter;
    trigger.Objective = engine::Handle<engine::GameObject>(StoreObject(go.world(), hook.objective));
    return trigger;
}

// A task's content: the trigger and one TaskCompleteSystem per report the task needs.
void BuildTaskContent(engine::GameObject& root, Modes mode, int level, const TaskHook& hook) {
    auto& w = root.world();
    auto list = w.engine().resources().LoadAsset<taskscriptableobject>(TaskListPath(mode, level));
    int steps = 1;
    if (list)
        for (auto& t : list->AllTasks)
            if (t.taskID == hook.taskID) steps = std::max(1, t.TotalCount);
    w.Construct([&] {
        auto& trigger = AddTrigger(root, hook);
        for (int i = 0; i < steps; ++i) {
            auto& step = w.CreateObject("Step" + std::to_string(i + 1), &root);
            auto& report = step.AddComponent<TaskCompleteSystem>();
            report.TaskID = hook.taskID;
            trigger.Steps.emplace_back(&report);
        }
    });
}

}  // namespace

std::string TaskListPath(Modes mode, int level) {
    return "Tasks/" + ModeName(mode) + "/Level" + std::to_string(level + 1);
}

void RegisterLevelTasks(engine::Resources& resources) {
    RegisterLevelScreenTemplates(resources);
    for (Modes mode : PlayableModes()) {
        if (CountsSteps(mode)) continue;
        for (int level = 0; level < kLevelsPerMode; ++level)
            for (const TaskHook& hook : HooksOf(mode, level))
                resources.RegisterTemplate(ContentPath(mode, level, hook.taskID),
                                           [mode, level, hook](engine::GameObject& root) {
                                               BuildTaskContent(root, mode, level, hook);
                                           });
    }
}

void AddLevelTasks(engine::World& w, Modes mode, int level, LevelManager& levels) {
    auto list = w.engine().resources().LoadAsset<taskscriptableobject>(TaskListPath(mode, level));
    if (list && level >= 0 && static_cast<size_t>(level) < levels.MissionLevels.size()) {
        auto& texts = levels.MissionLevels[static_cast<size_t>(level)].LevelDescription;
        texts.clear();
        for (auto& t : list->AllTasks) texts.push_back(t.taskdetail);
    }
    // The HUD of the run-wide UI (inactive until the store shows it).
    auto* hudObj = w.FindPath("/GameUI/Popups/HUD");
    auto* hud = hudObj ? hudObj->GetComponent<StoreHud>() : nullptr;
    // The HUD outlives the level: a task list left open in the last one (its rows that level's
    // tasks) would lie over the counter in this one. A free-mode level opens its own.
    if (engine::GameObject* open = hud ? hud->TaskList.get() : nullptr) open->SetActive(false);
    if (CountsSteps(mode)) {
        auto& go = w.CreateObject("TaskSystem");
        auto& steps = go.AddComponent<TaskSystem>();
        steps.totalTasks = list ? static_cast<int32_t>(list->AllTasks.size()) : 0;
        const TaskHook& hook = HooksOf(mode, level).front();
        auto& trigger = AddTrigger(go, hook);
        trigger.OnTriggered.AddPersistentListener(&steps, &TaskSystem::OnTaskComplete);
        // The instruction popup the counter opens shows the next step's own text.
        trigger.OnTriggered.AddPersistentListener(
            steps.weak_from_this(), [s = engine::Handle<TaskSystem>(&steps)] {
                auto* counter = s.get();
                auto ui = UIManager::instance;
                if (!counter || !ui || counter->completedTask >= counter->totalTasks) return;
                if (auto* panel =
                        dynamic_cast<LevelInstruction*>(ui->InstructionPanelReferance.get()))
                    panel->LoadInstructionOfTask(counter->completedTask);
            });
        return;
    }
    auto& go = w.CreateObject("TaskManager");
    auto& tasks = go.AddComponent<TaskManager>();
    tasks.OriginalTask = list;
    tasks.TaskListPath = TaskListPath(mode, level);
    if (hud) hud->Wire(tasks);
}

}  // namespace game::content
