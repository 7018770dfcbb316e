/*
 * Turns button presses into calls on the shared managers, each skipped when its manager is absent.
 * OpensMenu and OpensPopup put a ButtonListener on the button's own object, store the target in it
 * and hook its click method to onClick; the press later reads that stored target.
 */
#include "ui/ButtonListener.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "ui/UIManager.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/Ui.h"

namespace game {

void ButtonListener::MenuClick() {
    if (auto ui = UIManager::instance) ui->LoadMenu(MenuType);
    if (auto a = AudioManager::instance) a->TapSound();
}

void ButtonListener::PopupClick() {
    if (auto ui = UIManager::instance) ui->LoadPopup(PopupType);
    if (auto a = AudioManager::instance) a->TapSound();
}

void ButtonListener::OnSkipClick() {
    if (auto a = AdsManager::instance) a->ShowImageInterstitial();
}

namespace {

// A listener on the button's object, set up by `setup`, whose `click` the button runs.
template <class Setup>
void Listen(engine::ui::Button& b, void (ButtonListener::*click)(), Setup setup) {
    auto& go = b.gameObject();
    ButtonListener* l = nullptr;
    // The callback fills in l, so it has to have run before the listener is added below. The
    // target is set inside the same construction step as the component.
    go.world().Construct([&] {
        l = &go.AddComponent<ButtonListener>();
        setup(*l);
    });
    b.onClick.AddPersistentListener(l, click);
}

}  // namespace

void OpensMenu(engine::ui::Button& b, Menus menu) {
    Listen(b, &ButtonListener::MenuClick, [menu](ButtonListener& l) { l.MenuType = menu; });
}

void OpensPopup(engine::ui::Button& b, Popups popup) {
    Listen(b, &ButtonListener::PopupClick, [popup](ButtonListener& l) { l.PopupType = popup; });
}

void CloseOnClick::OnPointerClick(engine::ui::PointerEventData&) {
    if (auto ui = UIManager::instance) ui->ClosePopup();
}

}  // namespace game
