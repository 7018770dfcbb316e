#pragma once
// The mode-selection screen. Records a mode as unlocked when a completed level grants it.

#include "core/GameEnums.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"

#include <cstdint>
#include <vector>

namespace game {

class ModeSelection : public engine::Component {
    SM_COMPONENT(ModeSelection, UnlockSelectionID, UnlockModeButtons)
  public:
    // Shows the unlocked modes without their locks, reports the screen and runs the menu
    // manager's fake loading screen.
    void OnEnable() override;

    // The mode to play from now on (kept by the game manager while the app runs).
    void SelectMode(Modes modes);
    // Offers a rewarded ad that unlocks `modeId`.
    void OnLockButtonClick(int32_t modeId);
    // The reward of that ad: records the mode as unlocked and refreshes the screen.
    void UnlockSeletedMode();
    // SelectMode by number, for buttons and scripts.
    void SelectModeOn(int32_t mode) { SelectMode(static_cast<Modes>(mode)); }

    int32_t UnlockSelectionID = 0;  // the mode whose unlock waits for the rewarded ad
    // Lock overlays: entry i covers the mode whose value is i + 1 (Story, Sniper, Tank).
    std::vector<engine::Handle<engine::ui::Button>> UnlockModeButtons;

    // Appends `mode` to the unlocked modes of the saved record and saves it (even when it is
    // already there), plays the mode-selection sound and reports the unlock.
    static void ModeUnlocked(int32_t mode);
    // ModeUnlocked, callable on the screen by scripts.
    void ModeUnlockedOn(int32_t mode) { ModeUnlocked(mode); }
};

}  // namespace game

namespace game {

// The player-selection screen: remembers which character was chosen.
class PlayerSelection : public engine::Component {
    SM_COMPONENT(PlayerSelection)
  public:
    void MaleSelected();
    void FemaleSelected();
};

}  // namespace game
