/*
 * Holds the change being counted for one cash sale and repaints its label after each edit; the
 * amount leaves through OnGive, whose listener decides what it is worth.
 */
#include "checkout/CashDrawer.h"

#include "checkout/Sale.h"

namespace game {

namespace {

void DrawerLabel(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.get()) t->text = text;
}

}  // namespace

std::vector<money::Cents> CashDrawer::ChangeFor(money::Cents due) {
    std::vector<money::Cents> out;
    // The table ascends, so it is walked backwards, taking each piece while it fits: 68 gives 25,
    // 25, 10, 5, 1, 1, 1. The 1-cent piece lets any positive amount come out exactly; zero or less
    // gives an empty list.
    for (auto it = kDenominations.rbegin(); it != kDenominations.rend(); ++it)
        for (; due >= *it; due -= *it) out.push_back(*it);
    return out;
}

void CashDrawer::Open(const Sale& sale) {
    Counted = 0;
    DrawerLabel(GivenText, "Given " + money::Dollars(sale.Tendered));
    DrawerLabel(TotalText, "Total " + money::Dollars(sale.Total));
    ShowCounted();
    gameObject().SetActive(true);
}

void CashDrawer::Close() {
    // Open does not set a listener, so OnGive has to be assigned again for the next sale.
    OnGive.Clear();
    gameObject().SetActive(false);
}

void CashDrawer::Add(int cents) {
    if (cents <= 0) return;
    Counted += cents;
    ShowCounted();
}

void CashDrawer::Clear() {
    Counted = 0;
    ShowCounted();
}

void CashDrawer::Give() {
    // Copied and reset before the call, so the listener finds the drawer already at zero and
    // nothing here overwrites what it does.
    const money::Cents counted = Counted;
    Counted = 0;
    ShowCounted();
    OnGive.Invoke(counted);
}

void CashDrawer::ShowCounted() {
    DrawerLabel(ChangeText, "Change " + money::Dollars(Counted));
}

}  // namespace game
