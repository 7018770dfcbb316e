#pragma once
// Game-wide values that live for the whole process and are never saved.

#include <cstdint>

namespace game {

struct Constant {
    // Zero-based index of the level being played (or about to be played) in the current mode.
    // Carried from the menu scene into the gameplay scene and back.
    static inline int32_t CurrentSelectedLevel = 0;
    // Upper bound of the unlocked-level count on the level-selection screen.
    static constexpr int32_t TotalMission = 5;

    // Back to the values of a fresh process (a new game boot on the same process).
    static void Reset() { CurrentSelectedLevel = 0; }
};

}  // namespace game
