#pragma once
// The levels' missions: the task list assets "Tasks/<Mode>/Level<N>" (assets/Tasks/), the
// task content templates that wire each task's steps to the store's events, and the per-scene
// task manager or step counter.

#include "core/GameEnums.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

#include <string>

namespace game {
class LevelManager;
}

namespace game::content {

// "Tasks/<Mode>/Level<N>" for a zero-based level index.
std::string TaskListPath(Modes mode, int level);
// The task content templates and the task-list row.
void RegisterLevelTasks(engine::Resources& resources);
// The level's task manager (or, in step-counting levels, its TaskSystem), wired to the HUD.
// The level manager's instruction texts become the tasks' own.
void AddLevelTasks(engine::World& world, Modes mode, int level, LevelManager& levels);

}  // namespace game::content
