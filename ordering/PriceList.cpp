/*
 * Changes selling prices through the price book and keeps the labels in step with it. Raise and
 * Lower go through Step, which limits the new price, while SetPrice hands over an exact value that
 * may be refused. Tell then rewrites the labels before it runs the Changed callback. The shelf
 * editor reuses all this with a list of one row.
 */
#include "ordering/PriceList.h"

#include "data/PriceBook.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace game {

// A tenth of the catalogue price, rounded to the nearest 5 cents and never below 5. For 249 cents
// the tenth is 24, and (24 + 2) / 5 * 5 gives 25; for 20 cents the rounding gives 0, so the
// minimum of 5 applies.
money::Cents PriceList::StepOf(const ShopItem::Item& good) {
    const money::Cents tenth = PriceBook::CatalogueOf(good) / 10;
    return std::max<money::Cents>(5, (tenth + 2) / 5 * 5);
}

const ShopItem::Item* PriceList::Good(const std::string& name) const {
    return Catalogue ? Catalogue->Find(name) : nullptr;
}

void PriceList::OnEnable() {
    Refresh();
}

void PriceList::Step(const std::string& name, int direction) {
    const ShopItem::Item* good = Good(name);
    if (!good) return;
    // Clamping can leave the usual grid of steps: with a step of 5, lowering 3 cents stops at 1,
    // and raising again gives 6, not 3.
    const money::Cents now = PriceBook::PriceOf(engine(), *good);
    const money::Cents next =
        std::clamp<money::Cents>(now + direction * StepOf(*good), 1, PriceBook::Highest(*good));
    PriceBook::Set(engine(), *good, next);
    engine().log().Info("{} now sells at {}", name, money::Plain(next));
    Tell();
}

void PriceList::Tell() {
    Refresh();
    if (Changed) Changed();
}

void PriceList::Raise(const std::string& name) {
    Step(name, +1);
}

void PriceList::Lower(const std::string& name) {
    Step(name, -1);
}

void PriceList::Reset(const std::string& name) {
    PriceBook::Clear(engine(), name);
    Tell();
}

bool PriceList::SetPrice(const std::string& name, int cents) {
    const ShopItem::Item* good = Good(name);
    // An out-of-range price is refused here, not clamped as in Step.
    const bool ok = good && PriceBook::Set(engine(), *good, cents);
    if (!ok) engine().log().Info("A price of {} cents for {} is out of range", cents, name);
    Tell();
    return ok;
}

// Rows and PriceTexts are paired by index, and the shorter list sets the end. A row whose good is
// not in the catalogue keeps its old text.
void PriceList::Refresh() {
    for (size_t i = 0; i < PriceTexts.size() && i < Rows.size(); ++i)
        if (engine::ui::Text* t = PriceTexts[i].get()) {
            const ShopItem::Item* found = Good(Rows[i]);
            if (!found) continue;
            const ShopItem::Item& good = *found;
            const money::Cents price = PriceBook::PriceOf(engine(), good);
            t->text = money::Tag(price) +
                      (price == PriceBook::CatalogueOf(good)
                           ? ""
                           : " (list $" + money::Plain(PriceBook::CatalogueOf(good)) + ")");
        }
}

// ---- PriceTagEditor ----

void PriceTagEditor::Awake() {
    instance = engine::Handle<PriceTagEditor>(this);
}

void PriceTagEditor::OnDestroy() {
    // Another editor may have taken over the instance in its own Awake, so only the current holder
    // clears it.
    if (instance.get() == this) instance.reset();
}

bool PriceTagEditor::Edit(const std::string& name, std::function<void()> changed) {
    const ShopItem::Item* good = Good(name);
    // Only over the store (the HUD shown), never behind another screen.
    if (!good || !gameObject().activeInHierarchy()) return false;
    Rows = {name};
    Changed = std::move(changed);
    if (engine::ui::Text* t = NameText.get()) t->text = name;
    if (engine::ui::Text* t = CostText.get())
        t->text = money::Tag(money::FromPrice(good->RetailPrice));
    if (engine::GameObject* p = Panel.get()) p->SetActive(true);
    Refresh();
    return true;
}

void PriceTagEditor::Close() {
    if (engine::GameObject* p = Panel.get()) p->SetActive(false);
    // Dropping the callback releases what it captured and stops later price changes from reaching
    // the previous caller.
    Changed = nullptr;
}

}  // namespace game
