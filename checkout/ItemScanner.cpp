#include "checkout/ItemScanner.h"

#include "platform/engine/Bounded.h"

#include "audio/AudioManager.h"
#include "core/EventsManager.h"
#include "core/TutorialHooks.h"
#include "customers/NpcBehviour.h"
#include "economy/EconomySystemManager.h"
#include "market/MarketManager.h"
#include "player/CheckClickTrigger.h"
#include "ui/UIManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiOutline.h"
#include "platform/scene/Physics.h"

#include <algorithm>

namespace game {

namespace {

template <class T>
void DropGone(std::vector<engine::Handle<T>>& list) {
    std::erase_if(list, [](const engine::Handle<T>& h) { return !h; });
}

}  // namespace

// ---- ItemScanBehaviour ----

void ItemScanBehaviour::SetMove() {
    if (Moving || Moved) return;
    Moving = true;
    // On its way to the scanner it is no longer something to bump into (or tap again).
    for (auto* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
        c->setEnabled(false);
    for (auto* o : gameObject().GetComponentsInChildren<engine::Outline>(true))
        o->outlineOn = false;
    if (AudioManager* audio = AudioManager::instance.get()) audio->Itemclicked();
}

void ItemScanBehaviour::Update() {
    if (!Moving || Moved) return;
    engine::GameObject* target = MoveToPosition.get();
    if (!target) return;
    const glm::vec3 p = transform().position();
    const glm::vec3 q = target->transform().position();
    const float t = std::clamp(engine().time().deltaTime * static_cast<float>(MoveSpeed), 0.f, 1.f);
    transform().setPosition(p + (q - p) * t);
    if (glm::length(q - transform().position()) >= 0.01f) return;
    Moved = true;
    if (ScanComplete) ScanComplete(thisItem);
    world().Destroy(&gameObject());
}

// ---- CalculatorAnimator ----

void CalculatorAnimator::Awake() {
    Instance = engine::Handle<CalculatorAnimator>(this);
}

void CalculatorAnimator::ItemsScanned() {
    if (totalCount >= 3 || playing_) return;
    StartCoroutine(PlayHint());
}

engine::Routine CalculatorAnimator::PlayHint() {
    playing_ = true;
    if (engine::GameObject* hint = Hint.get()) hint->SetActive(true);
    co_await engine::WaitForSeconds(3.f);
    if (engine::GameObject* hint = Hint.get()) hint->SetActive(false);
    playing_ = false;
    ++totalCount;
}

// ---- ItemScanner ----

void ItemScanner::Awake() {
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

bool ItemScanner::Enqueue(NpcBehviour& npc) {
    DropGone(QueNpc);
    if (PlaceOf(npc) > 0) return false;
    QueNpc.emplace_back(&npc);
    return true;
}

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
    const bool queued = PlaceOf(npc) > 0;
    std::erase_if(QueNpc,
                  [&](const engine::Handle<NpcBehviour>& h) { return !h || h.get() == &npc; });
    std::erase_if(retries_, [&](const Retry& r) { return !r.npc || r.npc.get() == &npc; });
    if (saleOpen_ && saleCustomer_.get() == &npc) {
        // Its goods go back with nobody to pay for them; the counter is free again.
        saleDone_ = nullptr;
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
        if (customer && saleCustomer_.get() == customer) return;  // its own goods lie there
        const bool waiting = std::any_of(retries_.begin(), retries_.end(), [&](const Retry& r) {
            return customer && r.npc.get() == customer;
        });
        if (!waiting)
            retries_.push_back({engine::Handle<NpcBehviour>(customer), std::move(WaitForNow)});
        return;
    }

    TotalItemsToScan = 0;
    dummyItems.clear();
    SlipItems.clear();
    if (AllCurrentShopItems)
        for (const auto& rec : AllCurrentShopItems->AllShopItems)
            if (std::find(ItemsToPlaceOnCounter.begin(), ItemsToPlaceOnCounter.end(), rec.Name) !=
                ItemsToPlaceOnCounter.end())
                dummyItems.push_back(rec);
    if (dummyItems.size() > ScanPointsParent.size()) {
        engine().log().Info("Counter full: {} of {} goods stay on the shelves",
                            dummyItems.size() - ScanPointsParent.size(), dummyItems.size());
        dummyItems.resize(ScanPointsParent.size());
    }

    MarketManager* market = MarketManager::instance.get();
    // The first-run tutorial outlines the first sale's goods (the next customer may come
    // before the tutorial is marked finished).
    const bool tutorial =
        !engine().settings().HasKey(TutorialHooks::kFinishKey) && SalesCompleted == 0;
    engine::Handle<ItemScanner> self(this);
    for (size_t i = 0; i < dummyItems.size(); ++i) {
        const ShopItem::Item& rec = dummyItems[i];
        if (!market || !market->RemoveItemFromRack(rec)) {
            npcPurchase.ItemNotPresent(rec);
            continue;
        }
        ++TotalItemsToScan;
        SlipItems.push_back(rec);
        engine::GameObject* point = ScanPointsParent[i].get();
        if (!point) continue;
        engine::GameObject* copy = world().Instantiate(rec.ItemObject + CounterTemplateSuffix,
                                                       point->transform().position(),
                                                       point->transform().rotation(), point);
        if (!copy) continue;
        copy->setName(rec.Name);
        copy->transform().localPosition = glm::vec3(0.f);
        copy->transform().localRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
        auto* scan = copy->GetComponent<ItemScanBehaviour>();
        if (!scan) scan = &copy->AddComponent<ItemScanBehaviour>();
        for (auto* o : copy->GetComponentsInChildren<engine::Outline>(true))
            o->outlineOn = tutorial;
        scan->thisItem = rec;
        scan->MoveToPosition = MoveToPosition;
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

    saleDone_ = std::move(ItemScanCompleted);
    saleCustomer_ = engine::Handle<NpcBehviour>(customer);
    TableHasItems = true;
    saleOpen_ = true;
    awaitingAmount_ = false;
    if (TotalItemsToScan == 0) {
        EndSale(false);
        return;
    }
    if (Cashier* c = Cashier::instance.get()) c->Slip(SlipItems);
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
    if (TotalItemsToScan > 0) --TotalItemsToScan;
    Cashier* cashier = Cashier::instance.get();
    CashierMachine* machine = cashier ? cashier->cashierMachine.get() : nullptr;
    if (machine)
        machine->Refresh(money::FromPrice(currentItem.RetailPrice),
                         money::FromPrice(currentItem.SellingPrice));
    engine().log().Info("Total scan {}", TotalItemsToScan);
    if (TotalItemsToScan > 0 || !saleOpen_) return;
    if (machine) machine->ShowTotalAmount();
    awaitingAmount_ = true;
    if (POS* pos = cashier ? cashier->PosMachine.get() : nullptr) {
        engine::Handle<ItemScanner> self(this);
        pos->OnPosComplete.Set([self](TypedAmount typed) {
            if (ItemScanner* s = self.get()) s->CheckAmount(typed);
        });
        pos->ShowPos();
    }
    if (CalculatorAnimator* hint = CalculatorAnimator::Instance.get()) hint->ItemsScanned();
}

void ItemScanner::CheckAmount(const TypedAmount& typed) {
    engine().log().Info("ok button pressed recived with amount {}",
                        typed ? money::Plain(typed->cents) : std::string("(not a number)"));
    if (!saleOpen_ || !awaitingAmount_) return;
    Cashier* cashier = Cashier::instance.get();
    CashierMachine* machine = cashier ? cashier->cashierMachine.get() : nullptr;
    const money::Cents total = machine ? machine->TotalAmount : 0;
    if (!typed || !typed->exact || typed->cents != total) {
        SayWrongAmount();
        return;
    }
    EndSale(true);
}

void ItemScanner::SayWrongAmount() const {
    Cashier* cashier = Cashier::instance.get();
    CashierMachine* machine = cashier ? cashier->cashierMachine.get() : nullptr;
    std::string text = kWrongAmountText;
    text.replace(text.find("{0}"), 3, money::Plain(machine ? machine->TotalAmount : 0));
    engine().log().Info("{}", text);
    TellInMessageBox(text);
}

void ItemScanner::ItemScannedAllDoneMoveNextInCue() {
    EndSale(awaitingAmount_);
}

void ItemScanner::EndSale(bool paid) {
    if (!saleOpen_) return;
    saleOpen_ = false;
    awaitingAmount_ = false;
    const std::vector<ShopItem::Item> goods = SlipItems;
    Action done = std::move(saleDone_);
    saleDone_ = nullptr;
    NpcBehviour* served = saleCustomer_.get();
    saleCustomer_.reset();

    Cashier* cashier = Cashier::instance.get();
    if (POS* pos = cashier ? cashier->PosMachine.get() : nullptr) {
        pos->OnPosComplete.Clear();
        pos->DisablePos();
    }
    if (CashierMachine* m = cashier ? cashier->cashierMachine.get() : nullptr)
        m->ClearMachineData();
    ClearCounter();
    TotalItemsToScan = 0;
    TableHasItems = false;

    // The sale's own goods are paid before anyone else comes to the counter.
    int amount = 0;
    if (paid) {
        amount = Income(goods);
        ++SalesCompleted;
    }
    if (served) {
        std::erase_if(
            QueNpc, [&](const engine::Handle<NpcBehviour>& h) { return !h || h.get() == served; });
        MoveQueueUp();
    }
    OnItemScanComplete.Invoke();
    if (done) done();
    WaitInQue.Invoke();
    std::vector<Retry> retries = std::move(retries_);
    retries_.clear();
    for (auto& r : retries)
        if (r.npc && r.fn) r.fn();
    if (!paid) return;
    // The missions count the sale (names as laid out, the amount paid).
    std::vector<std::string> names;
    names.reserve(goods.size());
    for (const auto& g : goods) names.push_back(g.Name);
    EventsManager::OnSaleCompleted.Invoke(names, amount);
    Invoke(&ItemScanner::LastTutorial, 3.f);
}

void ItemScanner::ClearCounter() {
    for (const auto& h : ScanPointsParent)
        if (engine::GameObject* point = h.get())
            for (auto* g : point->GetComponentsInChildren<ItemScanBehaviour>(true))
                world().Destroy(&g->gameObject());
}

void ItemScanner::MoveQueueUp() {
    DropGone(QueNpc);
    const auto queue = QueNpc;
    for (const auto& h : queue)
        if (NpcBehviour* n = h.get()) n->TakeQueuePlace();
}

int ItemScanner::Income(const std::vector<ShopItem::Item>& goods) {
    int paid = 0;
    for (const auto& g : goods)
        paid = engine::bounded::Add(
            paid, engine::bounded::Narrow<int>(money::FromPrice(g.SellingPrice) / 100));
    if (EconomySystemManager* wallet = EconomySystemManager::instance.get())
        wallet->Coin_Change(paid);
    return paid;
}

void ItemScanner::LastTutorial() {
    // The first sale ends the first-run tutorial for good.
    if (!engine().settings().HasKey(TutorialHooks::kFinishKey))
        TutorialHooks::TutroialFinish.Invoke();
}

void ItemScanner::TypeAmount(const std::string& text) {
    Cashier* cashier = Cashier::instance.get();
    POS* pos = cashier ? cashier->PosMachine.get() : nullptr;
    if (!pos) return;
    pos->textstring.clear();
    pos->Type(text);
    pos->OK();
}

}  // namespace game
