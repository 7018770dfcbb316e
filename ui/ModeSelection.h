#pragma once
// The mode-selection screen. Records a mode as unlocked when a completed level grants it.

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"

#include <cstdint>
#include <vector>

namespace game {

class ModeSelection : public engine::Component {
    SM_COMPONENT(ModeSelection, UnlockSelectionID, UnlockModeButtons)
  public:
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
