#pragma once
// The player's profile on the main menu: a "Profile" button, the profile popup (mission and
// training progress, the three badges, the rank line) and the rank ladder panel inside it.

#include "platform/engine/Object.h"

namespace game::content {

// Builds the profile button and popup below the main menu's root and puts the RankManager on
// it. Returns the profile popup's root (hidden).
engine::GameObject& BuildProfileScreens(engine::GameObject& mainMenu);

}  // namespace game::content
