#include "core/LevelManager.h"

#include "core/Constant.h"
#include "core/Singleton.h"
#include "platform/engine/Engine.h"

namespace game {

void LevelManager::Awake() {
    ClaimInstance(*this, instance, false);
}

void LevelManager::Start() {
    if (instance.get() != this) return;
    SpawnLevel();
}

void LevelManager::SpawnLevel() {
    // The level being played in this scene's mode, so the content agrees with the level's
    // instructions and rewards (replaying an earlier level places that level).
    int index = Constant::CurrentSelectedLevel;
    if (index < 0 || index >= static_cast<int>(MissionLevels.size())) {
        engine().log().Info("No level data for level {} ({} levels in this scene)", index,
                            MissionLevels.size());
        return;
    }
    const LevelData& level = MissionLevels[static_cast<size_t>(index)];
    engine().log().Info("Loaded level data : {}{}", kLevelsFolder, level.PrefabPath);
    if (level.PrefabPath.empty()) return;
    world().Instantiate(std::string(kLevelsFolder) + level.PrefabPath);
}

}  // namespace game
