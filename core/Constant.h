#pragma once
// Game-wide values that live for the whole run of an engine and are never saved (each engine
// has its own: platform/engine/EngineLocal.h).

#include "platform/engine/EngineLocal.h"

#include <cstdint>

namespace game {

struct Constant {
    // Zero-based index of the level being played (or about to be played) in the current mode.
    // Carried from the menu scene into the gameplay scene and back.
    struct CurrentSelectedLevelTag {};
    static inline engine::PerEngineValue<int32_t, CurrentSelectedLevelTag> CurrentSelectedLevel;
    // Upper bound of the unlocked-level count on the level-selection screen.
    static constexpr int32_t TotalMission = 5;

    // Back to the values of a fresh start (a new game boot on the same engine).
    static void Reset() { CurrentSelectedLevel = 0; }
};

}  // namespace game
