#include "bot/AutoplayStocker.h"
#include "staff/StockSkills.h"

#include "checkout/CashierStation.h"
#include "player/PlayerContent.h"
#include "content/StoreGoods.h"
#include "customers/NpcBehviour.h"
#include "economy/EconomySystemManager.h"
#include "market/GoodsUnlocks.h"
#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "ordering/DeliveryPoint.h"
#include "ordering/OrderBook.h"
#include "ordering/OrderCart.h"
#include "player/FirstPersonController.h"
#include "player/PickableObjectBehaviour.h"
#include "player/PlayerCameraRayHitSystem.h"
#include "ui/MessageBox.h"
#include "ui/UIManager.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/Ui.h"

#include <algorithm>
#include <map>

namespace game::content {

namespace {

constexpr int kStepGap = 3;      // frames between two taps
constexpr int kLookAgain = 60;  // frames before the next look at the stock
constexpr int kKeep = 3;        // pieces of every kind kept on hand beyond what is wanted
constexpr int kTries = 3;       // looks at a piece or a rack before giving it up
constexpr float kReach = 0.8f;  // from a free cell to where the player stands to fill it

engine::GameObject* PopupOf(Popups type) {
    UIManager* ui = UIManager::instance.get();
    if (!ui) return nullptr;
    for (const auto& p : ui->_Popups)
        if (p.Type == type) return p.Popup.get();
    return nullptr;
}

SupermarketInventory* OpenOrderScreen() {
    engine::GameObject* screen = PopupOf(Popups::OrderScreen);
    if (!screen || !screen->activeInHierarchy()) return nullptr;
    return screen->GetComponent<SupermarketInventory>();
}

PlayerCameraRayHitSystem* LookRay(engine::World& w) {
    for (auto* ray : w.LiveComponents<PlayerCameraRayHitSystem>()) return ray;  // the one player's
    return nullptr;
}

// Steps up to the rack's first free cell and looks into it, as a person reaches for the gap:
// close enough that a customer at the rack stands behind, not between.
void FaceFreeCell(engine::Engine& eng, RackSystem& rack) {
    FirstPersonController* player = FindPlayer(eng.world());
    RackCells* cell = FirstFreeCell(rack);
    if (!player || !cell) return;
    glm::vec3 front = rack.transform().forward();
    front.y = 0.f;
    if (glm::length(front) < 1e-4f) return;
    const glm::vec3 at = cell->transform().position();
    glm::vec3 feet = at + glm::normalize(front) * kReach;
    feet.y = player->transform().position().y;
    player->Teleport(feet);
    player->AimAt(at + glm::vec3(0.f, 0.12f, 0.f));
}

std::string ClassOf(engine::GameObject& piece) {
    return RackClassOfPiece(piece);
}

}  // namespace

bool AutoplayStocker::Tap(engine::GameObject* button) {
    auto* rt = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt || !button->activeInHierarchy()) return false;
    const glm::vec2 p = rt->screenRect().center();
    eng_.input().PointerDown(p);
    eng_.input().PointerUp(p);
    return true;
}

void AutoplayStocker::Press(const char* button) {
    eng_.input().SetButton(button, true);
    eng_.input().SetButton(button, false);
}

int AutoplayStocker::Step(const std::string& wanted) {
    switch (phase_) {
        case Phase::Idle:
            return Idle(wanted);
        case Phase::Ordering:
            return Order();
        case Phase::Buying:
            return Buy();
        case Phase::Carrying:
            return Carry();
        case Phase::Returning:
            return Return();
    }
    return kLookAgain;
}

std::vector<std::pair<std::string, int>> AutoplayStocker::Plan(const std::string& missionClass) const {
    std::vector<std::pair<std::string, int>> plan;
    MarketManager* market = MarketManager::instance.get();
    auto cat = eng_.resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    if (!market || !cat) return plan;

    std::map<std::string, int> wanted, ordered, classOrdered;
    for (auto* npc : eng_.world().FindObjectsOfType<NpcBehviour>()) {
        const NpcPurchase* list = npc->npcPurchase.get();
        if (!list || npc->ShoppingDone) continue;
        for (const auto& name : list->ItemsToScan) ++wanted[name];
    }
    for (const DeliveryLine& line : OrderBook::Load(eng_.settings()).Lines) {
        ordered[line.Name] += line.Count;
        classOrdered[store::RackClassOf(line.Name)] += line.Count;
    }
    std::map<std::string, int> room;
    for (auto& h : market->RackSystems)
        if (RackSystem* r = h.get()) room[r->RackID] += r->FreeCellCount();

    struct Short {
        const ShopItem::Item* rec;
        int by;
    };
    std::vector<Short> shorts;
    bool low = false;
    for (const auto& rec : cat->AllShopItems) {
        if (!GoodsUnlocks::Open(eng_, rec.Name)) continue;  // locked on the order screen
        const int want = wanted.count(rec.Name) ? wanted.at(rec.Name) : 0;
        const int have = market->StockOf(rec.Name) + (ordered.count(rec.Name) ? ordered.at(rec.Name) : 0);
        // Goods of the class a mission waits for count as wanted twice over.
        const int keep = store::RackClassOf(rec.Name) == missionClass ? 2 * kKeep : kKeep;
        if (have <= want || (keep > kKeep && have < want + keep)) low = true;
        if (have < want + keep) shorts.push_back({&rec, want + keep - have});
    }
    // Nothing runs low yet: no order, so orders come in batches.
    if (!low) return plan;
    std::stable_sort(shorts.begin(), shorts.end(),
                     [](const Short& a, const Short& b) { return a.by > b.by; });
    auto* wallet = EconomySystemManager::instance.get();
    // The order is charged its whole-number total.
    float cash = wallet ? static_cast<float>(wallet->Coin_Change()) : 0.f;
    for (const Short& s : shorts) {
        const std::string cls = store::RackClassOf(s.rec->Name);
        const int free = room[cls] - classOrdered[cls];
        int n = std::min({s.by, free, SupermarketInventoryItem::kMaxCount});
        if (s.rec->RetailPrice > 0.f)
            n = std::min(n, static_cast<int>(cash / s.rec->RetailPrice));
        if (n <= 0) continue;
        cash -= s.rec->RetailPrice * static_cast<float>(n);
        classOrdered[cls] += n;
        plan.emplace_back(s.rec->Name, n);
    }
    return plan;
}

int AutoplayStocker::Idle(const std::string& wanted) {
    // A screen or message over the store is the bot's to answer first.
    if (UIManager* ui = UIManager::instance.get(); !ui || !ui->WalkingTheStore()) return 1;
    // Goods in hand or waiting at the point go up first.
    PlayerCameraRayHitSystem* ray = LookRay(eng_.world());
    engine::GameObject* held = ray && ray->inHand ? ray->CurrentObjectHit.get() : nullptr;
    std::vector<engine::GameObject*> pieces = PiecesAtPoint();
    if (held) pieces.insert(pieces.begin(), held);
    for (engine::GameObject* piece : pieces)
        if (RackWithRoom(ClassOf(*piece))) {
            phase_ = Phase::Carrying;
            carry_ = CarryStep::Pick;
            skipped_.clear();
            return 1;
        }
    plan_ = Plan(wanted);
    if (plan_.empty()) return kLookAgain;
    engine::GameObject* hud = PopupOf(Popups::HUD);
    if (!Tap(hud ? hud->Find("Order") : nullptr)) return kLookAgain;
    phase_ = Phase::Ordering;
    planIndex_ = 0;
    adding_ = false;
    return kStepGap;
}

int AutoplayStocker::Order() {
    SupermarketInventory* inv = OpenOrderScreen();
    if (!inv) {
        // The screen did not open (or something else took its place): look again later.
        phase_ = Phase::Idle;
        return kLookAgain;
    }
    // A cart left from before goes first, line by line.
    if (engine::GameObject* lines = inv->SelectedItemListParent.get(); lines && planIndex_ == 0 && !adding_)
        for (const auto& line : lines->children())
            if (auto* row = line->GetComponent<SupermarketSelectedItem>();
                row && !line->pendingDestroy()) {
                engine::ui::Button* del = row->Delete.get();
                if (del && Tap(&del->gameObject())) return kStepGap;
            }
    adding_ = true;
    while (planIndex_ < plan_.size()) {
        const auto& [name, count] = plan_[planIndex_];
        SupermarketInventoryItem* card = inv->CardOf(name);
        if (!card) {
            ++planIndex_;
            continue;
        }
        engine::ui::Button* step = card->ItemCount < count ? card->Add.get() : nullptr;
        if (step && Tap(&step->gameObject())) return kStepGap;
        ++planIndex_;
        if (engine::ui::Button* add = card->AddToCart.get(); add && Tap(&add->gameObject()))
            return kStepGap;
    }
    engine::GameObject* screen = PopupOf(Popups::OrderScreen);
    if (inv->CartCount() == 0 || !Tap(screen ? screen->Find("Panel/Cart/Buy") : nullptr)) {
        Tap(inv->CloseButton ? &inv->CloseButton->gameObject() : nullptr);
        phase_ = Phase::Idle;
        return kLookAgain;
    }
    phase_ = Phase::Buying;
    tries_ = 0;
    return kStepGap;
}

int AutoplayStocker::Buy() {
    UIManager* ui = UIManager::instance.get();
    MessageBox* box = ui ? ui->messageBox() : nullptr;
    const auto shown = ui ? ui->shownMessage() : std::nullopt;
    if (!box || !shown) {
        // Paid: the screen closes itself. Anything else, after a while: give up this order.
        if (!OpenOrderScreen()) {
            ++orders_;
            phase_ = Phase::Idle;
            return kStepGap;
        }
        if (++tries_ > 30) {
            if (auto* inv = OpenOrderScreen(); inv && inv->CloseButton)
                Tap(&inv->CloseButton->gameObject());
            phase_ = Phase::Idle;
            return kLookAgain;
        }
        return 1;
    }
    // The confirmation: Yes. Any other message (not enough cash, a mission's offer): close it
    // or say No, and leave the screen.
    if (shown->rfind("Do you want to Buy", 0) == 0 && Tap(box->Yes.get())) return kStepGap;
    if (!Tap(box->Close.get())) Tap(box->No.get());
    return kStepGap;
}

int AutoplayStocker::Carry() {
    engine::World& w = eng_.world();
    PlayerCameraRayHitSystem* ray = LookRay(w);
    std::string err;
    if (!ray) {
        phase_ = Phase::Returning;
        return 1;
    }
    switch (carry_) {
        case CarryStep::Pick: {
            piece_ = nullptr;
            if (ray->inHand) {  // a piece from an earlier round goes up first
                carry_ = CarryStep::Taken;
                return 1;
            }
            for (engine::GameObject* p : PiecesAtPoint()) {
                const bool skip = std::any_of(skipped_.begin(), skipped_.end(),
                                              [p](const auto& h) { return h.get() == p; });
                if (!skip && RackWithRoom(ClassOf(*p))) {
                    piece_ = engine::Handle<engine::GameObject>(p);
                    break;
                }
            }
            if (!piece_) {
                phase_ = Phase::Returning;
                return 1;
            }
            GoTo(eng_, *piece_, err);
            carry_ = CarryStep::Take;
            tries_ = 0;
            return 1;
        }
        case CarryStep::Take:
            if (!piece_) {
                carry_ = CarryStep::Pick;
                return 1;
            }
            LookAt(eng_, AimPointOf(*piece_), err);
            Press("Action");
            carry_ = CarryStep::Taken;
            return 2;
        case CarryStep::Taken: {
            if (!ray->inHand) {
                // Something stood in the way of the look: once more, then another piece.
                if (++tries_ < kTries) {
                    carry_ = CarryStep::Take;
                    return 1;
                }
                skipped_.push_back(piece_);
                carry_ = CarryStep::Pick;
                return 1;
            }
            engine::GameObject* held = ray->CurrentObjectHit.get();
            if (!held || !RackWithRoom(ClassOf(*held))) {
                // No room after all: it stays in hand (still booked) until a cell frees up.
                phase_ = Phase::Returning;
                return 1;
            }
            carry_ = CarryStep::Place;
            tries_ = 0;
            return 1;
        }
        case CarryStep::Place:
            if (engine::GameObject* held = ray->CurrentObjectHit.get())
                if (RackSystem* rack = RackWithRoom(ClassOf(*held))) FaceFreeCell(eng_, *rack);
            Press("Place");
            carry_ = CarryStep::Placed;
            return 2;
        case CarryStep::Placed:
            if (ray->inHand) {
                if (++tries_ < kTries) {
                    carry_ = CarryStep::Place;
                    return 1;
                }
                // Something keeps standing in the way: it stays in hand for the next round.
                phase_ = Phase::Returning;
                return 1;
            }
            ++carried_;
            carry_ = CarryStep::Pick;
            return 1;
    }
    return 1;
}

int AutoplayStocker::Return() {
    for (auto* station : eng_.world().LiveComponents<CashierStation>()) station->Use();
    phase_ = Phase::Idle;
    return 10;
}

}  // namespace game::content
