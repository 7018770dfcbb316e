#pragma once
// One per gameplay scene: places the level being played, an object template under "Levels/".

#include "core/GameEnums.h"

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace game {

// Levels per mode's batch, as authored in the first-run record and the level tables.
inline constexpr int kLevelsPerMode = 5;
// The modes that have a gameplay scene, in build-index order.
inline const std::vector<Modes>& PlayableModes() {
    static const std::vector<Modes> modes{Modes::Story, Modes::Sniper, Modes::Tank};
    return modes;
}

// The one of three values that belongs to a playable mode (the story's for any other mode).
template <class T>
const T& ByMode(Modes mode, const T& story, const T& sniper, const T& tank) {
    switch (mode) {
        case Modes::Sniper:
            return sniper;
        case Modes::Tank:
            return tank;
        default:
            return story;
    }
}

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
