#include "ui/ButtonListener.h"

#include "core/RunWideCalls.h"
#include "ui/UIManager.h"

namespace game {

void ButtonListener::MenuClick() {
    if (auto ui = UIManager::instance) ui->LoadMenu(MenuType);
    runwide::TapSound();
}

void ButtonListener::PopupClick() {
    if (auto ui = UIManager::instance) ui->LoadPopup(PopupType);
    runwide::TapSound();
}

void ButtonListener::OnSkipClick() {
    runwide::ShowImageInterstitial();
}

void CloseOnClick::OnPointerClick(engine::ui::PointerEventData&) {
    if (auto ui = UIManager::instance) ui->ClosePopup();
}

}  // namespace game
