#pragma once
// The level-selection screen: the current mode's level buttons, of which a stored number are
// unlocked ("Level/<Mode>", or up to the one after the furthest completed level when that is
// further), the ad badge on the next locked one, and the start of a level.

#include "platform/engine/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LevelSelection : public engine::Component {
    SM_COMPONENT(LevelSelection, AllLevels, unlockedLevels)
  public:
    // The level buttons in level order; each has a Button and the children "Lock" and "Ad".
    std::vector<engine::Handle<engine::GameObject>> AllLevels;
    int32_t unlockedLevels = 0;

    void OnEnable() override;

    void OnLevelButtonClick(int32_t levelNumber);  // 1-based
    void OnLockButtonClick();
    void LevelUnlockReward();
    void HighlightLastLevel();
    void ResetAllLevels();

    // "Level/<Mode>" for the current mode.
    static std::string LevelKey();
    // The unlocked count stored under the current mode's key: 1 when absent or not a number
    // (with one log line), at most Constant::TotalMission.
    int32_t StoredCount();
    // Levels of the current mode completed so far (the saved record's progress).
    int32_t CompletedCount();
};

// On a screen that lists the story's levels (the Missions menu): the story becomes the chosen
// mode when the screen shows, before its LevelSelection (added after it) marks the levels.
class StoryMissions : public engine::Component {
    SM_COMPONENT(StoryMissions)
  public:
    void OnEnable() override;
};

}  // namespace game
