#pragma once
// A level's missions as authored: one record per task and the task list asset that holds them
// in order, plus the task manager's working copy.

#include "platform/engine/Reflect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct TasksData {
    std::string taskID;      // the identifier completion reports name
    std::string taskName;    // title of the task's row in the task list
    std::string taskdetail;  // instruction text (row, highlight, instruction popup)
    int32_t xpReward = 0;    // experience paid when the task finishes
    int32_t cashReward = 0;  // above 0: finishing offers the cash reward (50, or 100 with an ad)
    std::string TaskPrefab;  // object template of the task's content
    int32_t CompleteCount = 0;
    int32_t TotalCount = 1;
    SM_RECORD(TasksData, taskID, taskName, taskdetail, xpReward, cashReward, TaskPrefab,
              CompleteCount, TotalCount)

    bool finished() const { return CompleteCount >= TotalCount; }
};

// The task list data asset of one level ("Tasks/<Mode>/Level<N>").
struct taskscriptableobject {
    bool LoadTaskInSequence = true;  // true: one after another; false: picked from the list
    std::vector<TasksData> AllTasks;
    int32_t TotalLevelTask = 0;  // tasks to finish for the level
    SM_RECORD(taskscriptableobject, LoadTaskInSequence, AllTasks, TotalLevelTask)
};

// The task manager's working copy: fresh records for this level start, counts at 0.
struct DummyTask {
    std::vector<TasksData> AllTasks;
    int32_t TotalLevelTask = 0;  // counts down the tasks still to finish
    SM_RECORD(DummyTask, AllTasks, TotalLevelTask)
};

}  // namespace game
