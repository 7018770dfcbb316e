/*
 * Registers the task and progress types with the engine's type registry, then the level tasks with
 * its resources.
 */
#include "tasks/RegisterTasks.h"

#include "tasks/LevelTasks.h"
#include "tasks/ProgressTypes.h"
#include "tasks/TaskTypes.h"

namespace game {

void RegisterTasks(engine::Engine& eng) {
    RegisterTaskTypes(eng.types());
    RegisterProgressTypes(eng.types());
    content::RegisterLevelTasks(eng.resources());
}

}  // namespace game
