#pragma once
// Small button components: a button that opens a given menu or popup, and a surface of a
// popup that closes the popup when tapped.

#include "core/GameEnums.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiEvents.h"

namespace engine::ui {
class Button;
}

namespace game {

class ButtonListener : public engine::Component {
    SM_COMPONENT(ButtonListener, MenuType, PopupType)
  public:
    Menus MenuType = Menus::None;
    Popups PopupType = Popups::None;

    void MenuClick();
    void PopupClick();
    void OnSkipClick();
};

// Wires a button to open a menu or a popup through a ButtonListener on it.
void OpensMenu(engine::ui::Button& b, Menus menu);
void OpensPopup(engine::ui::Button& b, Popups popup);

class CloseOnClick : public engine::Component, public engine::ui::IPointerClickHandler {
    SM_COMPONENT(CloseOnClick)
  public:
    void OnPointerClick(engine::ui::PointerEventData& e) override;
};

}  // namespace game
