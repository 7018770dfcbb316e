/*
 * Runs a sale from the laying out of goods to the freed counter. PlaceScanItem builds CurrentSale
 * and ties a tap on each counter copy to its glide; the arrival calls ItemScanComplete, which
 * after the last good opens the keypad or hands over cash. CheckAmount and CheckChange compare the
 * money with the sale, and EndSale closes it, settles the held pieces and only then calls the
 * listeners. SyncViews has to follow a change to the sale's lines or state, because TableHasItems
 * decides whether the next customer is admitted.
 */
#include "checkout/ItemScanner.h"

#include "platform/engine/Bounded.h"

#include "audio/AudioManager.h"
#include "core/EventsManager.h"
#include "core/TutorialHooks.h"
#include "data/PriceBook.h"
#include "customers/CustomerMood.h"
#include "customers/NpcBehviour.h"
#include "economy/EconomySystemManager.h"
#include "market/MarketManager.h"
#include "market/StockLedger.h"
#include "player/CheckClickTrigger.h"
#include "ui/UIManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiOutline.h"
#include "platform/scene/Physics.h"

#include <algorithm>

namespace game {

namespace {

// Erasing keeps the order of the remaining handles, so the living customers close up without
// swapping places.
template <class T>
void DropGone(std::vector<engine::Handle<T>>& list) {
    std::erase_if(list, [](const engine::Handle<T>& h) { return !h; });
}

}  // namespace

// ---- ItemScanBehaviour ----

void ItemScanBehaviour::SetMove() {
    // A second tap during the glide is ignored, and so is one after arrival, while the object
    // still waits to be destroyed.
    if (Moving || Moved) return;
    Moving = true;
    // On its way to the scanner it is no longer something to bump into (or tap again).
    for (auto* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
        c->setEnabled(false);
    for (auto* o : gameObject().GetComponentsInChildren<engine::Outline>(true))
        o->outlineOn = false;
    if (AudioManager* audio = AudioManager::instance.get()) audio->Itemclicked();
}

// Each frame covers a share of the distance that is left, so the good slows down as it nears the
// scanner. At MoveSpeed 2 a 0.02 s frame covers 4% of it; the clamp makes a frame of 0.5 s or
// longer land exactly instead of overshooting.
void ItemScanBehaviour::Update() {
    if (!Moving || Moved) return;
    engine::GameObject* target = MoveToPosition.get();
    // Without a target the good stays put with Moving still set, and glides on once a target is
    // there.
    if (!target) return;
    const glm::vec3 p = transform().position();
    const glm::vec3 q = target->transform().position();
    const float t = std::clamp(engine().time().deltaTime * static_cast<float>(MoveSpeed), 0.f, 1.f);
    transform().setPosition(p + (q - p) * t);
    if (glm::length(q - transform().position()) >= 0.01f) return;
    // Set before the callback so that a further Update cannot report the same good twice.
    Moved = true;
    if (ScanComplete) ScanComplete(thisItem);
    world().Destroy(&gameObject());
}

// ---- CalculatorAnimator ----

void CalculatorAnimator::Awake() {
    Instance = engine::Handle<CalculatorAnimator>(this);
}

void CalculatorAnimator::ItemsScanned() {
    // The hint plays three times at most, and a request made while it is showing is dropped, not
    // queued.
    if (totalCount >= 3 || playing_) return;
    StartCoroutine(PlayHint());
}

engine::Routine CalculatorAnimator::PlayHint() {
    playing_ = true;
    if (engine::GameObject* hint = Hint.get()) hint->SetActive(true);
    co_await engine::WaitForSeconds(3.f);
    // The handle is looked up again because the hint object may have gone during the wait.
    if (engine::GameObject* hint = Hint.get()) hint->SetActive(false);
    playing_ = false;
    ++totalCount;
}

// ---- ItemScanner ----

void ItemScanner::Awake() {
    // The same object is published twice: under its own type, and as the CheckoutQueue for code
    // that knows only the base class.
    instance = engine::Handle<ItemScanner>(this);
    current = engine::Handle<CheckoutQueue>(this);
}

void ItemScanner::Start() {
    QueNpc.clear();
    if (Cashier* c = Cashier::instance.get())
        if (CashierMachine* m = c->cashierMachine.get()) m->ClearMachineData();
}

void ItemScanner::OnDestroy() {
    saleDone_ = nullptr;
    retries_.clear();
}

NpcBehviour* ItemScanner::saleCustomer() const {
    return saleCustomer_.get();
}

// Returns false and keeps the old place when the customer is already in line.
bool ItemScanner::Enqueue(NpcBehviour& npc) {
    DropGone(QueNpc);
    if (PlaceOf(npc) > 0) return false;
    QueNpc.emplace_back(&npc);
    return true;
}

// Places count from 1 and skip customers that are gone: with a dead handle, A and B in the list, B
// is at place 2. A result of 0 means not in line.
int ItemScanner::PlaceOf(const NpcBehviour& npc) const {
    int place = 0;
    for (const auto& h : QueNpc) {
        const NpcBehviour* n = h.get();
        if (!n) continue;
        ++place;
        if (n == &npc) return place;
    }
    return 0;
}

void ItemScanner::Forget(const NpcBehviour& npc) {
    // Read before the erase below, which would make the answer always false.
    const bool queued = PlaceOf(npc) > 0;
    std::erase_if(QueNpc,
                  [&](const engine::Handle<NpcBehviour>& h) { return !h || h.get() == &npc; });
    // The leaving customer's retry has to go before EndSale runs, since EndSale calls the waiting
    // retries.
    std::erase_if(retries_, [&](const Retry& r) { return !r.npc || r.npc.get() == &npc; });
    if (CurrentSale.Open() && saleCustomer_.get() == &npc) {
        // Its goods go back with nobody to pay for them; the counter is free again.
        saleDone_ = nullptr;
        // With the completion callback cleared, the leaving customer is not called back. EndSale
        // also moves the queue up itself, hence the return.
        EndSale(false);
        return;
    }
    if (queued) MoveQueueUp();
}

void ItemScanner::PlaceScanItem(NpcPurchase& npcPurchase,
                                const std::vector<std::string>& ItemsToPlaceOnCounter,
                                Action ItemScanCompleted, Action WaitForNow) {
    NpcBehviour* customer = npcPurchase.gameObject().GetComponent<NpcBehviour>();
    if (TableHasItems) {
        // A repeated call from the customer being served must not be stored as a retry, or it
        // would lay out its list again after its own sale.
        if (customer && saleCustomer_.get() == customer) return;  // its own goods lie there
        const bool waiting = std::any_of(retries_.begin(), retries_.end(), [&](const Retry& r) {
            return customer && r.npc.get() == customer;
        });
        if (!waiting)
            retries_.push_back({engine::Handle<NpcBehviour>(customer), std::move(WaitForNow)});
        return;
    }

    CurrentSale = Sale{};
    // The loop walks the catalogue, not the customer's list, so goods come in catalogue order, a
    // name listed twice does not add a second piece, and a name the catalogue lacks is dropped.
    dummyItems.clear();
    if (AllCurrentShopItems)
        for (const auto& rec : AllCurrentShopItems->AllShopItems)
            if (std::find(ItemsToPlaceOnCounter.begin(), ItemsToPlaceOnCounter.end(), rec.Name) !=
                ItemsToPlaceOnCounter.end())
                dummyItems.push_back(rec);
    // Each good uses the scan point with its own index, so the list may not be longer than the
    // points: 7 goods on 5 points leave 2 out.
    if (dummyItems.size() > ScanPointsParent.size()) {
        engine().log().Info("Counter full: {} of {} goods stay on the shelves",
                            dummyItems.size() - ScanPointsParent.size(), dummyItems.size());
        dummyItems.resize(ScanPointsParent.size());
    }

    MarketManager* market = MarketManager::instance.get();
    // The first-run tutorial outlines the first sale's goods (the next customer may come
    // before the tutorial is marked finished).
    const bool tutorial = !TutorialHooks::Finished(engine()) && SalesCompleted == 0;
    engine::Handle<ItemScanner> self(this);
    bool pricedOut = false;
    // A good that is skipped below leaves its scan point empty; later goods keep their own index
    // and do not move up.
    for (size_t i = 0; i < dummyItems.size(); ++i) {
        const ShopItem::Item& rec = dummyItems[i];
        const money::Cents price = PriceOf(rec);
        // A good dearer than the catalogue may stay on the shelf (never one at its price).
        if (const float chance = PriceBook::SkipChance(rec, price);
            chance > 0.f && engine().random().value() < chance) {
            if (auto* mood = npcPurchase.gameObject().GetComponent<CustomerMood>()) {
                mood->PricedOut = true;
                mood->Say(kTooExpensiveText, {0.85f, 0.35f, 0.1f, 1.f});
            }
            engine().log().Info("{} is too expensive at {}: left on the shelf", rec.Name,
                                money::Plain(price));
            pricedOut = true;
            continue;
        }
        // The piece is held before a copy is shown, so the sale has a real shelf piece behind each
        // line. A null result is reported to the customer and adds no line.
        Item* piece = market ? market->ledger().Hold(rec.Name) : nullptr;
        if (!piece) {
            npcPurchase.ItemNotPresent(rec);
            continue;
        }
        SaleLine line;
        line.Good = rec;
        line.Price = price;
        line.Cost = CostOf(rec);
        // Only the sale's copy of the record takes the current price, 1299 cents becoming 12.99;
        // the entry in dummyItems keeps its own.
        line.Good.SellingPrice = static_cast<float>(line.Price) / 100.f;  // the receipt's price
        line.Piece = engine::Handle<Item>(piece);
        CurrentSale.Goods.push_back(std::move(line));
        engine::GameObject* point = ScanPointsParent[i].get();
        if (!point) continue;
        engine::GameObject* copy = world().Instantiate(rec.ItemObject + CounterTemplateSuffix,
                                                       point->transform().position(),
                                                       point->transform().rotation(), point);
        if (!copy) continue;
        copy->setName(rec.Name);
        copy->transform().setLocalPosition(glm::vec3(0.f));
        copy->transform().setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        auto* scan = copy->GetComponent<ItemScanBehaviour>();
        if (!scan) scan = &copy->AddComponent<ItemScanBehaviour>();
        for (auto* o : copy->GetComponentsInChildren<engine::Outline>(true))
            o->outlineOn = tutorial;
        scan->thisItem = CurrentSale.Goods.back().Good;
        scan->MoveToPosition = MoveToPosition;
        // The callbacks capture handles instead of raw pointers, so a tap or an arrival that comes
        // after the object is gone does nothing.
        scan->ScanComplete = [self](const ShopItem::Item& item) {
            if (ItemScanner* s = self.get()) s->ItemScanComplete(item);
        };
        auto* tap = copy->GetComponent<CheckClickTrigger>();
        if (!tap) tap = &copy->AddComponent<CheckClickTrigger>();
        engine::Handle<ItemScanBehaviour> good(scan);
        tap->CallEventOnClick.AddListener([good] {
            if (ItemScanBehaviour* g = good.get()) g->SetMove();
        });
    }

    // Stored before the check for an empty sale, because EndSale needs both to take the customer
    // out of the queue and call it back.
    saleDone_ = std::move(ItemScanCompleted);
    saleCustomer_ = engine::Handle<NpcBehviour>(customer);
    CurrentSale.State = SaleState::Scanning;
    // Cash customers pay cash, except in the first-run tutorial (which teaches the terminal).
    const auto* mood = npcPurchase.gameObject().GetComponent<CustomerMood>();
    CurrentSale.Payment = mood && mood->PaysCash && !tutorial ? PayWith::Cash : PayWith::Card;
    SyncViews();
    if (CurrentSale.Goods.empty()) {
        // One good refused for its price is enough to make price the reason, even if others were
        // missing.
        lostFor_ = pricedOut ? kTooExpensive : kMissingGoods;
        EndSale(false);
        return;
    }
    if (Cashier* c = Cashier::instance.get()) c->Slip(SlipItems);
}

void ItemScanner::SyncViews() {
    // A closed sale shows nothing left to scan, but SlipItems still lists its goods until the next
    // sale replaces them.
    TotalItemsToScan = CurrentSale.Open() ? CurrentSale.Unscanned() : 0;
    TableHasItems = CurrentSale.Open();
    SlipItems = CurrentSale.Records();
}

money::Cents ItemScanner::PriceOf(const ShopItem::Item& good) const {
    return PriceBook::PriceOf(engine(), good);
}

// The record's RetailPrice serves as the store's cost; the customer's price comes from PriceBook
// instead.
money::Cents ItemScanner::CostOf(const ShopItem::Item& good) const {
    return money::FromPrice(good.RetailPrice);
}

std::vector<ItemScanBehaviour*> ItemScanner::GoodsOnCounter() const {
    std::vector<ItemScanBehaviour*> out;
    for (const auto& h : ScanPointsParent)
        if (engine::GameObject* point = h.get())
            for (auto* g : point->GetComponentsInChildren<ItemScanBehaviour>())
                if (!g->Moving && !g->Moved && !g->gameObject().pendingDestroy()) out.push_back(g);
    return out;
}

void ItemScanner::ItemScanComplete(const ShopItem::Item& currentItem) {
    engine().log().Info("Total scan {}", TotalItemsToScan);
    if (!CurrentSale.Open()) return;
    const SaleLine* line = CurrentSale.Scan(currentItem.Name);
    if (!line) return;
    // The state changes before the views and the register are updated, so both see the sale as it
    // now stands.
    if (CurrentSale.Unscanned() == 0) CurrentSale.State = SaleState::AwaitingPayment;
    SyncViews();
    Cashier* cashier = Cashier::instance.get();
    CashierMachine* machine = cashier ? cashier->cashierMachine.get() : nullptr;
    if (machine) machine->Show(CurrentSale, line);
    engine().log().Info("Total scan {}", TotalItemsToScan);
    if (CurrentSale.State != SaleState::AwaitingPayment) return;
    if (CurrentSale.Payment == PayWith::Cash) {
        // The customer pays with one suitable amount at once; the player then only has to count
        // the change.
        HandCash(static_cast<int>(NoteFor(CurrentSale.Total)));
        return;
    }
    if (POS* pos = cashier ? cashier->PosMachine.get() : nullptr) {
        engine::Handle<ItemScanner> self(this);
        // The listener is in place before the keypad appears, so the first OK already reaches
        // CheckAmount.
        pos->OnPosComplete.Set([self](TypedAmount typed) {
            if (ItemScanner* s = self.get()) s->CheckAmount(typed);
        });
        pos->ShowPos();
    }
    // Cash sales have returned above, so the hint goes with card payments only.
    if (CalculatorAnimator* hint = CalculatorAnimator::Instance.get()) hint->ItemsScanned();
}

void ItemScanner::CheckAmount(const TypedAmount& typed) {
    engine().log().Info("ok button pressed recived with amount {}",
                        typed ? money::Plain(typed->cents) : std::string("(not a number)"));
    if (CurrentSale.State != SaleState::AwaitingPayment) return;
    // The comparison is in whole cents, free of float rounding. A wrong entry leaves the sale open
    // and the listener set, so the player can type again.
    if (!typed || !typed->exact || typed->cents != CurrentSale.Total) {
        SayWrongAmount();
        return;
    }
    EndSale(true);
}

// A total of 1250 gives 2000. Above the largest note it rounds up to full hundreds: 12345 gives
// (12345 + 9999) / 10000 = 2, so 20000.
money::Cents ItemScanner::NoteFor(money::Cents total) {
    for (money::Cents note : {500, 1000, 2000, 5000, 10000})
        if (note >= total) return note;
    return (total + 9999) / 10000 * 10000;
}

void ItemScanner::HandCash(int cents) {
    if (CurrentSale.State != SaleState::AwaitingPayment || CurrentSale.Payment != PayWith::Cash)
        return;
    if (cents < CurrentSale.Total) {
        Say(kNotEnoughText, CurrentSale.Total);
        return;
    }
    CurrentSale.Tendered = cents;
    CurrentSale.Change = 0;
    Cashier* cashier = Cashier::instance.get();
    if (!cashier) return;
    cashier->Payment_Credit(money::WholeUnits(cents), PayWith::Cash, {});
    if (CashDrawer* drawer = cashier->Drawer.get()) {
        engine::Handle<ItemScanner> self(this);
        drawer->OnGive.Set([self](money::Cents counted) {
            if (ItemScanner* s = self.get()) s->CheckChange(counted);
        });
        drawer->Open(CurrentSale);
    }
}

void ItemScanner::CheckChange(money::Cents counted) {
    // Tendered is 0 until HandCash accepts money, so change cannot be settled before that.
    if (CurrentSale.State != SaleState::AwaitingPayment || CurrentSale.Payment != PayWith::Cash ||
        CurrentSale.Tendered == 0)
        return;
    // With 2000 handed over for 1250 the change due is 750; another count shows that figure and
    // leaves the sale open.
    const money::Cents due = CurrentSale.Tendered - CurrentSale.Total;
    if (counted != due) {
        Say(kWrongChangeText, due);
        return;
    }
    CurrentSale.Change = counted;
    if (Cashier* cashier = Cashier::instance.get())
        cashier->Payment_Debit(money::WholeUnits(counted), {});
    EndSale(true);
}

void ItemScanner::Say(const char* message, money::Cents amount) const {
    std::string text = message;
    // The message must contain {0}: without it find returns npos and replace throws.
    text.replace(text.find("{0}"), 3, money::Plain(amount));
    engine().log().Info("{}", text);
    TellInMessageBox(text);
}

void ItemScanner::SayWrongAmount() const {
    Say(kWrongAmountText, CurrentSale.Total);
}


void ItemScanner::ItemScannedAllDoneMoveNextInCue() {
    // No amount is compared here: a sale waiting for payment ends as paid, and one still being
    // scanned ends unpaid.
    EndSale(awaitingAmount());
}

void ItemScanner::EndSale(bool paid) {
    // Together with the new state set right below, this makes a nested or repeated call return at
    // once.
    if (!CurrentSale.Open()) return;
    CurrentSale.State = paid ? SaleState::Paid : SaleState::Abandoned;
    // A copy is needed because a callback further down may start the next sale and overwrite
    // CurrentSale.
    const Sale sale = CurrentSale;
    if (MarketManager* market = MarketManager::instance.get()) {
        // Paid pieces leave the store; an unpaid sale's pieces go back on the shelves.
        StockLedger& books = market->ledger();
        for (const SaleLine& l : sale.Goods)
            if (Item* piece = l.Piece.get()) books.Release(*piece, paid);
    }
    // Moved into a local and cleared, so a sale started by a later callback can store its own
    // without losing it.
    Action done = std::move(saleDone_);
    saleDone_ = nullptr;
    NpcBehviour* served = saleCustomer_.get();
    saleCustomer_.reset();

    Cashier* cashier = Cashier::instance.get();
    if (POS* pos = cashier ? cashier->PosMachine.get() : nullptr) {
        pos->OnPosComplete.Clear();
        pos->DisablePos();
    }
    if (CashDrawer* drawer = cashier ? cashier->Drawer.get() : nullptr) drawer->Close();
    if (CashierMachine* m = cashier ? cashier->cashierMachine.get() : nullptr)
        m->ClearMachineData();
    // The counter and its views are reset before anything is called back; otherwise the next
    // customer would find TableHasItems still true and be sent to the retries.
    ClearCounter();
    SyncViews();

    // The sale's own goods are paid before anyone else comes to the counter.
    int amount = 0;
    if (paid) {
        amount = Income(sale);
        ++SalesCompleted;
    }
    if (served) {
        // The served customer is erased first, so the one behind it is already at place 1 when the
        // queue is told to move.
        std::erase_if(
            QueNpc, [&](const engine::Handle<NpcBehviour>& h) { return !h || h.get() == served; });
        MoveQueueUp();
    }
    if (sale.Goods.empty() && lostFor_) {
        EventsManager::OnCustomerLost.Invoke(std::string(lostFor_));
        lostFor_ = nullptr;
    }
    SaleEnded.Invoke(sale);
    OnItemScanComplete.Invoke();
    if (done) done();
    WaitInQue.Invoke();
    // The list is moved out before the calls, because a customer that finds the counter taken
    // again adds itself to retries_ during the loop. The first to lay out goods gets the counter;
    // the rest wait for the next end of sale.
    std::vector<Retry> retries = std::move(retries_);
    retries_.clear();
    for (auto& r : retries)
        if (r.npc && r.fn) r.fn();
    if (!paid) return;
    // The missions count the sale (names as laid out, the amount paid).
    std::vector<std::string> names;
    names.reserve(sale.Goods.size());
    for (const auto& l : sale.Goods) names.push_back(l.Good.Name);
    EventsManager::OnSaleCompleted.Invoke(names, amount);
    Invoke(&ItemScanner::LastTutorial, 3.f);
}

// Inactive copies and goods still gliding are removed too, so nothing from the old sale can arrive
// during the next.
void ItemScanner::ClearCounter() {
    for (const auto& h : ScanPointsParent)
        if (engine::GameObject* point = h.get())
            for (auto* g : point->GetComponentsInChildren<ItemScanBehaviour>(true))
                world().Destroy(&g->gameObject());
}

void ItemScanner::MoveQueueUp() {
    DropGone(QueNpc);
    // The loop runs over a copy, so a change to QueNpc inside TakeQueuePlace cannot invalidate it.
    const auto queue = QueNpc;
    for (const auto& h : queue)
        if (NpcBehviour* n = h.get()) n->TakeQueuePlace();
}

// Wraps the goods in a temporary sale so that both forms share one way of rounding and one wallet
// credit.
int ItemScanner::Income(const std::vector<ShopItem::Item>& goods) {
    Sale sale;
    for (const auto& g : goods)
        sale.Goods.push_back({g, money::FromPrice(g.SellingPrice), 0, true, {}});
    return Income(sale);
}

int ItemScanner::Income(const Sale& sale) {
    const int paid = sale.Income();
    // Without a wallet nothing is credited, yet the amount is still returned and reported to the
    // missions.
    if (EconomySystemManager* wallet = EconomySystemManager::instance.get()) wallet->Credit(paid);
    return paid;
}

void ItemScanner::LastTutorial() {
    // The first sale ends the first-run tutorial for good.
    if (!TutorialHooks::Finished(engine())) TutorialHooks::TutroialFinish.Invoke();
}

// Takes the same path as the player's key presses. Old digits are cleared first, so the text is
// not appended to a half-typed amount.
void ItemScanner::TypeAmount(const std::string& text) {
    Cashier* cashier = Cashier::instance.get();
    POS* pos = cashier ? cashier->PosMachine.get() : nullptr;
    if (!pos) return;
    pos->textstring.clear();
    pos->Type(text);
    pos->OK();
}

}  // namespace game
