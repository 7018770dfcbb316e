// Missions on the booted game: the authored task lists and their content, which task a report
// names, fresh counts on a replayed level, a task list left open closed in the next level, the
// arrow's heading, the enemy step counter's level rule and the coin counter's queued amounts.
#include "tasks/LevelTasks.h"
#include "content/Scenes.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "spine_fixture.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSteps.h"
#include "ui/RewardScreens.h"

#include <gtest/gtest.h>

#include <set>

using namespace game;
using spine_test::Advance;

namespace {

// Tests that need one component alone build it with Make and AddComponent inside World::Construct.
// The others open a real level with PlayLevel and then reach its manager through
// TaskManager::instance.
struct Tasks : ::testing::Test, spine_test::BootedGame {
    engine::GameObject& Make(const char* name) { return eng->world().CreateObject(name); }
};

TEST_F(Tasks, EveryLevelHasATaskListWhoseContentReportsItsCount) {
    auto& res = eng->resources();
    for (Modes mode : content::PlayableModes())
        for (int level = 0; level < content::kLevelsPerMode; ++level) {
            const std::string path = content::TaskListPath(mode, level);
            auto list = res.LoadAsset<taskscriptableobject>(path);
            ASSERT_TRUE(list) << path;
            EXPECT_FALSE(list->AllTasks.empty()) << path;
            // TotalLevelTask is stored beside the list rather than derived from it, so adding or
            // removing a task means changing both.
            EXPECT_EQ(list->TotalLevelTask, static_cast<int>(list->AllTasks.size())) << path;
            std::set<std::string> ids;
            for (const auto& t : list->AllTasks) {
                // insert gives false in second for an id already in the set. FindTask turns a
                // report into a single index, so two tasks of one level must not share an id.
                EXPECT_TRUE(ids.insert(t.taskID).second) << path << " repeats " << t.taskID;
                EXPECT_EQ(t.CompleteCount, 0) << path;
                EXPECT_GE(t.TotalCount, 1) << path;
                if (t.TaskPrefab.empty()) continue;  // step-counting levels
                engine::GameObject* content = eng->world().Instantiate(t.TaskPrefab);
                ASSERT_TRUE(content) << t.TaskPrefab;
                auto steps = content->GetComponentsInChildren<TaskCompleteSystem>(true);
                // TotalCount has to match the steps placed in the prefab: a task that counts to
                // three needs three TaskCompleteSystem components, all carrying its id.
                EXPECT_EQ(static_cast<int>(steps.size()), t.TotalCount) << t.TaskPrefab;
                for (auto* s : steps) EXPECT_EQ(s->TaskID, t.taskID);
                EXPECT_TRUE(content->GetComponent<StoreTaskTrigger>()) << t.TaskPrefab;
                eng->world().Destroy(content);
            }
        }
}

// An exact id wins over a partial match, and a partial match takes the first id that contains the
// report. T10 stands ahead of T1 on purpose, because a plain substring search for "T1" would stop
// at index 0. "erv" finds Serve at 2, and an empty report gives -1 although every id contains it.
TEST_F(Tasks, AReportNamesItsTaskExactlyFirst) {
    TaskManager* tm = nullptr;
    eng->world().Construct([&] { tm = &Make("Tasks").AddComponent<TaskManager>(); });
    for (const char* id : {"T10", "T1", "Serve"}) {
        TasksData t;
        t.taskID = id;
        tm->dummyTask.AllTasks.push_back(t);
    }
    const std::vector<std::pair<std::string, int>> cases{{"T1", 1},  {"T10", 0}, {"T", 0},
                                                         {"erv", 2}, {"", -1},   {"X", -1}};
    for (const auto& [report, index] : cases) EXPECT_EQ(tm->FindTask(report), index) << report;
}

TEST_F(Tasks, AReplayedLevelStartsWithFreshCounts) {
    ASSERT_TRUE(spine_test::PlayLevel(*eng, Modes::Story, 0));
    auto tm = TaskManager::instance;
    ASSERT_TRUE(tm);
    tm->Refresh("S1-1");
    EXPECT_EQ(tm->dummyTask.AllTasks.at(0).CompleteCount, 1);
    // The asset itself keeps its authored counts.
    EXPECT_EQ(tm->OriginalTask->AllTasks.at(0).CompleteCount, 0);
    // Playing the level again must copy the counts anew from the asset. The instance is read again
    // afterwards instead of using tm, which belongs to the first run.
    ASSERT_TRUE(spine_test::PlayLevel(*eng, Modes::Story, 0));
    ASSERT_TRUE(TaskManager::instance);
    EXPECT_EQ(TaskManager::instance->dummyTask.AllTasks.at(0).CompleteCount, 0);
    EXPECT_EQ(TaskManager::instance->dummyTask.TotalLevelTask, 2);
}

// The HUD stays up from level to level: a task list left open in a free-mode level is closed
// when the next store opens, where it would lie over the counter's goods.
TEST_F(Tasks, ATaskListLeftOpenClosesInTheNextLevel) {
    ASSERT_TRUE(spine_test::PlayLevel(*eng, Modes::Sniper, 4));
    engine::GameObject* list = eng->world().FindPath("/GameUI/Popups/HUD/TaskList");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TaskManager::instance);
    TaskManager::instance->ShowTaskList();
    ASSERT_TRUE(list->activeSelf());
    // Each round checks that the new level closed the list, then opens it again so the next round
    // has something to close.
    for (auto [mode, level] : {std::pair{Modes::Tank, 2}, std::pair{Modes::Story, 1}}) {
        ASSERT_TRUE(spine_test::PlayLevel(*eng, mode, level));
        EXPECT_FALSE(list->activeSelf()) << static_cast<int>(mode);
        // A level may have no TaskManager, in which case the list object is switched on directly.
        if (TaskManager::instance)
            TaskManager::instance->ShowTaskList();
        else
            list->SetActive(true);
    }
}

// Headings are degrees from +Z turning towards +X, so +X is 90 and -X is 270, not -90. Height is
// ignored, as the 5 in the third case shows. The origin is off zero, so a heading taken from the
// target position alone would fail.
TEST_F(Tasks, TheArrowShowsTheWorldHeading) {
    const glm::vec3 o{1.f, 0.f, 1.f};
    const std::vector<std::pair<glm::vec3, float>> cases{{{0.f, 0.f, 3.f}, 0.f},
                                                         {{3.f, 0.f, 0.f}, 90.f},
                                                         {{0.f, 5.f, -3.f}, 180.f},
                                                         {{-3.f, 0.f, 0.f}, 270.f}};
    for (const auto& [d, deg] : cases) {
        auto h = ObjectiveDirection::Heading(o, o + d);
        ASSERT_TRUE(h);
        EXPECT_NEAR(*h, deg, 1e-3f);
    }
    // A target straight overhead has no horizontal direction, so the result is empty rather than
    // 0, which would mean +Z.
    EXPECT_FALSE(ObjectiveDirection::Heading(o, o + glm::vec3(0.f, 4.f, 0.f)));
}

TEST_F(Tasks, EnemyCounterRaisesItsEventOnLevelFiveAndCompletesElsewhere) {
    // Levels count from zero, so 4 is the fifth level; 3 and 5 check its neighbours on both sides.
    for (int level : {3, 4, 5}) {
        EnemyTaskSysten* steps = nullptr;
        eng->world().Construct([&] { steps = &Make("Enemy").AddComponent<EnemyTaskSysten>(); });
        steps->totalTasks = 2;
        int raised = 0;
        steps->TaskComplete.AddListener([&] { ++raised; });
        Constant::CurrentSelectedLevel = level;
        steps->OnTaskComplete();
        steps->OnTaskComplete();
        steps->OnTaskComplete();  // past the total: ignored
        EXPECT_EQ(steps->completedTask, 2);
        EXPECT_EQ(raised, level == 4 ? 1 : 0) << level;
        // Off the fifth level, completion shows up as a pending call to ShowLevelCompletedPanel,
        // and the event stays silent.
        EXPECT_EQ(steps->IsInvoking(&EnemyTaskSysten::ShowLevelCompletedPanel), level != 4)
            << level;
        eng->world().Destroy(&steps->gameObject());
        Advance(*eng, 0.02f);
    }
}

TEST_F(Tasks, CoinsArrivingDuringACountAreCountedAfterIt) {
    CoinCounter* counter = nullptr;
    eng->world().Construct([&] { counter = &Make("Coins").AddComponent<CoinCounter>(); });
    const int base = GameManager::Data()->Coins;
    counter->UpdateCoins(30);
    // This wait has to be shorter than the count of the first 30 coins, or the 20 would arrive
    // with nothing running and the queue would go untested.
    Advance(*eng, 0.1f);
    EXPECT_TRUE(counter->isUpdating);
    counter->UpdateCoins(20);
    Advance(*eng, 2.f);
    EXPECT_FALSE(counter->isUpdating);
    // The starting balance is read beforehand, so the check is on the gain: 30 + 20 = 50, with
    // neither amount lost nor added twice.
    EXPECT_EQ(GameManager::Data()->Coins, base + 50);
}

}  // namespace
