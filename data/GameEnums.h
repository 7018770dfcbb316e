#pragma once
// The game's shared enumerations: modes (also the build index of each mode's scene), the menus
// and the popups that the menu manager shows one at a time.

#include "platform/engine/Reflect.h"

#include <cstdint>
#include <string>

namespace game {

enum class Modes : int32_t { MainMenu = 0, Story = 1, Sniper = 2, Tank = 3 };
SM_ENUM(Modes, MainMenu, Story, Sniper, Tank)

enum class Menus : int32_t {
    None = 0,
    MainMenu = 1,
    LevelSelection = 2,
    MissionSelection = 3,
    PlayerSelection = 4,
    ModeSelection = 5,
    MainStore = 6,
    DaiyRewards = 7
};
SM_ENUM(Menus, None, MainMenu, LevelSelection, MissionSelection, PlayerSelection, ModeSelection,
        MainStore, DaiyRewards)

enum class Popups : int32_t {
    None = 0,
    Pause = 1,
    Settings = 2,
    LevelComplete = 3,
    LevelFail = 4,
    Rewards = 5,
    Inapp = 6,
    HUD = 7,
    Instruction = 8,
    Store = 9,
    Inventory = 10,
    Bag = 11,
    MissionComplete = 12,
    LevelRequirment = 13,
    RoundComplete = 14,
    RoundFail = 15,
    OrderScreen = 16,
    Computer = 17
};
SM_ENUM(Popups, None, Pause, Settings, LevelComplete, LevelFail, Rewards, Inapp, HUD, Instruction,
        Store, Inventory, Bag, MissionComplete, LevelRequirment, RoundComplete, RoundFail,
        OrderScreen, Computer)

// The member name of a mode ("Story"); a value outside the enumeration as its decimal number.
// Used in settings keys, analytics ids and event names.
std::string ModeName(Modes m);
inline std::string ModeName(int m) {
    return ModeName(static_cast<Modes>(m));
}

}  // namespace game
