#pragma once
// The checkout counter of the store scenes, where the store's "CheckoutArea" is: the counter
// with its scan points and scanner, the register with five displays (world-space labels
// facing the cashier's spot), the receipt printer with its lines, the card terminal on the
// counter and its keypad on screen (POS), the cashier's spot behind the counter, and the
// ItemScanner / Cashier managers.
//
//  - AddCheckoutTemplates(eng): the receipt line template "Checkout/ReceiptLine".
//  - BuildCheckout(storeRoot): inside the scene's construction; returns where the customers'
//    queue forms (for BuildCustomers).

#include "customers/CustomerContent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

#include <array>

namespace game::content {

inline constexpr const char* kReceiptLineTemplate = "Checkout/ReceiptLine";
inline constexpr int kScanPoints = 5;

// On the terminal's canvas: while the level's end popup (complete or failed) is up, the
// keypad steps aside (hidden, not tappable), so it never covers that popup's buttons.
class TerminalGivesWay : public engine::Component {
    SM_COMPONENT(TerminalGivesWay, hidden)
  public:
    bool hidden = false;
    void LateUpdate() override;

  private:
    std::array<engine::Handle<engine::GameObject>, 2> endPopups_;
};

// On the card terminal's keypad: while it is up it stands on the side of the screen away from
// the register's total, so the total stays in sight wherever the player stands.
class KeypadKeepsClear : public engine::Component {
    SM_COMPONENT(KeypadKeepsClear, Total, onLeft)
  public:
    engine::Handle<engine::GameObject> Total;  // the register's total label
    bool onLeft = true;
    void LateUpdate() override;
};

void AddCheckoutTemplates(engine::Engine& eng);
QueueLine BuildCheckout(engine::GameObject& storeRoot);

}  // namespace game::content
