/*
 * Moves two kinds of staff about the store a frame at a time and has them serve at the till or
 * shelve and reorder goods. Both travel through GoTo, which has to be called again each frame
 * until it returns true, because a call also re-aims the agent and looks for people ahead. The
 * cashier picks its action from the current state of station, drawer and scanner, keeping little
 * more than a timer and the change being counted. The stocker cycles through Idle, ToPiece and
 * ToRack around armful_, while reordering runs on its own clock. Goods can vanish or be taken
 * between frames, so handles are resolved anew.
 */
#include "staff/Workers.h"

#include "checkout/CashDrawer.h"
#include "checkout/Cashier.h"
#include "checkout/CashierStation.h"
#include "checkout/ItemScanner.h"
#include "customers/NpcBehviour.h"
#include "data/Money.h"
#include "economy/EconomySystemManager.h"
#include "market/GoodsUnlocks.h"
#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "market/StockLedger.h"
#include "ordering/OrderBook.h"
#include "player/FirstPersonController.h"
#include "player/ShelfGoods.h"
#include "staff/StaffRoster.h"
#include "staff/StockSkills.h"

#include "platform/engine/World.h"
#include "platform/scene/Navigation.h"

#include <algorithm>
#include <map>

namespace game {

namespace {

constexpr float kYieldDistance = 0.8f;  // someone this near ahead: wait
constexpr float kLookEvery = 0.5f;      // seconds between the stocker's looks at the point
constexpr float kOrderEvery = 3.f;      // between its looks at the goods kept stocked
constexpr int kLowStock = 3;            // a kept good below this (on shelves and ordered) runs low
constexpr int kOrderBatch = 6;          // pieces a reorder asks for at most
constexpr float kFrontOfPoint = 0.9f;   // where the stocker stands to take a piece

// Free cells over every rack of a class.
int RoomFor(const std::string& rackClass) {
    // This adds up several racks, while a trip aims at just one, so an armful may be larger than
    // its first rack can take. ToRack then moves on to another rack of the class for the rest.
    int n = 0;
    if (MarketManager* market = MarketManager::instance.get())
        for (auto& h : market->RackSystems)
            if (RackSystem* r = h.get(); r && r->RackID == rackClass) n += r->FreeCellCount();
    return n;
}

// Measures along the ground only, so a target above or below the worker's own height still counts
// as reached.
float Flat(glm::vec3 d) {
    d.y = 0.f;
    return glm::length(d);
}

}  // namespace

// ---- walking ----

engine::NavMeshAgent* StaffWorker::agent() {
    return gameObject().GetComponent<engine::NavMeshAgent>();
}

// Arrival is tested first, then the agent is steered, and the straight step at the end is the
// fallback. Repeated calls with the same target are cheap, since the path is requested only when
// the target changes.
bool StaffWorker::GoTo(const glm::vec3& target, float reach) {
    const glm::vec3 here = transform().position();
    if (Flat(target - here) <= reach) {
        if (auto* a = agent()) a->Stop();
        // Forgets the last destination, so that the next walk requests a path even if it leads
        // back to the same place.
        heading_ = glm::vec3(1e9f);
        return true;
    }
    engine::NavMeshAgent* a = agent();
    if (a) {
        a->speed = WalkSpeed * Speed;
        if (!Yielding && a->isStopped()) a->Resume();
        // heading_ is the last destination the agent accepted. A target that drifts by 0.2 or less
        // keeps the present path; a refused one leaves heading_ as it was, so the test below fails
        // and the straight step takes over.
        if (Flat(target - heading_) > 0.2f) {
            if (a->SetDestination(target)) heading_ = target;
        }
        if (Flat(target - heading_) <= 0.2f) {
            YieldToPeople();
            return false;
        }
    }
    // Off the mesh (or no agent): a straight step towards the target.
    glm::vec3 d = target - here;
    d.y = 0.f;
    const float step = WalkSpeed * Speed * engine().time().deltaTime;
    // The fraction is capped at 1 so the step can't overshoot, and the 1e-4 floor avoids dividing
    // by zero. With 1.6 metres a second, a 0.02 s frame and 2 metres to go, the step is 0.032 and
    // the worker covers 0.016 of the way.
    transform().setPosition(here + d * std::min(1.f, step / std::max(glm::length(d), 1e-4f)));
    return false;
}

void StaffWorker::YieldToPeople() {
    engine::NavMeshAgent* a = agent();
    if (!a) return;
    glm::vec3 v = a->velocity();
    v.y = 0.f;
    const glm::vec3 here = transform().position();
    bool blocked = false;
    const auto inTheWay = [&](const glm::vec3& p) {
        glm::vec3 d = p - here;
        d.y = 0.f;
        const float dist = glm::length(d);
        // The distance and speed tests must stay in front: they keep the division and the
        // normalize below from working on zero vectors. A dot product above 0.5 means the person
        // is within 60 degrees of the walking direction.
        return dist < kYieldDistance && dist > 1e-3f && glm::length(v) > 0.05f &&
               glm::dot(d / dist, glm::normalize(v)) > 0.5f;
    };
    for (auto* npc : world().LiveComponents<NpcBehviour>())
        if (inTheWay(npc->transform().position())) blocked = true;
    for (auto* player : world().LiveComponents<FirstPersonController>())
        if (inTheWay(player->transform().position())) blocked = true;
    // Stopped, the velocity reads zero: wait a moment before looking again.
    if (blocked != Yielding) {
        Yielding = blocked;
        a->setIsStopped(blocked);
        if (blocked) Invoke(&StaffWorker::StopYielding, 0.5f);
    }
}

void StaffWorker::StopYielding() {
    Yielding = false;
    if (auto* a = agent()) a->setIsStopped(false);
}

// ---- the cashier ----

void CashierWorker::OnDisable() {
    AtTill = false;
    // Clears the flag on every station, not just the one Update would pick, so none goes on
    // believing that it is staffed.
    for (auto* s : world().LiveComponents<CashierStation>()) s->StaffServing = false;
}

// Each frame takes the first case that applies: player at the counter, still walking, drawer open,
// goods gliding, goods to tap, amount to type. The order matters, because an open drawer has to be
// settled before anything else is touched.
void CashierWorker::Update() {
    CashierStation* station = nullptr;
    // With several stations the last one listed is used.
    for (auto* s : world().LiveComponents<CashierStation>()) station = s;
    ItemScanner* scanner = ItemScanner::instance.get();
    engine::GameObject* spot = station ? station->PlayerSpot.get() : nullptr;
    if (!station || !scanner || !spot) return;
    const glm::vec3 till = spot->transform().position();
    if (station->PlayerAtCounter()) {
        // The player serves: one step aside, out of the way.
        AtTill = false;
        station->StaffServing = false;
        GoTo(till + spot->transform().right() * 1.1f);
        return;
    }
    // Set anew each frame, so being moved out of reach of the spot also ends the serving until the
    // cashier is back.
    AtTill = GoTo(till, 0.35f);
    station->StaffServing = AtTill;
    if (!AtTill) return;
    if (engine::GameObject* look = station->LookAt.get()) {
        glm::vec3 at = look->transform().position();
        // Levelled to the cashier's own height, so the turn doesn't tilt the body; the distance
        // test skips a point with no usable direction.
        at.y = transform().position().y;
        if (Flat(at - transform().position()) > 0.05f) transform().LookAt(at);
    }
    // Speed scales the clock, not the intervals: at Speed 2 the 0.9 of ScanSeconds passes in 0.45
    // real seconds.
    timer_ += engine().time().deltaTime * Speed;
    // A cash customer's notes are in the drawer: count the change out, a coin at a time.
    Cashier* cashier = Cashier::instance.get();
    if (CashDrawer* drawer = cashier ? cashier->Drawer.get() : nullptr;
        drawer && drawer->IsOpen()) {
        // Runs once per opened drawer: the change is worked out, whatever lay counted is cleared,
        // and the income is noted while the sale is still the current one.
        if (!counting_) {
            const Sale& sale = scanner->CurrentSale;
            change_ = CashDrawer::ChangeFor(sale.Tendered - sale.Total);
            drawer->Clear();
            counting_ = true;
            income_ = sale.Income();
        }
        if (timer_ < CoinSeconds) return;
        timer_ = 0.f;
        // One piece goes in per interval and the hand-over takes an interval of its own, so three
        // pieces need four. With exact payment the list is empty and the drawer is given at the
        // first one.
        if (!change_.empty()) {
            drawer->Add(static_cast<int>(change_.front()));
            change_.erase(change_.begin());
            return;
        }
        const int before = scanner->SalesCompleted;
        drawer->Give();
        counting_ = false;
        // Only a rise in SalesCompleted counts as a sale served. If the drawer is still open next
        // frame, counting_ is false again and the change is counted from the start.
        if (scanner->SalesCompleted != before) {
            ++Served;
            Takings += income_;
        }
        return;
    }
    counting_ = false;
    const std::vector<ItemScanBehaviour*> goods = scanner->GoodsOnCounter();
    bool gliding = false;
    for (const auto& h : scanner->ScanPointsParent)
        if (engine::GameObject* point = h.get())
            for (auto* g : point->GetComponentsInChildren<ItemScanBehaviour>())
                gliding = gliding || g->Moving;
    // timer_ goes on running during the glide, so the pause between goods is measured from the
    // last tap and not from the end of the movement.
    if (gliding) return;
    if (!goods.empty()) {
        if (timer_ >= ScanSeconds) {
            goods.front()->SetMove();
            timer_ = 0.f;
        }
        return;
    }
    if (scanner->awaitingAmount()) {
        if (timer_ >= PaySeconds) {
            // Types what the register shows, as the player does.
            const int before = scanner->SalesCompleted;
            // Read before typing, since completing the sale may replace CurrentSale.
            const int income = scanner->CurrentSale.Income();
            scanner->TypeAmount(money::Plain(scanner->CurrentSale.Total));
            if (scanner->SalesCompleted != before) {
                ++Served;
                Takings += income;
            }
            timer_ = 0.f;
        }
        return;
    }
    // Idle time is kept only up to ScanSeconds: the next good laid out can be tapped at once, but
    // a long quiet spell can't also use up the longer PaySeconds.
    timer_ = std::min(timer_, ScanSeconds);
}

// ---- the stocker ----

void StockerWorker::Release(engine::GameObject* piece) {
    // Back on the floor where it stands: the delivery keeps it booked until it rests in a rack.
    if (piece && piece->parent() == &gameObject()) piece->SetParent(nullptr, true);
}

// Held may also list pieces the stocker was only walking to; Release leaves those alone because
// they aren't its children. step_ stays as it is, and the next Update finds the armful empty and
// returns to Idle.
void StockerWorker::LetGo() {
    for (engine::GameObject* piece : Held()) Release(piece);
    armful_.clear();
    Carrying = {};
    Holding = 0;
}

std::vector<engine::GameObject*> StockerWorker::Held() {
    std::vector<engine::GameObject*> out;
    // Leaves out pieces that are gone, about to be destroyed, no longer an Item or already on a
    // shelf, so callers may use the pointers within this frame without further checks.
    for (const auto& h : armful_)
        if (engine::GameObject* p = h.get(); p && !p->pendingDestroy() && p->GetComponent<Item>() &&
                                             !p->GetComponent<Item>()->IsOnShelf())
            out.push_back(p);
    return out;
}

void StockerWorker::Update() {
    const float dt = engine().time().deltaTime;
    sinceOrder_ += dt;
    // Counted in plain seconds, whatever the step and the worker's Speed.
    if (sinceOrder_ >= kOrderEvery) {
        sinceOrder_ = 0.f;
        Reorder();
    }
    switch (step_) {
        case Step::Idle: {
            sinceLook_ += dt;
            if (sinceLook_ < kLookEvery) return;
            sinceLook_ = 0.f;
            const std::vector<engine::GameObject*> waiting = PiecesAtPoint();
            // A piece whose class has no free rack is passed over, so it doesn't hold up the goods
            // behind it.
            for (engine::GameObject* p : waiting) {
                const std::string cls = RackClassOfPiece(*p);
                RackSystem* rack = RackWithRoom(cls);
                if (!rack) continue;
                // An armful of one class, no more than its racks have room for.
                const int most = std::min(std::max(1, CarryPieces), RoomFor(cls));
                // With CarryPieces 4 and room for 2, two pieces are picked. They are only chosen
                // here; nothing is attached or booked until the stocker gets there.
                armful_.clear();
                for (engine::GameObject* q : waiting)
                    if (static_cast<int>(armful_.size()) < most && RackClassOfPiece(*q) == cls)
                        armful_.emplace_back(q);
                Carrying = engine::Handle<engine::GameObject>(p);
                rack_ = engine::Handle<engine::GameObject>(&rack->gameObject());
                step_ = Step::ToPiece;
                return;
            }
            return;
        }
        case Step::ToPiece: {
            // Only what still waits at the point (the player may have taken a piece meanwhile).
            const std::vector<engine::GameObject*> waiting = PiecesAtPoint();
            // A dead handle yields null, which isn't in the list either, so it is dropped too. The
            // loop below relies on this when it uses the pointers unchecked.
            std::erase_if(armful_, [&](const engine::Handle<engine::GameObject>& h) {
                return std::find(waiting.begin(), waiting.end(), h.get()) == waiting.end();
            });
            if (armful_.empty()) {
                Carrying = {};
                step_ = Step::Idle;
                return;
            }
            engine::GameObject* first = armful_.front().get();
            const glm::vec3 at = first->transform().position() + glm::vec3(0.f, 0.f, kFrontOfPoint);
            if (!GoTo(at, 0.5f)) return;
            // Stacked in the arms, two by two.
            for (size_t i = 0; i < armful_.size(); ++i) {
                // For four pieces, 0 and 1 sit at x -0.11 and 0.11 at height 0.95, and 2 and 3
                // above them at 1.17. A single piece is centred.
                engine::GameObject* piece = armful_[i].get();
                piece->SetParent(&gameObject(), true);
                piece->transform().setLocalPosition(
                    {armful_.size() > 1 ? (static_cast<float>(i % 2) - 0.5f) * 0.22f : 0.f,
                     0.95f + 0.22f * static_cast<float>(i / 2), 0.38f});
            }
            Holding = static_cast<int>(armful_.size());
            sinceShelved_ = 0.f;
            step_ = Step::ToRack;
            return;
        }
        case Step::ToRack: {
            const std::vector<engine::GameObject*> held = Held();
            Holding = static_cast<int>(held.size());
            Carrying = held.empty() ? engine::Handle<engine::GameObject>()
                                    : engine::Handle<engine::GameObject>(held.front());
            if (held.empty()) {
                armful_.clear();
                step_ = Step::Idle;
                return;
            }
            RackSystem* rack = rack_.get() ? rack_.get()->GetComponent<RackSystem>() : nullptr;
            // The rack may have filled up or disappeared during the walk, so the choice is renewed
            // here, and the stocker turns towards the new one.
            if (!rack || rack->FreeCellCount() == 0) {
                rack = RackWithRoom(RackClassOfPiece(*held.front()));
                rack_ = rack ? engine::Handle<engine::GameObject>(&rack->gameObject())
                             : engine::Handle<engine::GameObject>();
                if (!rack) return;  // every rack of its class is full: it waits in hand
            }
            engine::GameObject* spot = rack->gameObject().Find("CustomerSpot");
            const glm::vec3 at = spot ? spot->transform().position() : rack->transform().position();
            if (!GoTo(at, 0.5f)) return;
            // Reached only when standing at the rack, so walking time doesn't count towards
            // ShelveSeconds.
            sinceShelved_ += dt * Speed;
            if (sinceShelved_ < ShelveSeconds) return;
            sinceShelved_ = 0.f;
            // Without a cell the piece stays in hand and is tried again after another
            // ShelveSeconds.
            RackCells* cell = StockLedger::Reserve(*rack);
            if (!cell) return;
            // Unstacks from the end, so the pieces below stay put and Carrying keeps pointing at
            // the first.
            engine::GameObject* piece = held.back();
            piece->SetParent(nullptr, true);
            PutOnShelf(*piece, *cell);
            std::erase_if(armful_, [&](const auto& h) { return h.get() == piece; });
            ++Carried;
            // held was gathered before this piece was shelved, hence the one less.
            Holding = static_cast<int>(held.size()) - 1;
            if (Holding == 0) {
                Carrying = {};
                armful_.clear();
                step_ = Step::Idle;
            }
            return;
        }
    }
}

// Returns how many orders were placed, 0 when something it needs is absent. Each good is handled
// by itself: one that is locked, well stocked, without room or too dear is skipped and the next
// still gets its turn.
int StockerWorker::Reorder() {
    StaffRoster* roster = StaffRoster::Current(world());
    MarketManager* market = MarketManager::instance.get();
    auto* wallet = EconomySystemManager::instance.get();
    auto cat = engine().resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    if (!roster || !market || !wallet || !cat || roster->Staff.KeepStocked.empty()) return 0;
    std::map<std::string, int> ordered, classOrdered, room;
    const OrderBookData book = OrderBook::Load(engine().settings());
    for (const DeliveryLine& line : book.Lines) {
        ordered[line.Name] += line.Count;
        if (classOf) classOrdered[classOf(line.Name)] += line.Count;
    }
    for (auto& h : market->RackSystems)
        if (RackSystem* r = h.get()) room[r->RackID] += r->FreeCellCount();
    int placed = 0;
    for (const std::string& name : roster->Staff.KeepStocked) {
        const ShopItem::Item* rec = cat->Find(name);
        if (!rec || !GoodsUnlocks::Open(engine(), name)) continue;  // not on the order screen yet
        const int have = market->StockOf(name) + ordered[name];
        if (have >= kLowStock) continue;
        const std::string cls = classOf ? classOf(name) : std::string();
        // Pieces already on order have a claim on the free cells: with 10 free and 7 coming, at
        // most 3 are ordered. The result can be negative, which the n <= 0 test catches.
        int n = std::min(kOrderBatch, room[cls] - classOrdered[cls]);
        // Within the day's budget: as many as it allows, each order charged its cost in whole
        // units rounded up (never an order for nothing).
        const auto costOf = [&](int k) {
            const money::Cents c = money::FromPrice(rec->RetailPrice * static_cast<float>(k));
            // 250 cents become 349 / 100 = 3 units, while exactly 300 stay 3.
            return static_cast<int>((c + 99) / 100);
        };
        // ... and never out of the wages earned so far today.
        const int spendable =
            std::min(roster->BudgetLeft(), wallet->Coin_Change() - roster->WagesToKeep());
        while (n > 0 && costOf(n) > spendable) --n;
        if (n <= 0) continue;
        const int cost = costOf(n);
        // Payment comes first, so a refusal leaves no order behind and the budget untouched.
        if (!wallet->TrySpend(cost)) continue;
        ShopItem::Item line = *rec;
        line.boughtAmount = n;
        // The order line carries the price of the whole batch, not of one piece.
        line.RetailPrice = rec->RetailPrice * static_cast<float>(n);
        OrderBook::Place(engine().settings(), {line});
        market->BuyItems(line);
        roster->Spend(cost);
        // Later goods of the same class see this order too: of 10 free cells, 6 ordered here leave
        // 4 for them.
        classOrdered[cls] += n;
        ++Orders;
        ++placed;
        engine().log().Info("staff: {} ordered {} x {} for {}", WorkerName, n, name, cost);
    }
    return placed;
}

}  // namespace game
