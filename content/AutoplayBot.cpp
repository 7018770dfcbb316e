/*
 * Plays the game as a small state machine: each Update spends a frame waiting, closes a
 * full-screen ad, or hands the turn to Menu or Store. Both look at the live world afresh each
 * turn, act on the first thing that applies and return, so a menu tap that finds no target is
 * tried again on a later turn. They share wait_ as the pause before the next decision, while
 * served_ carries the customer count from one store to the next when a level is replayed. Finish
 * fixes the income and quits, after which Update only counts frames.
 */
#include "content/AutoplayBot.h"

#include "checkout/Cashier.h"
#include "checkout/CashierStation.h"
#include "checkout/ItemScanner.h"
#include "content/StoreGoods.h"
#include "customers/NpcBehviour.h"
#include "customers/NpcSystem.h"
#include "economy/EconomySystemManager.h"
#include "market/MarketManager.h"
#include "player/CurvedMotion.h"
#include "ui/MessageBox.h"
#include "ui/UIManager.h"

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Ui.h"
#include "platform/services/AdNetwork.h"
#include "platform/scene/Physics.h"

#include <fmt/format.h>

#include <map>

namespace game::content {

namespace {

constexpr int kTapGap = 3;  // frames between two taps
// A level that serves nobody for this long is stuck.
constexpr double kStallSeconds = 120.0;

// Splits "/GameUI/Menus/X" into the root "GameUI", looked up in the world, and "Menus/X", looked
// up below it. The first character is dropped unchecked, so the path must start with a slash and
// not be empty.
engine::GameObject* ByPath(engine::World& w, const std::string& path) {
    const auto slash = path.find('/', 1);
    engine::GameObject* root =
        w.Find(path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1));
    if (!root || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
}

// An inactive element has no centre, which is how callers find out that a screen is not up yet.
std::optional<glm::vec2> CentreOf(engine::GameObject& go) {
    auto* rt = go.GetComponent<engine::ui::RectTransform>();
    if (!rt || !go.activeInHierarchy()) return std::nullopt;
    return rt->screenRect().center();
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& eng, int customers)
    : eng_(eng), customers_(customers), started_(std::chrono::steady_clock::now()) {}

// Overwrites wait_, so a caller that needs a longer pause must set its own after the tap. With a
// gap of 3, the next three Updates only count down and the fourth acts.
void AutoplayBot::TapScreen(glm::vec2 p) {
    eng_.input().PointerDown(p);
    eng_.input().PointerUp(p);
    wait_ = kTapGap;
}

bool AutoplayBot::TapPath(const std::string& path) {
    engine::GameObject* go = ByPath(eng_.world(), path);
    auto p = go ? CentreOf(*go) : std::nullopt;
    if (!p) return false;
    TapScreen(*p);
    return true;
}

// The visit goes through every object, so a filled `at` makes the rest return early and the first
// visible match wins. An inactive button leaves `at` empty and the search goes on.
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
    // A full-screen ad: the player closes it.
    if (auto* ads = engine::services::AdNetwork::Of(eng_); ads && ads->showingFullscreen()) {
        ads->FinishShowing(false);
        wait_ = kTapGap;
        return;
    }
    if (phase_ == Phase::Menu)
        Menu();
    else if (phase_ == Phase::Store)
        Store();
}

// Each step repeats every turn until its tap lands, and only then moves on. After the last tap the
// default case polls until the customer system exists and scene 1 is active.
void AutoplayBot::Menu() {
    switch (menuStep_) {
        case 0:  // the main menu, once it is up
            if (eng_.time().time > 1.0 && TapButtonLabelled("Play")) {
                ++menuStep_;
                wait_ = 200;
            }
            return;
        case 1:
            if (TapPath("/GameUI/Menus/ModeSelection/Modes/Story")) {
                ++menuStep_;
                wait_ = 30;
            }
            return;
        case 2:  // the character screen leads to the levels
            if (TapPath("/GameUI/Menus/PlayerSelection/Levels")) {
                ++menuStep_;
                wait_ = 30;
            }
            return;
        case 3:
            if (TapPath("/GameUI/Menus/LevelSelection/Levels/Level1")) ++menuStep_;
            return;
        default:
            if (NpcSystem* npcs = NpcSystem::instance.get();
                npcs && eng_.world().activeSceneIndex() == 1) {
                npcs->MaxCustomers = customers_;
                // The balance on entry is the baseline: Finish subtracts it, so the report shows
                // only what this run earned.
                if (auto* wallet = EconomySystemManager::instance.get())
                    incomeStart_ = wallet->Coin_Change();
                // The stall clock starts here, so time spent in the menus does not count against
                // the store.
                storeSince_ = eng_.time().time;
                phase_ = Phase::Store;
            }
    }
}

// The order of the checks is their priority: ending the run, taking the counter, the
// level-complete screen, stock work under way, messages, the terminal, goods, and last an idle
// restock. A branch that takes the turn returns, so one turn never mixes two jobs.
void AutoplayBot::Store() {
    ItemScanner* scanner = ItemScanner::instance.get();
    NpcSystem* npcs = NpcSystem::instance.get();
    Cashier* cashier = Cashier::instance.get();
    if (!scanner || !npcs || !cashier) return;
    // A store of its own (the level played again): the customers still to come come here.
    if (scanner != store_.get()) {
        store_ = engine::Handle<ItemScanner>(scanner);
        // The new scanner's sales are added to this base: with 2 served earlier and 1 sale here,
        // served_ becomes 3.
        servedBefore_ = served_;
        atCounter_ = false;
    }
    if (npcs != customersOf_.get()) {
        customersOf_ = engine::Handle<NpcSystem>(npcs);
        // Only the remainder may come: 5 wanted and 2 served leaves 3.
        npcs->MaxCustomers = customers_ - served_;
    }
    if (servedBefore_ + scanner->SalesCompleted != served_) {
        served_ = servedBefore_ + scanner->SalesCompleted;
        storeSince_ = eng_.time().time;
    }
    // The second condition ends the run when everyone has come and gone even if some were not
    // served; succeeded() is then false, as served_ falls short of customers_.
    if (served_ >= customers_ ||
        (npcs->MaxCustomers > 0 && npcs->Arrived >= npcs->MaxCustomers && npcs->LiveCount() == 0)) {
        Finish();
        return;
    }
    // Measured in game time since the last sale, or since the store phase began if there was none.
    if (eng_.time().time - storeSince_ > kStallSeconds) {
        Finish();
        return;
    }
    // Behind the counter, looking at it.
    if (!atCounter_) {
        for (auto* station : eng_.world().FindObjectsOfType<CashierStation>()) {
            station->Use();
            atCounter_ = true;
        }
        wait_ = 10;
        return;
    }
    if (ReplayCompletedLevel()) return;
    // Ordering or carrying stock runs to its end before anything else.
    if (stocker_.Busy()) {
        Restock();
        return;
    }
    // A message up (the wrong amount, or a mission's offer): close it, or answer No.
    if (UIManager* ui = UIManager::instance.get(); ui && ui->shownMessage()) {
        // The turn ends here even when no button could be tapped, so nothing behind the message is
        // touched.
        for (auto* box : eng_.world().FindObjectsOfType<MessageBox>()) {
            engine::GameObject* close = box->Close.get();
            if (!close || !close->activeInHierarchy()) close = box->No.get();
            if (close && close->activeInHierarchy())
                if (auto p = CentreOf(*close)) TapScreen(*p);
        }
        return;
    }
    // A mission's instruction: read, then OK.
    if (frames_ % 15 == 0 && TapPath("/GameUI/Popups/Instruction/Panel/Buttons/OK")) return;
    POS* pos = cashier->PosMachine.get();
    if (!typing_.empty() && pos && pos->IsShown()) {
        // One key a turn: "12=" presses Keys/Key1, then Keys/Key2, then OK, with the tap gap
        // between them.
        const char c = typing_.front();
        typing_.erase(typing_.begin());
        const std::string key = c == '='   ? "OK"
                                : c == '<' ? "Keys/KeyDel"
                                           : std::string("Keys/Key") + c;
        if (engine::GameObject* b = pos->gameObject().Find(key))
            if (auto p = CentreOf(*b)) TapScreen(*p);
        return;
    }
    if (scanner->awaitingAmount() && pos && pos->IsShown()) {
        // Read the total off the register, as the cashier sees it.
        CashierMachine* m = cashier->cashierMachine.get();
        engine::ui::Text* total = m ? m->TotalAmountText.get() : nullptr;
        if (!total) return;
        std::string amount = total->text;
        // The register shows "$ 2.5", but only "2.5" is to be typed.
        if (amount.rfind("$ ", 0) == 0) amount = amount.substr(2);
        // Clear what is left of an earlier try, then type.
        typing_ = std::string(pos->textstring.size(), '<');
        if (!wrongTried_) {
            wrongTried_ = true;
            // The extra digit turns 2.5 into 2.51 and 12 into 121. wrongTried_ is not reset, so
            // this happens once a run, not once a store.
            typing_ += amount + "1=";  // once on purpose: the wrong amount and its message
            return;
        }
        typing_ += amount + "=";
        return;
    }
    const auto goods = scanner->GoodsOnCounter();
    if (!goods.empty()) {
        engine::Camera* cam = engine::Camera::main(eng_.world());
        if (!cam) return;
        // Only the first good is tapped; the list is read again next turn, after the scanner has
        // had time to react.
        engine::GameObject& g = goods.front()->gameObject();
        glm::vec3 at = g.transform().position();
        // The collider's centre is in the object's own space and has to be brought into the world
        // before it is projected.
        if (auto* box = g.GetComponent<engine::BoxCollider>())
            at = g.transform().TransformPoint(box->center);
        const glm::vec3 s = cam->WorldToScreenPoint(at);
        // A point behind the camera has no meaningful screen position, so it is not tapped.
        if (s.z > 0.f) TapScreen({s.x, s.y});
        return;
    }
    if (!scanner->TableHasItems) Restock();
}

// True means the level-complete screen has taken this turn. Comparing replayed_ with store_ keeps
// Restart from being tapped twice for one store while its popup is still up.
bool AutoplayBot::ReplayCompletedLevel() {
    // Stocking the shelves by hand finishes the level's missions. The level-complete screen
    // ends the store; the bot plays the level again (once its reward has counted up) and serves
    // the customers still to come there.
    engine::GameObject* popup = eng_.world().FindPath("/GameUI/Popups/LevelComplete");
    if (!popup || !popup->activeInHierarchy() || replayed_.get() == store_.get()) {
        completeSince_ = -1.0;
        return false;
    }
    // A negative completeSince_ means the popup was not up before; the first sight of it starts
    // the 4 second wait.
    if (completeSince_ < 0.0) completeSince_ = eng_.time().time;
    if (eng_.time().time - completeSince_ < 4.0) return true;
    if (engine::GameObject* again = popup->Find("Panel/Buttons/Restart"))
        if (auto p = CentreOf(*again)) {
            TapScreen(*p);
            replayed_ = store_;
            wait_ = 60;
        }
    return true;
}

// Step returns how many frames to leave before the next decision.
void AutoplayBot::Restock() {
    // The shelves are kept stocked by ordering, as a player does (content/AutoplayStocker.h).
    wait_ = stocker_.Step();
}

void AutoplayBot::Finish() {
    done_ = true;
    phase_ = Phase::Done;
    if (auto* wallet = EconomySystemManager::instance.get())
        income_ = wallet->Coin_Change() - incomeStart_;
    eng_.app().Quit();
}

// The doubled braces are fmt's escape for literal ones. Wall time runs from the bot's construction
// to this call, so it also covers the menus.
std::string AutoplayBot::Report() const {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    return fmt::format(
        R"({{"customers_served":{},"income":{},"frames":{},"sim_seconds":{:.2f},"wall_seconds":{:.3f}}})",
        served_, income_, frames_, eng_.time().time, wall);
}

}  // namespace game::content
