#pragma once
// One per gameplay scene: places the level being played, an object template under "Levels/".

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace game {

class LevelManager : public engine::Component {
  public:
    struct LevelData {
        std::string levelName;
        std::string PrefabPath;  // relative to "Levels/"; empty: the level has no template
        std::vector<std::string> LevelDescription;  // instruction text per task index
        SM_RECORD(LevelData, levelName, PrefabPath, LevelDescription)
    };

    SM_COMPONENT(LevelManager, instance, MissionLevels)

    static inline engine::Instance<LevelManager> instance;
    std::vector<LevelData> MissionLevels;  // indexed by zero-based level index

    void Awake() override;
    void Start() override;
    void SpawnLevel();

    static constexpr const char* kLevelsFolder = "Levels/";
};

}  // namespace game
