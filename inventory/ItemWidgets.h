#pragma once
// Small pieces the bag and the slot inventory share: item pictures and slot contents.

#include "platform/engine/Object.h"

#include <string>

namespace game::itemwidgets {

// Shows the picture "ItemsImage/" + name in the widget's child "Image" (an empty picture when
// there is no such resource).
void ShowPicture(engine::GameObject& widget, const std::string& name);
// Centres the widget in its slot; `unitScale` also sets its scale to 1.
void Centre(engine::GameObject& widget, bool unitScale);
// The item widget a slot holds (its first child not on its way out), or null.
engine::GameObject* HeldBy(engine::GameObject& slot);

}  // namespace game::itemwidgets
