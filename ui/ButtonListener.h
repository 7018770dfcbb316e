#pragma once
// Small button components: a button that opens a given menu or popup, and a surface of a
// popup that closes the popup when tapped.

#include "core/GameEnums.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiEvents.h"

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

class CloseOnClick : public engine::Component, public engine::ui::IPointerClickHandler {
    SM_COMPONENT(CloseOnClick)
  public:
    void OnPointerClick(engine::ui::PointerEventData& e) override;
};

}  // namespace game
