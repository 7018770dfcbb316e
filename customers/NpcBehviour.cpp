/*
 * Drives one customer from its rack through the queue to the counter and out. The rack zone leads
 * to ReachRack, which either takes goods and joins the queue or starts a wait that Update polls.
 * The end of the take animation calls ItemPicked, which walks the customer to its place; the
 * counter zone then calls PlaceItemsOnTable, whose first callback ends in AllDoneGetOut. GiveUp is
 * the other way out. The stage is kept in hasPicked, waitingForGoods, waitingForPlace and
 * ShoppingDone, and once ShoppingDone is set the shopping steps return early.
 */
#include "customers/NpcBehviour.h"

#include "core/EventsManager.h"
#include "customers/CheckoutQueue.h"
#include "customers/CustomerMood.h"
#include "customers/NpcSystem.h"
#include "market/MarketManager.h"
#include "market/StockLedger.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/scene/Physics.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

engine::WaypointPath* FindPath(engine::Engine& eng, const std::string& name) {
    auto* reg = eng.GetService<engine::PathRegistry>();
    return reg ? reg->Find(name) : nullptr;
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
bool IsQueuePath(const std::string& name) {
    return name.rfind(CustomerNames::QueuePrefix, 0) == 0;
}

}  // namespace

// ---- NpcBehviour ----

engine::PathFollower* NpcBehviour::moveRef() const {
    return gameObject().GetComponent<engine::PathFollower>();
}

engine::Animator* NpcBehviour::animator() const {
    return gameObject().GetComponent<engine::Animator>();
}

// Only the first good decides the rack, which is why WantNewGoods inserts its good at the front
// before switching the path.
std::string NpcBehviour::RackPath() const {
    const NpcPurchase* list = npcPurchase.get();
    MarketManager* market = MarketManager::instance.get();
    if (!list || list->ItemsToScan.empty() || !market) return MarketManager::kFallbackPath;
    return market->NpcGetPath(list->ItemsToScan.front());
}

// A place of 0 counts as not being in the queue yet, and GetQuePosition supplies one instead.
// Without a queue the number stays 0, and BuildCustomers numbers its paths from 1.
std::string NpcBehviour::CounterPath() const {
    const CheckoutQueue* scanner = CheckoutQueue::current.get();
    int place = scanner ? scanner->PlaceOf(*this) : 0;
    if (place == 0 && scanner) place = scanner->GetQuePosition();
    return CustomerNames::QueuePrefix + std::to_string(place);
}

void NpcBehviour::Awake() {
    // RackPath reads this handle; while it is unset the customer would head for the fallback path.
    npcPurchase = engine::Handle<NpcPurchase>(gameObject().GetComponent<NpcPurchase>());
}

void NpcBehviour::OnEnable() {
    // Being enabled again must not send a customer back to the rack once it has its goods or is
    // leaving.
    if (hasPicked || ShoppingDone) return;
    SwitchPath(RackPath());
}

void NpcBehviour::OnDestroy() {
    if (CheckoutQueue* scanner = CheckoutQueue::current.get()) scanner->Forget(*this);
}

void NpcBehviour::OnTriggerEnter(engine::Collider& other) {
    // isFinished lets the delayed destroy be scheduled once, however often the exit trigger is
    // entered.
    if (!other.gameObject().CompareTag(CustomerNames::ExitTag) || isFinished) return;
    isFinished = true;
    world().Destroy(&gameObject(), destroyDelay);
}

// While the way in is still recorded, the next switch first walks back along it.
void NpcBehviour::SwitchPath(const std::string& Path) {
    WalkTo(Path, !cameFrom_.empty());
}

void NpcBehviour::WalkTo(const std::string& path, bool retrace) {
    engine::PathFollower* follower = moveRef();
    if (!follower) {
        engine().log().Info("moveRef is not set properly.");
        return;
    }
    engine::WaypointPath* found = FindPath(engine(), path);
    if (!found) {
        follower->SetPath(path);  // logs the unknown name; the walk goes on as it was
        return;
    }
    std::vector<glm::vec3> points = found->WorldPoints();
    if (retrace) {
        // Back the way it came, as far as the aisle (not out of the door).
        std::vector<glm::vec3> back(cameFrom_.rbegin(), cameFrom_.rend());
        // A way in of A, B, C gives C, B and then the new path's points; A is dropped. A way in of
        // one point is kept whole.
        if (back.size() > 1) back.pop_back();
        points.insert(points.begin(), back.begin(), back.end());
        // Used once. From here TakeQueuePlace reads the empty list as having left the rack.
        cameFrom_.clear();
    } else if (!hasPicked && !ShoppingDone) {
        cameFrom_ = points;  // the way to the rack
    }
    follower->SetPoints(std::move(points), path);
}

void NpcBehviour::PickNow() {
    if (engine::Animator* a = animator()) a->SetTrigger(CustomerNames::PickTrigger);
}

// One good for sale is enough. Without a market or a list the answer is true, so the customer goes
// on instead of waiting; an empty list gives false.
bool NpcBehviour::FindsGoods() const {
    MarketManager* market = MarketManager::instance.get();
    const NpcPurchase* list = npcPurchase.get();
    if (!market || !list) return true;
    const StockLedger& ledger = market->ledger();
    return std::any_of(list->ItemsToScan.begin(), list->ItemsToScan.end(),
                       [&](const std::string& good) { return ledger.FindForSale(good); });
}

void NpcBehviour::ReachRack() {
    // The zone re-arms and can report the same customer again, so anyone past this stage or
    // already waiting is turned away here.
    if (hasPicked || ShoppingDone || waitingForGoods) return;
    if (FindsGoods()) {
        TakeGoods();
        return;
    }
    waitingForGoods = true;
    sinceLook_ = sinceRemind_ = 0.f;
    reminded_ = 0;
    if (engine::Animator* a = animator()) a->Play("Stand");
    engine().log().Info("{} finds none of its goods on the shelves and waits", gameObject().name());
    ShowMissing();
}

void NpcBehviour::TakeGoods() {
    if (waitingForGoods)
        engine().log().Info("{} finds its goods on the shelves", gameObject().name());
    waitingForGoods = false;
    // Must be set before Enqueue, since TakeQueuePlace ignores a customer that has not picked.
    hasPicked = true;
    PickNow();
    if (CheckoutQueue* scanner = CheckoutQueue::current.get()) scanner->Enqueue(*this);
}

// For a list of Milk and Bread, calls show Milk, Bread, then Milk again. The check for an empty
// list also keeps the remainder from dividing by zero.
void NpcBehviour::ShowMissing() {
    NpcPurchase* list = npcPurchase.get();
    if (!list || list->ItemsToScan.empty()) return;
    // Each reminder shows the next good of the list.
    const std::string& name = list->ItemsToScan[reminded_++ % list->ItemsToScan.size()];
    const auto catalogue = engine().resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    if (const ShopItem::Item* good = catalogue ? catalogue->Find(name) : nullptr)
        list->ItemNotPresent(*good);
}

void NpcBehviour::Update() {
    if (!waitingForGoods || ShoppingDone) return;
    const float dt = engine().time().deltaTime;
    sinceLook_ += dt;
    sinceRemind_ += dt;
    // The shelves are checked at intervals, not every frame. Reminders are tested only past this
    // point, so one can come up to a look interval late.
    if (sinceLook_ < kLookAgainSeconds) return;
    sinceLook_ = 0.f;
    // Checked before the shelves, so a closing store sends the customer away even if its goods
    // have just arrived.
    if (NpcSystem* doors = NpcSystem::instance.get(); doors && doors->Closed) {
        engine().log().Info("{} leaves the closing store without its goods", gameObject().name());
        GiveUp(kMissingGoods);
        return;
    }
    if (FindsGoods()) {
        TakeGoods();
        return;
    }
    if (sinceRemind_ >= kRemindSeconds) {
        sinceRemind_ = 0.f;
        ShowMissing();
    }
}

void NpcBehviour::ItemPicked() {
    if (ShoppingDone) return;
    const std::string path = CounterPath();
    // With six places, a customer given place 7 finds no path and stays by the rack until
    // TakeQueuePlace calls this again.
    waitingForPlace = !FindPath(engine(), path);
    if (waitingForPlace) return;  // no such place yet: waits by the rack
    SwitchPath(path);
}

void NpcBehviour::TakeQueuePlace() {
    if (ShoppingDone || !hasPicked) return;
    engine::Animator* a = animator();
    if (a && a->IsInState(CustomerNames::TakeState)) return;  // chooses when the take ends
    // Still by the rack: ItemPicked plans the whole walk, including the way back to the aisle.
    if (waitingForPlace || !cameFrom_.empty()) {
        ItemPicked();
        return;
    }
    engine::PathFollower* follower = moveRef();
    const std::string path = CounterPath();
    engine::WaypointPath* found = FindPath(engine(), path);
    if (!follower || !found || found->WorldPoints().empty()) return;
    const glm::vec3 spot = found->WorldPoints().back();
    std::vector<glm::vec3> rest;
    // A customer already on a queue path keeps its remaining waypoints and only the last is
    // replaced. Heading for the entry and then place 4, it now goes to the entry and then place 3;
    // past the entry, it goes straight to place 3 without turning back.
    if (follower->walking() && IsQueuePath(follower->currentPath())) {
        const auto& pts = follower->points();
        rest.assign(pts.begin() + std::max(0, follower->targetIndex()), pts.end());
    }
    if (rest.empty())
        rest = {spot};
    else
        rest.back() = spot;
    follower->SetPoints(std::move(rest), path);
}

void NpcBehviour::PlaceItemsOnTable() {
    if (ShoppingDone) return;
    CheckoutQueue* scanner = CheckoutQueue::current.get();
    NpcPurchase* list = npcPurchase.get();
    if (!scanner || !list) return;
    // The callbacks may run after the customer is destroyed, so they hold a handle and do nothing
    // once it is empty.
    engine::Handle<NpcBehviour> self(this);
    scanner->PlaceScanItem(
        *list, list->ItemsToScan,
        [self] {
            if (NpcBehviour* n = self.get()) n->AllDoneGetOut();
        },
        [self] {
            if (NpcBehviour* n = self.get()) n->PlaceItemsOnTable();
        });
}

void NpcBehviour::AllDoneGetOut() {
    if (ShoppingDone) return;
    ShoppingDone = true;
    waitingForPlace = false;
    if (engine::Animator* a = animator()) a->SetTrigger(CustomerNames::WalkTrigger);
    // Leaves the counter straight along the exit path. GiveUp keeps the recorded way instead, for
    // a customer still at its rack.
    cameFrom_.clear();
    SwitchPath(OutPath);
    if (auto* mood = gameObject().GetComponent<CustomerMood>()) mood->Served();
    if (TaskCompleteEvent.listenerCount() > 0) TaskCompleteEvent.Invoke();
}

void NpcBehviour::GiveUp() {
    GiveUp(kWaitedTooLong);
}

void NpcBehviour::GiveUp(const std::string& reason) {
    if (ShoppingDone) return;
    EventsManager::OnCustomerLost.Invoke(reason);
    if (CheckoutQueue* scanner = CheckoutQueue::current.get()) scanner->Forget(*this);
    // Read before the flag is cleared below, because it decides whether the next customer is sent.
    const bool hadNoGoods = waitingForGoods;
    // Set before the walk trigger: breaking off the take animation calls ItemPicked, which would
    // otherwise send the customer to the queue.
    ShoppingDone = true;
    waitingForPlace = false;
    waitingForGoods = false;
    if (engine::Animator* a = animator()) a->SetTrigger(CustomerNames::WalkTrigger);
    SwitchPath(OutPath);  // a customer still by its rack steps back to the aisle first
    // One who found nothing to buy sends the next customer, as one who reached the counter
    // with nothing on the shelves always has.
    if (hadNoGoods && TaskCompleteEvent.listenerCount() > 0) TaskCompleteEvent.Invoke();
}

bool NpcBehviour::Arrived() const {
    const engine::PathFollower* f = moveRef();
    return f && !f->walking();
}

// The order of the tests matters because flags overlap: a customer waiting for a place has also
// picked, so the narrower state is tested first.
std::string NpcBehviour::State() const {
    if (isFinished) return "finished";
    if (ShoppingDone) return "leaving";
    const CheckoutQueue* scanner = CheckoutQueue::current.get();
    if (scanner && scanner->saleCustomer() == this) return "at counter";
    if (waitingForGoods) return "waiting for goods";
    if (waitingForPlace) return "waiting for a place";
    if (hasPicked) {
        const engine::Animator* a = animator();
        if (a && a->IsInState(CustomerNames::TakeState)) return "picking";
        return Arrived() ? "queueing" : "walking to the queue";
    }
    return "walking to the rack";
}

// ---- NpcPurchase ----

void NpcPurchase::ItemNotPresent(const ShopItem::Item& thisItem) {
    // The bubble takes the place of the mood's line.
    if (auto* mood = gameObject().GetComponent<CustomerMood>()) mood->Hide();
    if (engine::MeshRenderer* pic = ItemSprite.get()) pic->texture = thisItem.ItemSprite.path;
    if (engine::GameObject* bubble = DoNotHaveItemUI.get()) bubble->SetActive(true);
    Invoke(&NpcPurchase::Hide, kBubbleSeconds);
}

void NpcPurchase::Hide() {
    // May run twice for one showing, as CustomerMood::Say can hide the bubble before the timed
    // call does.
    if (engine::GameObject* bubble = DoNotHaveItemUI.get()) bubble->SetActive(false);
}

bool NpcPurchase::BubbleShown() const {
    const engine::GameObject* bubble = DoNotHaveItemUI.get();
    return bubble && bubble->activeSelf();
}

// ---- NpcInteraction ----

void NpcInteraction::OnTriggerStay(engine::Collider& other) {
    if (isTriggered || !other.gameObject().CompareTag(CustomerNames::Tag)) return;
    NpcBehviour* customer = other.gameObject().GetComponentInParent<NpcBehviour>();
    // One waiting in the zone for its goods looks at the shelves itself.
    if (!customer || customer->waitingForGoods) return;
    // Holds the zone for one customer until ResetTrigger; others standing in it get their turn
    // after that, as this runs on stay and not on entry.
    isTriggered = true;
    // Has to be stored before the event runs, since PickNow and PlaceItemsOnCounter take their
    // customer from it.
    npc = engine::Handle<NpcBehviour>(customer);
    onTriggerWithInteactionPoint.Invoke();
    Invoke(&NpcInteraction::ResetTrigger, static_cast<float>(CollideCheckDelay));
}

void NpcInteraction::PickNow() {
    // Only a customer that has not taken its goods yet: one that stays in the zone, or walks
    // through it later (queueing, leaving), is not queued again.
    if (NpcBehviour* customer = npc.get()) customer->ReachRack();
}

void NpcInteraction::PlaceItemsOnCounter() {
    if (NpcBehviour* customer = npc.get()) customer->PlaceItemsOnTable();
}

void NpcInteraction::ResetTrigger() {
    isTriggered = false;
}

// ---- TakeAnimationBehaviour ----

void TakeAnimationBehaviour::OnStateExit(engine::Animator& animator,
                                         const engine::AnimatorStateInfo& state, int layer) {
    (void)state, (void)layer;
    // Runs whether the take played out or the walk trigger cut it short; in the second case
    // ItemPicked sees ShoppingDone and returns.
    if (auto* customer = animator.gameObject().GetComponent<NpcBehviour>()) customer->ItemPicked();
}

}  // namespace game
