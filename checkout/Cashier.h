#pragma once
// The hardware of the checkout counter: the register with its price displays and running sale
// total (CashierMachine), the receipt with one line per good (Cashier, CashierItem), and the
// card terminal on which the player types the amount to charge (POS). Cashier is the access
// point (Cashier::instance) and holds the register and the terminal. The scanner
// (ItemScanner) drives all three; the money itself reaches the wallet from the scanner.
//
// Amounts are whole cents (checkout/Money.h); the displays show "$ 2.5", the receipt "$2.5".

#include "checkout/Money.h"
#include "core/Callback.h"
#include "data/ShopItem.h"

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// What the terminal hands its listener when OK is pressed: the typed amount, or nothing when
// the entry is not a number.
using TypedAmount = std::optional<money::Typed>;
using PosCallback = engine::Slot<TypedAmount>;

}  // namespace game

namespace engine {

template <>
struct JsonCodec<game::PosCallback> {
    static Json Write(const game::PosCallback& s) { return Json{{"set", s.isSet()}}; }
    static bool Read(const Json&, game::PosCallback&, const ReadContext&) { return false; }
};

}  // namespace engine

namespace game {

class CashierMachine : public engine::Component {
    SM_COMPONENT(CashierMachine, CostPriceText, SalePriceText, TotalAmountText,
                 SalePriceMachineTopText, PosPriceText, TotalAmount)
  public:
    engine::Handle<engine::ui::Text> CostPriceText;            // cost of the good just scanned
    engine::Handle<engine::ui::Text> SalePriceText;            // its sale price
    engine::Handle<engine::ui::Text> TotalAmountText;          // running sale total
    engine::Handle<engine::ui::Text> SalePriceMachineTopText;  // top display: price, then total
    engine::Handle<engine::ui::Text> PosPriceText;             // the total on the terminal
    money::Cents TotalAmount = 0;                              // running sale total, cents

    // Shows the cost and sale price of the good just scanned and adds the sale price to the
    // total.
    void Refresh(money::Cents ItemCostPrice, money::Cents ItemSalePrice);
    // The top display shows the total.
    void ShowTotalAmount();
    // Total 0 and every display "$ 0".
    void ClearMachineData();

    // Script forms, with catalogue prices.
    void RefreshPrices(float cost, float sale) {
        Refresh(money::FromPrice(cost), money::FromPrice(sale));
    }
};

class CashierItem : public engine::Component {
    SM_COMPONENT(CashierItem, Title, ProductAmount, Price, Total)
  public:
    engine::Handle<engine::ui::Text> Title;
    engine::Handle<engine::ui::Text> ProductAmount;
    engine::Handle<engine::ui::Text> Price;
    engine::Handle<engine::ui::Text> Total;

    void RefreshItem(const ShopItem::Item& shopItem, int Amount);
};

class POS : public engine::Component {
    SM_COMPONENT(POS, DigetAreaText, OKButton, OnPosComplete, textstring, MaxLength)
  public:
    engine::Handle<engine::ui::Text> DigetAreaText;  // the entry display
    engine::Handle<engine::ui::Button> OKButton;
    PosCallback OnPosComplete;  // set by the scanner while a sale waits for its amount
    std::string textstring;     // typed so far
    int MaxLength = 12;         // keys beyond this many characters are ignored

    void Awake() override;
    void OnEnable() override;
    // On a keyboard the digits, the point, Backspace and Enter work the keys too.
    void Update() override;

    // A key: appends its character and shows the entry.
    void Type(const std::string& alpha);
    // The delete key: removes the last character.
    void remove();
    // OK: reads the entry and hands it to OnPosComplete (when set). The terminal stays open.
    void OK();
    // Shows the terminal (clearing its entry) / hides it.
    void ShowPos();
    void DisablePos();
    bool IsShown() const { return gameObject().activeSelf(); }

  private:
    void ShowEntry();
};

class Cashier : public engine::Component {
    SM_COMPONENT(Cashier, instance, cashierMachine, PosMachine, CashierCash, ItemDetailPrefab,
                 ItemDeaitlParent, PrintSlip, CashierCounterAnimation, CloseButton)
  public:
    enum class PayWith { Cash = 0, Card = 1 };

    static inline engine::Instance<Cashier> instance;
    engine::Handle<CashierMachine> cashierMachine;
    engine::Handle<POS> PosMachine;
    int32_t CashierCash = 0;            // money in the till, apart from the wallet; not shown
    std::string ItemDetailPrefab;       // template of one receipt line (carries a CashierItem)
    engine::Handle<engine::GameObject> ItemDeaitlParent;  // the receipt lines' container
    engine::Handle<engine::ui::Button> PrintSlip;
    engine::Handle<engine::GameObject> CashierCounterAnimation;  // shown when printing starts
    engine::Handle<engine::ui::Button> CloseButton;

    void Awake() override;

    // Rebuilds the receipt: one line per record, amount 1.
    void Slip(const std::vector<ShopItem::Item>& allShopItems);
    int ReceiptLineCount() const;
    void PlayPrintSlipAnimation();
    void SwitchOffCashierUI();
    void Payment_Credit(int32_t amount, PayWith type, const Action& TransactionComplete);
    void Payment_Debit(int32_t amount, const Action& TransactionComplete);
};
SM_ENUM(Cashier::PayWith, Cash, Card)

class DeliverySystem : public engine::Component {
    SM_COMPONENT(DeliverySystem, DeliverPosition, DeliveryTime)
  public:
    engine::Handle<engine::GameObject> DeliverPosition;
    float DeliveryTime = 0.f;
    void ItemToDeliver(const ShopItem::MarketItemPack& thisItemPack) { (void)thisItemPack; }
};

}  // namespace game
