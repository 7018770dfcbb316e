#pragma once
// The staff in the store and the computer's Staff and My Store apps.
//
//  - BuildStoreStaff(store): the roster on "Store/Staff" (every store); hired workers appear
//    below it in the store's uniform.
//  - BuildComputerApps(ui): the Staff and My Store keys on the computer with their apps, and
//    the HUD's placing hint. Call once, after the order screens are built.

#include "platform/engine/Object.h"

namespace game {
class UIManager;
}

namespace game::content {

void BuildStoreStaff(engine::GameObject& store);
void BuildComputerApps(UIManager& ui);

}  // namespace game::content
