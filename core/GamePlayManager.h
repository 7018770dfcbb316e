#pragma once
// One per gameplay scene: reports the start of a level and turns level completion and failure
// into saved progress, mode unlocks, popups and analytics events.

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <string>

namespace game {

class GamePlayManager : public engine::Component {
    SM_COMPONENT(GamePlayManager, instance, BatchUnlocked)
  public:
    static inline engine::Instance<GamePlayManager> instance;
    // Raised when the last level of a mode's batch is completed.
    engine::AuthoredEvent<> BatchUnlocked;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnLevelComplete();
    void OnLevelFail();
    void OnRoundFail();
    void NewModeUnlockCheck();
    engine::Routine levelCompleteDelay();

    // The analytics level id "-{mode}-{level}" for the current mode.
    static std::string LevelId(int level);
};

}  // namespace game
