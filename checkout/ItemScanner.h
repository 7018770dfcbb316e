#pragma once
// The checkout counter and its queue. Customers join QueNpc when they take their goods
// (NpcInteraction::PickNow); the one standing at the counter hands over its shopping list
// (PlaceScanItem). The scanner holds each wanted good's shelf piece for the sale (the stock
// ledger's Hold), lays a copy of it on a scan point and fills the receipt. The sale is one
// value, CurrentSale (checkout/Sale.h): the lines with their prices, what is scanned, the
// total, the payment, the state. The register shows it; TotalItemsToScan, TableHasItems,
// dummyItems and SlipItems are views of it. The player taps each good
// (ItemScanBehaviour::SetMove); it glides to the scanner and the sale counts it. After the
// last one the terminal waits for the amount; the exact total ends the sale:
//
//   1. the sale's own goods are paid into the wallet (each selling price in whole units), the
//      held pieces leave the store,
//   2. the served customer leaves the queue, the customers behind it move up one place,
//   3. OnItemScanComplete fires, then the served customer's completion callback (it leaves),
//   4. WaitInQue fires, then the retries of customers that found the counter busy,
//   5. EventsManager::OnSaleCompleted (the goods' names, the amount paid) for the missions,
//      and 3 s later the first-run tutorial is finished (TutorialHooks::TutroialFinish).
//
// A sale ends once: the terminal's callback is cleared as it ends, and a second OK (same
// frame, or while the terminal shows its approval) finds no open sale. A sale that ends
// unpaid (the customer left the store) puts its held pieces back on the shelves.

#include "checkout/Cashier.h"
#include "checkout/Sale.h"
#include "data/Money.h"
#include "core/Callback.h"
#include "customers/CheckoutQueue.h"
#include "customers/NpcBehviour.h"
#include "data/ShopItem.h"

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A marker on the counter: a scan point or the scanner itself.
class ItemScannerPoint : public engine::Component {
    SM_COMPONENT(ItemScannerPoint, ScanNow)
  public:
    bool ScanNow = false;
};

// One good lying on the counter. Tapping it (SetMove) glides it to the scanner; when it
// arrives it reports itself (ScanComplete) and is removed.
class ItemScanBehaviour : public engine::Component {
    SM_COMPONENT(ItemScanBehaviour, MoveToPosition, Moved, Moving, MoveSpeed, thisItem)
  public:
    engine::Handle<engine::GameObject> MoveToPosition;
    std::function<void(const ShopItem::Item&)> ScanComplete;
    bool Moved = false;
    bool Moving = false;
    int32_t MoveSpeed = 2;
    ShopItem::Item thisItem;

    void SetMove();
    void Update() override;
};

// The hint on the terminal for the first sales.
class CalculatorAnimator : public engine::Component {
    SM_COMPONENT(CalculatorAnimator, Instance, totalCount, Hint)
  public:
    static inline engine::Instance<CalculatorAnimator> Instance;
    int32_t totalCount = 0;
    engine::Handle<engine::GameObject> Hint;  // the object the hint animates (shown while on)

    void Awake() override;
    void ItemsScanned();
    bool Playing() const { return playing_; }

  private:
    engine::Routine PlayHint();
    bool playing_ = false;
};

class ItemScanner : public CheckoutQueue {
    SM_COMPONENT(ItemScanner, instance, AllCurrentShopItems, ScanPointsParent, MoveToPosition,
                 TotalItemsToScan, QueNpc, OnItemScanComplete, WaitInQue, TableHasItems, dummyItems,
                 SlipItems, SalesCompleted, CounterTemplateSuffix, CurrentSale)
  public:
    static inline engine::Instance<ItemScanner> instance;
    std::shared_ptr<ShopItemScriptable> AllCurrentShopItems;
    std::vector<engine::Handle<engine::GameObject>> ScanPointsParent;  // spots on the counter
    engine::Handle<engine::GameObject> MoveToPosition;                 // the scanner
    int32_t TotalItemsToScan = 0;
    std::vector<engine::Handle<NpcBehviour>> QueNpc;  // the queue, head first
    engine::AuthoredEvent<> OnItemScanComplete;
    engine::AuthoredEvent<> WaitInQue;
    bool TableHasItems = false;
    std::vector<ShopItem::Item> dummyItems;          // what the customer at the counter asked for
    std::vector<ShopItem::Item> SlipItems;           // what was laid out, in laying order
    int32_t SalesCompleted = 0;                      // sales ended by a correct amount
    std::string CounterTemplateSuffix = "/Counter";  // ItemObject + this: the counter copy
    Sale CurrentSale;                                // the sale under way (or the last one)
    // Every sale as it ends, paid or not (the day's books listen).
    engine::StaticEvent<const Sale&> SaleEnded;

    static constexpr const char* kWrongAmountText = "Amount not Corret , type $ {0}";
    static constexpr const char* kMissingGoods = NpcBehviour::kMissingGoods;
    static constexpr const char* kTooExpensive = "too_expensive";
    static constexpr const char* kTooExpensiveText = "Too expensive!";
    static constexpr const char* kWrongChangeText = "Wrong change: the customer gets $ {0}";
    static constexpr const char* kNotEnoughText = "Not enough money: the total is $ {0}";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A customer at the counter hands over its list. A busy counter keeps WaitForNow as the
    // customer's retry (once per customer). Goods beyond the scan points wait on the
    // customer's list for its next turn at the counter.
    void PlaceScanItem(NpcPurchase& npcPurchase,
                       const std::vector<std::string>& ItemsToPlaceOnCounter,
                       Action ItemScanCompleted, Action WaitForNow) override;
    int GetQuePosition() const override { return static_cast<int>(QueNpc.size()); }
    bool Enqueue(NpcBehviour& npc) override;
    int PlaceOf(const NpcBehviour& npc) const override;
    void Forget(const NpcBehviour& npc) override;

    void ItemScanComplete(const ShopItem::Item& currentItem);
    // The terminal's OK: the amount check.
    void CheckAmount(const TypedAmount& typed);
    // A cash customer hands over money (cents; less than the total is refused), and the
    // drawer opens for the change.
    void HandCash(int cents);
    // The drawer's Give: exactly the change ends the sale.
    void CheckChange(money::Cents counted);
    // The smallest note (or a number of 100s) that pays a total.
    static money::Cents NoteFor(money::Cents total);
    // Ends the open sale (after the correct amount, or at once when nothing could be laid out).
    void ItemScannedAllDoneMoveNextInCue();
    // Pays the given goods into the wallet: each selling price in whole units. Returns the
    // amount paid.
    int Income(const std::vector<ShopItem::Item>& goods);
    // Pays a sale into the wallet: each line's price in whole units. Returns the amount paid.
    int Income(const Sale& sale);
    // What a good sells for and what the store paid for it, in cents.
    money::Cents PriceOf(const ShopItem::Item& good) const;
    money::Cents CostOf(const ShopItem::Item& good) const;
    void LastTutorial();

    NpcBehviour* saleCustomer() const override;
    // Goods lying on the counter, not yet glided.
    std::vector<ItemScanBehaviour*> GoodsOnCounter() const;
    bool awaitingAmount() const { return CurrentSale.State == SaleState::AwaitingPayment; }

    // Script forms.
    int QueueLength() { return GetQuePosition(); }
    bool AwaitingAmount() { return awaitingAmount(); }
    int CountersGoods() { return static_cast<int>(GoodsOnCounter().size()); }
    void TypeAmount(const std::string& text);

  private:
    void EndSale(bool paid);
    void MoveQueueUp();
    void SayWrongAmount() const;
    void Say(const char* text, money::Cents amount) const;
    void ClearCounter();
    // Writes the sale's views: TotalItemsToScan, TableHasItems, SlipItems.
    void SyncViews();

    Action saleDone_;  // the served customer's completion callback
    engine::Handle<NpcBehviour> saleCustomer_;
    struct Retry {
        engine::Handle<NpcBehviour> npc;
        Action fn;
    };
    std::vector<Retry> retries_;
    const char* lostFor_ = nullptr;  // why a sale with nothing laid out loses its customer
};

}  // namespace game
