#pragma once
// The settings popup (music and sound switches, the Low / Medium / High quality buttons, the
// privacy link) and the consent card on the main menu, hooked into the UI shell.

#include "platform/engine/Object.h"

namespace game::content {

// Builds the "Settings" popup below `popups` (hidden) and returns its root. Also puts the
// start-up quality step (SavedQuality) on `popups`, which is active from the start.
engine::GameObject& BuildSettingsPopup(engine::GameObject& popups);

// Builds the consent card "ConcentForm" below the main menu's root: it shows with the main
// menu until the player accepts, and removes itself at start once accepted.
engine::GameObject& BuildConsentForm(engine::GameObject& mainMenu);

}  // namespace game::content
