#include "ui/MessageBox.h"

#include "platform/engine/App.h"
#include "platform/engine/Engine.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::GameObject>& button, bool on) {
    if (auto* b = button.get()) b->SetActive(on);
}

}  // namespace

void MessageBox::MessageDisplayText(MessageBoxType type, const std::string& txt, bool yes, bool no,
                                    bool close, Action OkPopup, Action NoPopup, Action ClosePopup) {
    Type = type;
    Show(Yes, false);
    Show(No, false);
    Show(Close, false);
    if (auto* label = MessageArea.get()) label->text = txt;
    YesAction.Set(std::move(OkPopup));
    NoAction.Set(std::move(NoPopup));
    CloseAction.Set(std::move(ClosePopup));
    Show(Yes, yes);
    Show(No, no);
    Show(Close, close);
}

void MessageBox::ActionButtonYes() {
    gameObject().SetActive(false);
    if (Type == MessageBoxType::Quit) engine().app().Quit();
    if (Type == MessageBoxType::Message) {
        YesAction.Invoke();
        GirlToggle.Invoke();
    }
}

void MessageBox::ActionButtonOK_Close() {
    gameObject().SetActive(false);
    GirlToggle.Invoke();
    NoAction.Invoke();
    CloseAction.Invoke();
}

}  // namespace game
