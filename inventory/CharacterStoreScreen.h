#pragma once
// The character store's screen (menu PlayerSelection): outfit tabs and cards around the 3D
// preview, the male / female choice, the buy, select and ad buttons, the joystick that turns
// the preview, Levels and Next. Built from the shop screen's pieces (economy/ShopScreen.h); the
// UI shell registers it and wires its Back button.

#include "platform/engine/World.h"

namespace game {
class UIManager;
}

namespace game::content {

engine::GameObject& BuildCharacterStoreScreen(engine::GameObject& menus, UIManager& ui);

}  // namespace game::content
