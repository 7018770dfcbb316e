#pragma once
// The on-screen controls of the first-person player: Action, Place, Drop and Talk buttons at the
// lower right and a crosshair at the centre of the screen. A tap on a button presses the
// virtual button of the same name for one frame, as the keyboard and gamepad do.

#include "platform/engine/Object.h"

#include <vector>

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

// On the controls' canvas: while the window draws its own touch stick and round Action, Place
// and Drop buttons, the game's buttons for those three are see-through and let taps pass (the
// look ray still shows and hides them, so they come back as they are when touch goes away).
// The same while a screen is over the store (the bag, a question): they wait behind it.
class TouchButtonsGiveWay : public engine::Component {
    SM_COMPONENT(TouchButtonsGiveWay, Buttons, hidden)
  public:
    std::vector<engine::Handle<engine::GameObject>> Buttons;
    bool hidden = false;
    void LateUpdate() override;
};

}  // namespace game::content
