#pragma once
// The on-screen controls of the first-person player: Action, Place, Drop and Talk buttons at the
// lower right and a crosshair at the centre of the screen. A tap on a button presses the
// virtual button of the same name for one frame, as the keyboard and gamepad do.

#include "platform/engine/Object.h"

namespace game::content {

struct PlayerControls {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* actionButton = nullptr;
    engine::GameObject* placeButton = nullptr;
    engine::GameObject* dropButton = nullptr;
    engine::GameObject* talkButton = nullptr;  // shown while someone to talk to is in reach
};

// Builds the controls' canvas as a child of `player`. The buttons start hidden.
PlayerControls BuildPlayerControls(engine::GameObject& player);

}  // namespace game::content
