#include "bot/AutoplayBot.h"
#include "core/GameManager.h"
#include "staff/StaffRoster.h"
#include "tasks/StoreDay.h"

#include "checkout/CashDrawer.h"
#include "data/Money.h"
#include "tasks/StoreDay.h"
#include "data/PriceBook.h"
#include "checkout/Cashier.h"
#include "checkout/CashierStation.h"
#include "checkout/ItemScanner.h"
#include "player/PlayerContent.h"
#include "content/StoreGoods.h"
#include "customers/NpcBehviour.h"
#include "customers/NpcSystem.h"
#include "economy/EconomySystemManager.h"
#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "player/PickableObjectBehaviour.h"
#include "player/PlayerHand.h"
#include "tasks/LevelReward.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSteps.h"
#include "player/CurvedMotion.h"
#include "ui/MessageBox.h"
#include "ui/UIManager.h"

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Ui.h"
#include "platform/services/AdNetwork.h"
#include "platform/scene/Physics.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>

namespace game::content {

namespace {

constexpr int kTapGap = 3;  // frames between two taps
// A level that serves nobody for this long is stuck.
constexpr double kStallSeconds = 120.0;

// A level with missions gets this long without any progress before it counts as stuck.
constexpr double kLevelStallSeconds = 240.0;

bool Shown(engine::World& w, const std::string& path) {
    engine::GameObject* go = w.FindPath(path);
    return go && go->activeInHierarchy();
}

// The first object named `name` below `root` (depth first), active or not.
engine::GameObject* Below(engine::GameObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (engine::GameObject* found = Below(*child, name)) return found;
    }
    return nullptr;
}

std::optional<glm::vec2> CentreOf(engine::GameObject& go) {
    auto* rt = go.GetComponent<engine::ui::RectTransform>();
    if (!rt || !go.activeInHierarchy()) return std::nullopt;
    return rt->screenRect().center();
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& eng, Plan plan)
    : eng_(eng),
      customers_(plan.customers),
      levels_(plan.levels),
      modes_(plan.mode == "all"     ? std::vector<std::string>{"Story", "Sniper", "Tank"}
             : plan.mode.empty() ? std::vector<std::string>{"Story"}
                                 : std::vector<std::string>{plan.mode}),
      staff_(plan.staff),
      days_(plan.days),
      prices_(plan.prices),
      started_(std::chrono::steady_clock::now()) {}

const std::string& AutoplayBot::ModeNow() const {
    const size_t i = static_cast<size_t>(levelsDone_ / kLevelsPerMode);
    return modes_[std::min(i, modes_.size() - 1)];
}

bool AutoplayBot::succeeded() const {
    if (!done_) return false;
    if (days_ > 0) return daysDone_ >= days_;
    return levels_ > 0 ? levelsDone_ >= levels_ : served_ == customers_;
}

void AutoplayBot::TapScreen(glm::vec2 p) {
    eng_.input().PointerDown(p);
    eng_.input().PointerUp(p);
    wait_ = kTapGap;
}

bool AutoplayBot::TapPath(const std::string& path) {
    engine::GameObject* go = eng_.world().FindPath(path);
    auto p = go ? CentreOf(*go) : std::nullopt;
    if (!p) return false;
    if (std::getenv("SM_BOT_TRACE")) {
        auto hits = engine::ui::RaycastAll(eng_.world(), *p);
        eng_.log().Info("autoplay: tap {} (hits {})", path,
                        hits.empty() || !hits.front().gameObject ? std::string("nothing")
                                                                 : hits.front().gameObject->name());
    }
    TapScreen(*p);
    return true;
}

bool AutoplayBot::TapButtonLabelled(const std::string& label) {
    std::optional<glm::vec2> at;
    eng_.world().ForEach(
        [&](engine::GameObject& go) {
            if (at || !go.GetComponent<engine::ui::Button>()) return;
            for (auto* t : go.GetComponentsInChildren<engine::ui::Text>())
                if (t->text == label) at = CentreOf(go);
        },
        false);
    if (!at) return false;
    TapScreen(*at);
    return true;
}

void AutoplayBot::Update() {
    ++frames_;
    if (done_) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // A full-screen ad: the player closes it, or watches a rewarded one it asked for to the end.
    if (auto* ads = engine::services::AdNetwork::Of(eng_); ads && ads->showingFullscreen()) {
        if (watchAd_ && ads->showingKind() == engine::services::AdKind::Rewarded) {
            if (ads->showingCountdown() > 0.f) return;
            ads->FinishShowing(true);
            watchAd_ = false;
        } else {
            ads->FinishShowing(false);
        }
        wait_ = kTapGap;
        return;
    }
    if (phase_ == Phase::Menu)
        Menu();
    else if (phase_ == Phase::Store)
        Store();
}

bool AutoplayBot::AnswerMessage(bool yes) {
    UIManager* ui = UIManager::instance.get();
    if (!ui || !ui->shownMessage()) return false;
    for (auto* box : eng_.world().FindObjectsOfType<MessageBox>()) {
        engine::GameObject* b = yes ? box->Yes.get() : box->Close.get();
        if (!b || !b->activeInHierarchy()) b = yes ? box->Close.get() : box->No.get();
        if (!b || !b->activeInHierarchy()) b = box->Close.get();
        if (b && b->activeInHierarchy())
            if (auto p = CentreOf(*b)) TapScreen(*p);
    }
    wait_ = std::max(wait_, 10);
    return true;
}

void AutoplayBot::Menu() {
    engine::World& w = eng_.world();
    if (NpcSystem* npcs = NpcSystem::instance.get(); npcs && w.activeSceneIndex() > 0) {
        EnterStore();
        return;
    }
    if (eng_.time().time < 1.0) return;
    if (levels_ > 0 && eng_.time().time - storeSince_ > kLevelStallSeconds) {
        eng_.log().Info("autoplay: stopped, stuck in the menus before level {}", levelsDone_ + 1);
        Finish();
        return;
    }
    // In the shop the bot buys what a level asked for; anywhere else it declines offers.
    const bool shopping = Shown(w, "/GameUI/Menus/MainStore");
    const bool buying = shopping && !toBuy_.empty();
    if (AnswerMessage(buying || watchAd_)) {
        if (buying) toBuy_.erase(toBuy_.begin());
        return;
    }
    const int level = levels_ > 0 ? LevelNow() : 1;
    if (shopping) {
        engine::GameObject* shop = w.FindPath("/GameUI/Menus/MainStore");
        engine::GameObject* cards = shop ? Below(*shop, "Cards") : nullptr;
        engine::GameObject* card =
            cards && !toBuy_.empty() ? Below(*cards, toBuy_.front()) : nullptr;
        if (card && card->activeInHierarchy()) {
            if (auto p = CentreOf(*card)) TapScreen(*p);
            wait_ = 20;
            return;
        }
        toBuy_.clear();  // bought, or not sold here: back to the menus
        if (engine::GameObject* back = shop ? shop->Find("Back") : nullptr)
            if (auto p = CentreOf(*back)) TapScreen(*p);
        wait_ = 30;
        return;
    }
    if (Requirements()) return;
    if (Shown(w, "/GameUI/Menus/LevelSelection")) {
        if (TapPath("/GameUI/Menus/LevelSelection/Levels/Level" + std::to_string(level)))
            wait_ = 60;
        return;
    }
    if (Shown(w, "/GameUI/Menus/PlayerSelection")) {
        if (TapPath("/GameUI/Menus/PlayerSelection/Levels")) wait_ = 30;
        return;
    }
    if (Shown(w, "/GameUI/Menus/ModeSelection")) {
        const std::string card = "/GameUI/Menus/ModeSelection/Modes/" + ModeNow();
        // A locked mode: its lock asks for an ad, which the bot watches.
        if (Shown(w, card + "/Lock")) {
            watchAd_ = true;
            if (TapPath(card + "/Lock")) wait_ = 30;
            return;
        }
        if (TapPath(card)) wait_ = 30;
        return;
    }
    if (Shown(w, "/GameUI/Menus/MainMenu") && TapButtonLabelled("Play")) wait_ = 200;
}

// The customers still to be served come on top of those the store has already had: a level
// played again keeps its customer system, and its count of arrivals, across the reload.
void AutoplayBot::LetTheRestCome(NpcSystem& npcs) const {
    if (days_ > 0) {
        npcs.MaxCustomers = 0;  // the day decides who comes
        return;
    }
    npcs.MaxCustomers = npcs.Arrived + (customers_ - served_);
}

void AutoplayBot::EnterStore() {
    if (!pricesSet_) SetPrices();
    NpcSystem* npcs = NpcSystem::instance.get();
    if (levels_ == 0) LetTheRestCome(*npcs);
    if (auto* wallet = EconomySystemManager::instance.get(); wallet && !incomeKnown_) {
        incomeStart_ = wallet->Coin_Change();
        incomeKnown_ = true;
    }
    storeSince_ = eng_.time().time;
    scannerSeen_ = ItemScanner::instance;
    completedHere_ = false;
    salesSeen_ = scannerSeen_ ? scannerSeen_->SalesCompleted : 0;
    atCounter_ = false;
    phase_ = Phase::Store;
    if (staff_)
        if (StaffRoster* roster = StaffRoster::Current(eng_.world())) {
            // The staff do the work: the cashier serves, the stocker carries and keeps every
            // good stocked within its budget.
            roster->Hire(StaffRole::Cashier);
            roster->Hire(StaffRole::Stocker);
            if (auto cat = eng_.resources().LoadAsset<ShopItemScriptable>(kShopItemAsset))
                for (const auto& rec : cat->AllShopItems) roster->KeepStocked(rec.Name, true);
        }
}

void AutoplayBot::Store() {
    ItemScanner* scanner = ItemScanner::instance.get();
    NpcSystem* npcs = NpcSystem::instance.get();
    Cashier* cashier = Cashier::instance.get();
    engine::World& w = eng_.world();
    if (levels_ > 0 && w.activeSceneIndex() == 0) {  // back in the menus
        phase_ = Phase::Menu;
        return;
    }
    if (!scanner || !npcs || !cashier) return;
    if (scannerSeen_.get() != scanner) EnterStore();  // the next level's store
    // The store's customer system may take its place a frame after the scanner: the customers
    // still to come come to the one that runs now.
    if (npcs != customersOf_.get()) {
        customersOf_ = engine::Handle<NpcSystem>(npcs);
        if (levels_ == 0) LetTheRestCome(*npcs);
    }
    if (scanner->SalesCompleted != salesSeen_) {
        salesSeen_ = scanner->SalesCompleted;
        ++served_;
        storeSince_ = eng_.time().time;
    }
    if (PlayTheDay()) return;
    if (levels_ == 0 && days_ == 0 &&
        (served_ >= customers_ || (npcs->MaxCustomers > 0 && npcs->Arrived >= npcs->MaxCustomers &&
                                   npcs->LiveCount() == 0))) {
        Finish();
        return;
    }
    if (eng_.time().time - storeSince_ > (levels_ > 0 ? kLevelStallSeconds : kStallSeconds)) {
        std::string shown;
        if (engine::GameObject* popups = w.FindPath("/GameUI/Popups"))
            for (auto& p : popups->children())
                if (p->activeSelf()) shown += " " + p->name();
        eng_.log().Info("autoplay: stopped, no progress for {:.0f} s in level {} (popups:{}; "
                        "stock keeper {}; customers {} arrived, {} in the store; counter {})",
                        eng_.time().time - storeSince_, levelsDone_ + 1, shown,
                        stocker_.Busy() ? "busy" : "idle", npcs->Arrived, npcs->LiveCount(),
                        scanner->TableHasItems ? "taken" : "free");
        Finish();
        return;
    }
    // The level-complete popup ends the level, whatever the stock keeper was doing (a walk to
    // the delivery point, an order's question): its messages are declined, then the popup's
    // own buttons go on.
    if (Shown(w, "/GameUI/Popups/LevelComplete")) {
        if (AnswerMessage(false)) return;
        if (LevelComplete()) return;
    }
    // With staff the bot only watches (and answers what comes up on screen).
    if (staff_) {
        if (AnswerMessage(false)) return;
        if (frames_ % 15 == 0 && TapPath("/GameUI/Popups/Instruction/Panel/Buttons/OK")) return;
        LevelComplete();
        return;
    }
    // Ordering or carrying stock runs to its end before anything else.
    if (stocker_.Busy()) {
        Restock();
        return;
    }
    // A message up (the wrong amount, or a mission's offer): close it, or answer No.
    if (AnswerMessage(false)) return;
    // A mission's instruction: read, then OK.
    if (frames_ % 15 == 0 && TapPath("/GameUI/Popups/Instruction/Panel/Buttons/OK")) return;
    if ((levels_ > 0 && Requirements()) || LevelComplete() || (levels_ > 0 && ChooseTask())) return;
    if (Serve(*scanner, *cashier)) return;
    if (levels_ > 0 && Mission()) return;
    if (!atCounter_) {
        GoToCounter();
        return;
    }
    // Once the level's missions are done the level-complete popup is on its way: no new order
    // (the order screen would take the popup's place).
    if (!scanner->TableHasItems && !(levels_ > 0 && MissionsDone())) Restock();
}

bool AutoplayBot::MissionsDone() const {
    for (auto* t : eng_.world().LiveComponents<TaskManager>())
        if (t->OriginalTask && !t->dummyTask.AllTasks.empty() && t->dummyTask.TotalLevelTask <= 0)
            return true;
    return false;
}

void AutoplayBot::GoToCounter() {
    // Behind the counter, looking at it.
    for (auto* station : eng_.world().LiveComponents<CashierStation>()) {
        station->Use();
        atCounter_ = true;
    }
    wait_ = 10;
}

void AutoplayBot::SetPrices() {
    pricesSet_ = true;
    if (prices_ == 1.f) return;  // the catalogue's prices
    auto cat = eng_.resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    if (!cat) return;
    for (const auto& good : cat->AllShopItems)
        PriceBook::Set(eng_, good,
                       std::llround(static_cast<double>(PriceBook::CatalogueOf(good)) * prices_));
}

bool AutoplayBot::PlayTheDay() {
    StoreDay* day = StoreDay::instance.get();
    if (!day) return false;
    if (day->Ended) {
        storeSince_ = eng_.time().time;  // a quiet evening is no stall
        ++daysDone_;
        lost_ += day->Books.LostCount();
        profitCents_ += day->Books.Profit();
        eng_.log().Info("autoplay: day {} done", daysDone_);
        if (days_ > 0 && daysDone_ >= days_) {
            Finish();
            return true;
        }
        if (!TapPath("/GameUI/Popups/HUD/DaySummary/NextDay")) day->NextDay();
        wait_ = 30;
        return true;
    }
    // An hour before closing the bot turns the sign itself, by the look ray and Action.
    if (days_ > 0 && day->Open && day->Minute >= day->CloseHour * 60.f - 60.f &&
        signDay_ != day->Books.Day && !ItemScanner::instance->TableHasItems && !stocker_.Busy()) {
        signDay_ = day->Books.Day;
        engine::GameObject* sign = eng_.world().FindPath("/Store/DoorSign");
        engine::GameObject* board = sign ? sign->Find("Board") : nullptr;
        if (!sign || !board) return false;
        std::string err;
        GoTo(eng_, *sign, err);
        LookAt(eng_, board->transform().position(), err);
        atCounter_ = false;
        eng_.input().SetButton("Action", true);
        eng_.input().SetButton("Action", false);
        wait_ = 20;
        return true;
    }
    return false;
}

bool AutoplayBot::CountChange(CashDrawer& drawer) {
    if (!counting_.empty()) {
        const std::string key = counting_.front();
        counting_.erase(counting_.begin());
        if (engine::GameObject* b = drawer.gameObject().Find(key))
            if (auto p = CentreOf(*b)) TapScreen(*p);
        return true;
    }
    // Read what was given and the total off the drawer, largest notes first.
    auto read = [](const engine::Handle<engine::ui::Text>& t) -> money::Cents {
        if (!t) return 0;
        const std::string& s = t->text;
        const size_t at = s.find("$ ");
        auto v = at == std::string::npos ? std::nullopt : money::ParseTyped(s.substr(at + 2));
        return v ? v->cents : 0;
    };
    for (money::Cents c : CashDrawer::ChangeFor(read(drawer.GivenText) - read(drawer.TotalText)))
        counting_.push_back("Keys/Cash" + std::to_string(c));
    counting_.push_back("Give");
    return true;
}

bool AutoplayBot::Serve(ItemScanner& scanner, Cashier& cashier) {
    if (CashDrawer* drawer = cashier.Drawer.get(); drawer && drawer->IsOpen()) {
        if (!atCounter_) {
            GoToCounter();
            return true;
        }
        return CountChange(*drawer);
    }
    counting_.clear();
    POS* pos = cashier.PosMachine.get();
    if (!typing_.empty() && pos && pos->IsShown()) {
        const char c = typing_.front();
        typing_.erase(typing_.begin());
        const std::string key = c == '='   ? "OK"
                                : c == '<' ? "Keys/KeyDel"
                                           : std::string("Keys/Key") + c;
        if (engine::GameObject* b = pos->gameObject().Find(key))
            if (auto p = CentreOf(*b)) TapScreen(*p);
        return true;
    }
    const std::vector<ItemScanBehaviour*> onCounter = scanner.GoodsOnCounter();
    const bool goods = !onCounter.empty();
    const bool amount = scanner.awaitingAmount() && pos && pos->IsShown();
    if (!goods && !amount) return false;
    // The counter needs the cashier: a piece in hand waits there (customers do not).
    if (!atCounter_) {
        GoToCounter();
        return true;
    }
    if (amount) {
        // Read the total off the register, as the cashier sees it.
        CashierMachine* m = cashier.cashierMachine.get();
        engine::ui::Text* total = m ? m->TotalAmountText.get() : nullptr;
        if (!total) return true;
        std::string typed = total->text;
        if (typed.rfind("$ ", 0) == 0) typed = typed.substr(2);
        // Clear what is left of an earlier try, then type.
        typing_ = std::string(pos->textstring.size(), '<');
        if (!wrongTried_) {
            wrongTried_ = true;
            typing_ += typed + "1=";  // once on purpose: the wrong amount and its message
            return true;
        }
        typing_ += typed + "=";
        return true;
    }
    engine::Camera* cam = engine::Camera::main(eng_.world());
    if (!cam) return true;
    engine::GameObject& g = onCounter.front()->gameObject();
    glm::vec3 at = g.transform().position();
    if (auto* box = g.GetComponent<engine::BoxCollider>())
        at = g.transform().TransformPoint(box->center);
    const glm::vec3 s = cam->WorldToScreenPoint(at);
    if (std::getenv("SM_BOT_TRACE")) {
        auto hits = engine::ui::RaycastAll(eng_.world(), {s.x, s.y});
        std::string path = "nothing";
        if (!hits.empty() && hits.front().gameObject) {
            path.clear();
            for (engine::GameObject* o = hits.front().gameObject.get(); o; o = o->parent())
                path = "/" + o->name() + path;
        }
        eng_.log().Info("autoplay: counter tap {} {} {}", s.x, s.y, path);
    }
    if (s.z > 0.f) TapScreen({s.x, s.y});
    return true;
}

bool AutoplayBot::Requirements() {
    engine::World& w = eng_.world();
    if (!Shown(w, "/GameUI/Popups/LevelRequirment")) return false;
    // What the level still needs is listed on the popup: buy it in the shop.
    toBuy_.clear();
    if (engine::GameObject* area =
            w.FindPath("/GameUI/Popups/LevelRequirment/Panel/Content/ItemPanelArea"))
        for (const auto& item : area->children())
            if (item->activeSelf()) toBuy_.push_back(item->name());
    if (toBuy_ != askedFor_) {
        askedFor_ = toBuy_;
        eng_.log().Info("autoplay: level {} needs {} item(s) from the shop", levelsDone_ + 1,
                        toBuy_.size());
    }
    TapPath("/GameUI/Popups/LevelRequirment/Panel/Buttons/BuyTheseItems");
    wait_ = 30;
    return true;
}

bool AutoplayBot::LevelComplete() {
    engine::World& w = eng_.world();
    const std::string popup = "/GameUI/Popups/LevelComplete";
    if (!Shown(w, popup)) {
        completeSince_ = -1.0;
        return false;
    }
    const double now = eng_.time().time;
    if (completeSince_ < 0.0) completeSince_ = now;
    if (now - completeSince_ < 4.0) return true;  // the reward counts up
    if (levels_ == 0) {
        // The checkout run: stocking by hand finished the level's placing missions. The bot
        // plays the level again and serves the customers still to come in the new store.
        if (!completedHere_) {
            completedHere_ = true;
            TapPath(popup + "/Panel/Buttons/Restart");
            wait_ = 60;
        }
        return true;
    }
    // Counted once per store: the popup may stay up while the next level's checks run.
    if (!completedHere_) {
        const int level = levelsDone_ + 1;
        // The double offer: declined on odd levels, watched on even ones (once).
        if (level % 2 == 0 && !doubledAsked_) {
            doubledAsked_ = true;
            engine::GameObject* popupObj = w.FindPath(popup);
            engine::GameObject* twice = popupObj ? Below(*popupObj, "DoubleReward") : nullptr;
            if (twice && twice->activeInHierarchy()) {
                watchAd_ = true;
                if (auto p = CentreOf(*twice)) TapScreen(*p);
                completeSince_ = now - 1.0;  // let the doubled count run before going on
                wait_ = 30;
                return true;
            }
        }
        completedHere_ = true;
        ++levelsDone_;
        doubledAsked_ = false;
        storeSince_ = now;
        eng_.log().Info("autoplay: level {} completed", levelsDone_);
        if (levelsDone_ >= levels_) {
            Finish();
            return true;
        }
    }
    // The last level of a mode: back to the menus for the next mode.
    if (levelsDone_ % kLevelsPerMode == 0) {
        TapPath(popup + "/Panel/Buttons/MainMenu");
        wait_ = 60;
        return true;
    }
    TapPath(popup + "/Panel/Buttons/NextLevel");
    wait_ = 60;
    return true;
}

bool AutoplayBot::ChooseTask() {
    // Free mode: with no task running, the player picks the first one the task list offers.
    TaskManager* tasks = nullptr;
    for (auto* t : eng_.world().LiveComponents<TaskManager>()) tasks = t;
    if (!tasks || tasks->isTaskRunning) return false;
    engine::GameObject* hud = eng_.world().FindPath("/GameUI/Popups/HUD");
    engine::GameObject* list = hud ? Below(*hud, "TaskList") : nullptr;
    if (!list) return false;
    // Only a level that offers a choice: its list has rows (a sequence level's list is empty).
    bool rows = false;
    for (auto* row : list->GetComponentsInChildren<TaskListData>(true))
        rows = rows || row != nullptr;
    if (!rows) return false;
    if (!list->activeInHierarchy()) {
        engine::GameObject* open = Below(*hud, "TaskManagerUI");
        open = open ? Below(*open, "Tasks") : nullptr;
        if (!open || !open->activeInHierarchy()) return false;
        if (auto p = CentreOf(*open)) TapScreen(*p);
        wait_ = 20;
        return true;
    }
    for (auto* b : list->GetComponentsInChildren<engine::ui::Button>())
        if (b->gameObject().name() == "StartTask" && b->interactable &&
            b->gameObject().activeInHierarchy())
            if (auto p = CentreOf(b->gameObject())) {
                TapScreen(*p);
                wait_ = 30;
                return true;
            }
    return false;
}

bool AutoplayBot::Mission() {
    // The placing missions of the level (a sale mission is served at the counter).
    StoreTaskTrigger* task = nullptr;
    for (auto* t : eng_.world().LiveComponents<StoreTaskTrigger>())
        if (t->isActiveAndEnabled() && (t->Event == "GoodPlaced" || t->Event == "ZoneFilled")) {
            task = t;
            break;
        }
    if (!task) return false;
    MarketManager* market = MarketManager::instance.get();
    PlayerHand* hand = nullptr;
    for (auto* h : eng_.world().LiveComponents<PlayerHand>()) hand = h;
    if (!market || !hand) return false;

    // The rack the mission wants goods in.
    RackSystem* target = nullptr;
    if (task->Event == "ZoneFilled") {
        for (auto& h : market->RackSystems)
            if (RackSystem* r = h.get(); r && r->gameObject().name() == task->Filter) target = r;
    } else if (engine::GameObject* o = task->Objective.get()) {
        target = o->GetComponent<RackSystem>();
    }
    if (!target) {
        for (auto& h : market->RackSystems)
            if (RackSystem* r = h.get(); r && r->FreeCellCount() > 0) target = r;
    }
    if (!target) return false;
    std::string err;
    if (engine::GameObject* held = hand->heldObject()) {
        // Carry it to the rack and put it in (a good of another kind goes to a rack of its own).
        RackSystem* to = target;
        auto* pick = held->GetComponent<PickableObjectBehaviour>();
        if (pick && pick->RackID != target->RackID)
            for (auto& h : market->RackSystems)
                if (RackSystem* r = h.get();
                    r && r->RackID == pick->RackID && r->FreeCellCount() > 0)
                    to = r;
        GoTo(eng_, to->gameObject(), err);
        // Eyes on the rack's first free cell, as a person aims where the good goes.
        if (RackCells* free = FirstFreeCell(*to)) LookAt(eng_, free->transform().position(), err);
        if (std::getenv("SM_BOT_TRACE"))
            eng_.log().Info("autoplay: place {} in {}", held->name(), to->gameObject().name());
        atCounter_ = false;
        eng_.input().SetButton("Place", true);
        eng_.input().SetButton("Place", false);
        wait_ = 60;  // the good flies into its cell
        storeSince_ = eng_.time().time;
        return true;
    }
    // Take a good that fits the rack, from another rack when one has it.
    Item* piece = nullptr;
    for (auto& h : market->CurrentShopItems) {
        Item* it = h.get();
        if (!it || !it->thisRackCell.get()) continue;
        auto* pick = it->gameObject().GetComponent<PickableObjectBehaviour>();
        if (!pick || pick->RackID != target->RackID) continue;
        if (!task->Filter.empty() && task->Event == "GoodPlaced" &&
            it->thisItem.Name != task->Filter)
            continue;
        RackCells* cell = it->thisRackCell.get();
        engine::GameObject* rack =
            cell->gameObject().parent() ? cell->gameObject().parent()->parent() : nullptr;
        const bool fromTarget = rack == &target->gameObject();
        if (task->Event == "ZoneFilled" && fromTarget) continue;
        if (!piece || (!fromTarget && pieceFromTarget_)) {
            piece = it;
            pieceFromTarget_ = fromTarget;
        }
        if (!fromTarget) break;
    }
    if (!piece) {
        if (std::getenv("SM_BOT_TRACE"))
            eng_.log().Info("autoplay: nothing to carry to {} ({}), {} free, {} on shelves",
                            target->gameObject().name(), target->RackID, target->FreeCellCount(),
                            market->CurrentShopItems.size());
        missionClass_ = target->RackID;  // nothing to carry yet: the next delivery brings some
        return false;
    }
    missionClass_.clear();
    RackCells* cell = piece->thisRackCell.get();
    engine::GameObject* row = cell ? cell->gameObject().parent() : nullptr;
    engine::GameObject* rack = row ? row->parent() : nullptr;
    if (!rack) return false;
    GoTo(eng_, *rack, err);
    LookAt(eng_, AimPointOf(piece->gameObject()), err);
    if (std::getenv("SM_BOT_TRACE"))
        eng_.log().Info("autoplay: take {} from {}", piece->gameObject().name(), rack->name());
    atCounter_ = false;
    eng_.input().SetButton("Action", true);
    eng_.input().SetButton("Action", false);
    wait_ = 20;
    return true;
}

void AutoplayBot::Restock() {
    // The shelves are kept stocked by ordering, as a player does (bot/AutoplayStocker.h);
    // goods a mission waits for come first.
    wait_ = stocker_.Step(missionClass_);
}

void AutoplayBot::Finish() {
    done_ = true;
    phase_ = Phase::Done;
    // The run ends the day: the staff's wages are paid (by the day's end where the store keeps
    // days, else by the roster itself).
    if (staff_)
        if (StaffRoster* roster = StaffRoster::Current(eng_.world())) {
            if (auto* day = StoreDay::instance.get(); day && !day->Ended)
                day->EndDay();
            else if (!StoreDay::instance.get())
                roster->EndDay();
            wages_ += roster->WagesPaidHere;
        }
    if (auto* wallet = EconomySystemManager::instance.get())
        income_ = wallet->Coin_Change() - incomeStart_;
    eng_.app().Quit();
}

std::string AutoplayBot::Report() const {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    EconomySystemManager* wallet = EconomySystemManager::instance.get();
    const int cash = wallet ? wallet->Coin_Change() : 0;
    const int gems = wallet ? wallet->Gem_Change() : 0;
    const PlayerPrefData* data = GameManager::Data();
    return fmt::format(
        R"({{"customers_served":{},"income":{},"frames":{},"sim_seconds":{:.2f},"wall_seconds":{:.3f},"levels_completed":{},"cash":{},"gems":{},"days":{},"customers_lost":{},"profit":{},"wages":{},"shop_level":{}}})",
        served_, income_, frames_, eng_.time().time, wall, levelsDone_, cash, gems, daysDone_,
        lost_, money::WholeUnits(profitCents_), wages_, data ? data->ShowLevel : 1);
}

}  // namespace game::content
