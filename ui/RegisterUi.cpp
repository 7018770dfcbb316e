/*
 * Adds the event and tween systems where absent, then registers the engine's UI types, followed by
 * the game's own UI and settings types.
 */
#include "ui/RegisterUi.h"

#include "ui/SettingsTypes.h"
#include "ui/UiTypes.h"

#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Ui.h"

namespace game {

void RegisterUi(engine::Engine& eng) {
    if (!engine::ui::EventSystem::Of(eng)) eng.AddService<engine::ui::EventSystem>(eng);
    if (!engine::TweenSystem::Of(eng)) eng.AddService<engine::TweenSystem>(eng);
    engine::ui::RegisterUiTypes(eng.types());
    RegisterUiTypes(eng.types());
    RegisterSettingsTypes(eng.types());
}

}  // namespace game
