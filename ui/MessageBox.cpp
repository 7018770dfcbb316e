/*
 * Fills one reusable box with a text, its buttons and their actions, and runs those actions when a
 * button is pressed. The type given with the text is kept, as it decides what Yes does.
 */
#include "ui/MessageBox.h"

#include "platform/engine/App.h"
#include "platform/engine/Engine.h"

namespace game {

void MessageBox::MessageDisplayText(MessageBoxType type, const std::string& txt, bool yes, bool no,
                                    bool close, Action OkPopup, Action NoPopup, Action ClosePopup) {
    Type = type;
    engine::SetActive(Yes, false);
    engine::SetActive(No, false);
    engine::SetActive(Close, false);
    if (auto* label = MessageArea.get()) label->text = txt;
    YesAction.Set(std::move(OkPopup));
    NoAction.Set(std::move(NoPopup));
    CloseAction.Set(std::move(ClosePopup));
    engine::SetActive(Yes, yes);
    engine::SetActive(No, no);
    engine::SetActive(Close, close);
}

void MessageBox::ActionButtonYes() {
    // Hidden before the action runs, so an action that shows this box again is not undone.
    gameObject().SetActive(false);
    if (Type == MessageBoxType::Quit) engine().app().Quit();
    if (Type == MessageBoxType::Message) {
        YesAction.Invoke();
        GirlToggle.Invoke();
    }
}

// Serves both No and Close, so it runs both actions, No first.
void MessageBox::ActionButtonOK_Close() {
    gameObject().SetActive(false);
    GirlToggle.Invoke();
    NoAction.Invoke();
    CloseAction.Invoke();
}

}  // namespace game
