#pragma once
// The till's drawer for customers who pay cash. When such a sale waits for its money the
// customer hands over notes (ItemScanner::HandCash: the smallest note that covers the total)
// and the drawer opens: it shows what was given, the total and the change counted so far.
// Tapping a note or a coin adds it to the change, Clear starts again, Give hands the change
// over: the exact change ends the sale, any other amount is refused with a message and nothing
// is paid.

#include "data/Money.h"

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <array>
#include <vector>

namespace game {

struct Sale;

class CashDrawer : public engine::Component {
    SM_COMPONENT(CashDrawer, GivenText, TotalText, ChangeText, Counted)
  public:
    engine::Handle<engine::ui::Text> GivenText;
    engine::Handle<engine::ui::Text> TotalText;
    engine::Handle<engine::ui::Text> ChangeText;
    money::Cents Counted = 0;           // the change counted out so far
    engine::Slot<money::Cents> OnGive;  // set by the scanner while a cash sale waits

    // The notes and coins in the drawer, in cents.
    static constexpr std::array<money::Cents, 9> kDenominations{1,   5,    10,   25,  100,
                                                                500, 1000, 2000, 5000};

    // The change for `due` in the drawer's notes and coins, largest first (how a cashier counts
    // it out).
    static std::vector<money::Cents> ChangeFor(money::Cents due);

    void Open(const Sale& sale);
    void Close();
    bool IsOpen() const { return gameObject().activeSelf(); }
    // A note or a coin into the change.
    void Add(int cents);
    void Clear();
    void Give();

  private:
    void ShowCounted();
};

}  // namespace game
