#pragma once
// The shared message box: a text, up to three buttons and the three actions they run.
// Callers go through UIManager::DisplayMessageBox.

#include "core/Callback.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <cstdint>
#include <string>

namespace game {

// Decides only what Yes does: Quit quits, Message runs the Yes action, the rest just close.
enum class MessageBoxType : int32_t {
    Quit = 0,
    Purchase = 1,
    NotEnoughCoins = 2,
    Reward = 3,
    GemsReward = 4,
    CashReward = 5,
    Message = 6
};
SM_ENUM(MessageBoxType, Quit, Purchase, NotEnoughCoins, Reward, GemsReward, CashReward, Message)

class MessageBox : public engine::Component {
    SM_COMPONENT(MessageBox, Type, MessageArea, GirlToggle, Yes, No, Close, YesAction, NoAction,
                 CloseAction)
  public:
    MessageBoxType Type = MessageBoxType::Message;
    engine::Handle<engine::ui::Text> MessageArea;
    engine::AuthoredEvent<> GirlToggle;
    engine::Handle<engine::GameObject> Yes;
    engine::Handle<engine::GameObject> No;
    engine::Handle<engine::GameObject> Close;
    Callback YesAction;
    Callback NoAction;
    Callback CloseAction;

    // Fills the box; the previous three actions are replaced (by none where none is given).
    void MessageDisplayText(MessageBoxType type, const std::string& txt, bool yes, bool no,
                            bool close, Action OkPopup = {}, Action NoPopup = {},
                            Action ClosePopup = {});
    // MessageDisplayText without actions (scripts).
    void ShowText(MessageBoxType type, std::string txt, bool yes, bool no, bool close) {
        MessageDisplayText(type, txt, yes, no, close);
    }
    void ActionButtonYes();
    void ActionButtonOK_Close();
};

}  // namespace game
