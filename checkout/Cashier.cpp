/*
 * Drives the checkout counter's register display, payment terminal, printed receipt and cash
 * balance. The register either accumulates prices item by item or mirrors a Sale, and both paths
 * write the same TotalAmount and labels. The terminal gathers keys into a text entry, and OK
 * parses that text and hands the result to OnPosComplete, leaving the judgement to the listener.
 * The receipt is rebuilt from scratch for each list of goods.
 */
#include "checkout/Cashier.h"

#include "platform/engine/Bounded.h"

#include "ui/UIManager.h"

#include "platform/engine/ui/UiRect.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

namespace game {

namespace {

void RegisterText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.get()) t->text = text;
}

}  // namespace

// ---- CashierMachine ----

void CashierMachine::Refresh(money::Cents ItemCostPrice, money::Cents ItemSalePrice) {
    RegisterText(CostPriceText, money::Dollars(ItemCostPrice));
    RegisterText(SalePriceText, money::Dollars(ItemSalePrice));
    RegisterText(SalePriceMachineTopText, money::Dollars(ItemSalePrice));
    // Adds to the running total, so each call counts as one more item: 250 and then 199 leave 449.
    // Calling it again merely to repaint would charge the item twice; Show can be repeated freely
    // because it overwrites the total.
    TotalAmount = engine::bounded::Add(TotalAmount, ItemSalePrice);
    RegisterText(TotalAmountText, money::Dollars(TotalAmount));
    RegisterText(PosPriceText, money::Dollars(TotalAmount));
}

void CashierMachine::Show(const Sale& sale, const SaleLine* last) {
    const money::Cents cost = last ? last->Cost : 0;
    const money::Cents price = last ? last->Price : 0;
    RegisterText(CostPriceText, money::Dollars(cost));
    RegisterText(SalePriceText, money::Dollars(price));
    TotalAmount = sale.Total;
    RegisterText(TotalAmountText, money::Dollars(TotalAmount));
    RegisterText(PosPriceText, money::Dollars(TotalAmount));
    // Once the sale awaits payment, the top display switches from the last item's price to the
    // amount due.
    RegisterText(SalePriceMachineTopText,
                 money::Dollars(sale.State == SaleState::AwaitingPayment ? sale.Total : price));
}

void CashierMachine::ShowTotalAmount() {
    RegisterText(SalePriceMachineTopText, money::Dollars(TotalAmount));
}

void CashierMachine::ClearMachineData() {
    // Must come before Refresh, which adds to the total: with zero prices it then only repaints
    // the labels at zero.
    TotalAmount = 0;
    Refresh(0, 0);
}

// ---- CashierItem ----

void CashierItem::RefreshItem(const ShopItem::Item& shopItem, int Amount) {
    const money::Cents price = money::FromPrice(shopItem.SellingPrice);
    RegisterText(Title, shopItem.Name);
    RegisterText(ProductAmount, std::to_string(Amount));
    RegisterText(Price, money::Tag(price));
    RegisterText(Total, money::Tag(engine::bounded::Mul<money::Cents>(price, Amount)));
}

// ---- POS ----

void POS::Awake() {
    // Its keys are clicked: the store gives the pointer back while the terminal is up.
    if (auto ui = UIManager::instance) ui->FreePointerWhileShown(gameObject());
    if (engine::ui::Button* ok = OKButton.get()) {
        // The listener holds a handle rather than `this`, so a click after the terminal is gone
        // does nothing.
        engine::Handle<POS> self(this);
        ok->onClick.AddListener([self] {
            if (POS* p = self.get()) p->OK();
        });
    }
}

void POS::OnEnable() {
    textstring.clear();
    ShowEntry();
}

void POS::Update() {
    // The message box (a wrong amount) is read first: the terminal steps aside, entry kept.
    auto ui = UIManager::instance;
    const bool message = ui && ui->shownMessage();
    if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) {
        // Hidden through the group instead of SetActive, because reactivating the object would run
        // OnEnable and wipe the typed entry.
        group->alpha = message ? 0.f : 1.f;
        group->blocksRaycasts = !message;
    }
    // Kept off the screen (a hired cashier serves): the player's keys are not the terminal's.
    if (message || !UIManager::OnShow(gameObject())) return;
    const engine::Input& in = engine().input();
    for (char c : std::string_view("0123456789.")) {
        // The main row and the keypad feed the same character; both pressed in one frame type it
        // once.
        const std::string key(1, c);
        if (in.GetKeyDown(key) || in.GetKeyDown("Keypad " + key)) Type(key);
    }
    if (in.GetKeyDown("Backspace")) remove();
    if (in.GetKeyDown("Return") || in.GetKeyDown("Keypad Enter")) OK();
}

void POS::Type(const std::string& alpha) {
    // An addition that would pass MaxLength is refused whole, not cut to fit.
    if (static_cast<int>(textstring.size() + alpha.size()) > MaxLength) return;
    textstring += alpha;
    ShowEntry();
}

void POS::remove() {
    if (!textstring.empty()) textstring.pop_back();
    ShowEntry();
}

void POS::OK() {
    // Text that does not parse gives an empty result, which is still sent on, so listeners must
    // handle it. The entry is not cleared here and stays for correction until the terminal is
    // shown afresh.
    const TypedAmount typed = money::ParseTyped(textstring);
    engine().log().Info("ok button pressed with amount {}",
                        typed ? money::Plain(typed->cents) : "\"" + textstring + "\"");
    OnPosComplete.Invoke(typed);
}

void POS::ShowPos() {
    gameObject().SetActive(true);
    // Cleared here as well as in OnEnable, so a terminal that is already active also starts empty.
    textstring.clear();
    ShowEntry();
}

void POS::DisablePos() {
    gameObject().SetActive(false);
}

void POS::ShowEntry() {
    RegisterText(DigetAreaText, textstring);
}

// ---- Cashier ----

void Cashier::Awake() {
    instance = engine::Handle<Cashier>(this);
}

void Cashier::Slip(const std::vector<ShopItem::Item>& allShopItems) {
    engine::GameObject* parent = ItemDeaitlParent.get();
    if (!parent) return;
    // Iterates over a copy of the child list, so destroying lines cannot disturb the loop.
    for (const auto& child : std::vector<std::shared_ptr<engine::GameObject>>(parent->children()))
        world().Destroy(child.get());
    constexpr float kLineStep = 0.045f;
    float y = 0.f;
    for (const auto& rec : allShopItems) {
        engine::GameObject* line = world().Instantiate(ItemDetailPrefab, {}, {1, 0, 0, 0}, parent);
        if (!line) continue;
        line->transform().setLocalPosition({0.f, y, 0.f});
        line->transform().setLocalRotation({1.f, 0.f, 0.f, 0.f});
        // Stepped only after a line was created, so a failed one leaves no gap: lines sit at 0,
        // -0.045, -0.09.
        y -= kLineStep;
        // Each record prints as a quantity of one, so a good listed twice takes two lines.
        if (auto* item = line->GetComponent<CashierItem>()) item->RefreshItem(rec, 1);
    }
}

int Cashier::ReceiptLineCount() const {
    const engine::GameObject* parent = ItemDeaitlParent.get();
    if (!parent) return 0;
    int n = 0;
    // Lines that Slip has just destroyed can still hang under the parent, so they are left out of
    // the count.
    for (const auto& child : parent->children())
        if (!child->pendingDestroy()) ++n;
    return n;
}

void Cashier::PlayPrintSlipAnimation() {
    if (engine::GameObject* anim = CashierCounterAnimation.get()) anim->SetActive(true);
}

void Cashier::SwitchOffCashierUI() {
    // Goes through the button's own click event, so closing from code runs the same listeners as a
    // tap.
    if (engine::ui::Button* close = CloseButton.get()) close->onClick.Invoke();
}

void Cashier::Payment_Credit(int32_t amount, PayWith type, const Action& TransactionComplete) {
    (void)type, (void)TransactionComplete;
    CashierCash += amount;
}

void Cashier::Payment_Debit(int32_t amount, const Action& TransactionComplete) {
    // Too little cash changes nothing and skips the callback, which is the caller's only sign of
    // success. A debit equal to the balance passes and leaves zero.
    if (CashierCash < amount) return;
    CashierCash -= amount;
    if (TransactionComplete) TransactionComplete();
}

}  // namespace game
