#include "tasks/TutorialContent.h"

#include "art/Shapes.h"
#include "art/UiStyle.h"
#include "checkout/ItemScanner.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "player/PickableObjectBehaviour.h"
#include "player/PlayerHand.h"
#include "tasks/TutorialManager.h"
#include "ui/BannerSafeArea.h"
#include "ui/UIManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiOutline.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"

#include <cmath>
#include <glm/glm.hpp>

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

namespace {

// A bobbing arrow in the world, pointing down at `target` from just above its top; for a good
// or a cell inside a rack it hangs a little in front of it, towards the viewer, so the boards
// do not hide it. Hidden while it has no target.
class TutorialArrow : public engine::Component {
    SM_COMPONENT(TutorialArrow, target, viewer, lift, inFront)
  public:
    engine::Handle<GameObject> target;
    engine::Handle<GameObject> viewer;  // the player
    float lift = 0.3f;                  // gap between the target's top and the arrow's tip
    float inFront = 0.f;                // how far towards the viewer it hangs

    // `minHeight`: the tip never goes lower (a spot on the floor is pointed at from eye height).
    void PointAt(GameObject* go, float minHeight, float front, float gap) {
        target = engine::Handle<GameObject>(go);
        minHeight_ = minHeight;
        inFront = front;
        lift = gap;
        const bool show = go != nullptr;
        for (auto* r : gameObject().GetComponents<engine::MeshRenderer>()) r->setEnabled(show);
        if (show) Place();
    }
    void Update() override {
        if (!target) {
            if (shown()) PointAt(nullptr, 0.f, 0.f, lift);
            return;
        }
        Place();
    }
    bool shown() const {
        auto parts = gameObject().GetComponents<engine::MeshRenderer>();
        return !parts.empty() && parts.front()->enabled();
    }

  private:
    // The highest point of the target's colliders (its own position when it has none).
    static float TopOf(GameObject& go) {
        float top = go.transform().position().y;
        for (auto* box : go.GetComponentsInChildren<engine::BoxCollider>()) {
            if (box->isTrigger) continue;
            const glm::vec3 p = box->gameObject().transform().position();
            top = std::max(top, p.y + box->center.y + box->size.y * 0.5f);
        }
        return top;
    }
    void Place() {
        GameObject* go = target.get();
        if (!go) return;
        const float t = static_cast<float>(engine().time().unscaledTime);
        glm::vec3 at = go->transform().position();
        if (GameObject* v = viewer.get(); v && inFront > 0.f) {
            glm::vec3 to = v->transform().position() - at;
            to.y = 0.f;
            if (glm::length(to) > 1e-3f) at += glm::normalize(to) * inFront;
        }
        at.y = std::max(TopOf(*go), minHeight_) + lift + 0.06f * std::sin(t * 4.f);
        transform().setPosition(at);
        transform().setEulerAngles({0.f, std::fmod(t * 90.f, 360.f), 0.f});
    }
    float minHeight_ = 0.f;
};

// The arrow: a shaft and a head pointing down, in the highlight orange, casting no shadow.
TutorialArrow& BuildArrow(engine::World& w, GameObject& player) {
    auto& go = w.CreateObject("TutorialPointer");
    const glm::vec4 orange = pal::kOrange.vec();
    auto part = [&](engine::PrimitiveShape shape, glm::vec3 offset, glm::vec3 scale) {
        return &Draw(go, shape, orange, offset, scale, false);
    };
    part(engine::PrimitiveShape::Cone, {0.f, 0.15f, 0.f}, {0.32f, 0.3f, 0.32f})->rotation = {
        180.f, 0.f, 0.f};
    part(engine::PrimitiveShape::Box, {0.f, 0.45f, 0.f}, {0.12f, 0.3f, 0.12f});
    auto& arrow = go.AddComponent<TutorialArrow>();
    arrow.viewer = engine::Handle<GameObject>(&player);
    arrow.PointAt(nullptr, 0.f, 0.f, arrow.lift);
    return arrow;
}

// Moves the tutorial on from what the player does: walked a few steps, holds a good, and that
// good came to rest on a shelf (a good dropped on the floor keeps the "place it" hint up).
// Meanwhile the arrow points at what the step is about: a good to take (outlined), the free
// cell the good in hand would go to, the cashier's spot behind the counter, then the customer's
// goods on the counter one by one and the card terminal.
class TutorialWatcher : public engine::Component {
    SM_COMPONENT(TutorialWatcher, player, tutorial, arrow, start, touchWording)
  public:
    engine::Handle<GameObject> player;
    engine::Handle<TutorialManager> tutorial;
    engine::Handle<TutorialArrow> arrow;
    glm::vec3 start{0.f};
    bool touchWording = false;  // the hints name the on-screen stick and buttons
    static constexpr float kWalkDistance = 1.5f;
    static constexpr float kInFront = 0.35f;  // the arrow hangs in front of a shelf's boards
    static constexpr float kNearCounter = 2.f;

    void Start() override {
        if (auto* p = player.get()) start = p->transform().position();
    }
    void OnDisable() override { Point(nullptr, 0.f, 0.f, 0.f); }
    void Update() override {
        TutorialManager* t = tutorial.get();
        GameObject* p = player.get();
        if (!t || !p) return;
        PlayerHand* hand = p->GetComponentInChildren<PlayerHand>();
        Word(*t);
        Advance(*t, *p, hand);
        PointFor(t->Count, *p, hand);
    }
    // A popup or message is read first: the hint waits behind it instead of covering its
    // buttons. Decided late in the frame, so what routines opened after the updates (the
    // mission popup, the player's answer) is hidden from the frame it shows.
    void LateUpdate() override {
        if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
            const UIManager* ui = UIManager::instance.get();
            const bool screenUp = ui && !ui->WalkingTheStore();  // the order screen, the bag...
            group->alpha = PopupShown() || screenUp ? 0.f : 1.f;
        }
    }

  private:
    // The hints name the controls the player has. The on-screen ones show only while walking,
    // so the wording is chosen then and kept while a screen is over the store.
    void Word(TutorialManager& t) {
        const engine::App& app = engine().app();
        if (!app.walking || (worded_ && app.touchControls == touchWording)) return;
        worded_ = true;
        touchWording = app.touchControls;
        for (size_t i = 0; i < t.TutorialSequenceList.size() && i < std::size(kTutorialHints); ++i)
            if (GameObject* card = t.TutorialSequenceList[i].get())
                if (GameObject* hint = card->Find("Hint"))
                    if (auto* text = hint->GetComponent<Text>())
                        text->text =
                            touchWording ? kTutorialHints[i].touch : kTutorialHints[i].keys;
    }
    void Advance(TutorialManager& tm, GameObject& p, PlayerHand* hand) {
        TutorialManager* t = &tm;  // the steps below advance it
        switch (t->Count) {
            case TutorialManager::TakeGood:  // the walk step is up
                if (glm::distance(p.transform().position(), start) > kWalkDistance)
                    t->PlayerWalked();
                break;
            case TutorialManager::PlaceGood:
                if (hand && hand->heldObject()) {
                    held_ = engine::Handle<GameObject>(hand->heldObject());
                    t->GoodTaken();
                }
                break;
            case TutorialManager::ServeCustomer:
                if (GameObject* good = held_.get(); good && OnShelf(*good, hand))
                    t->GoodPlaced();
                else if (hand && hand->heldObject())
                    held_ = engine::Handle<GameObject>(hand->heldObject());
                break;
            case TutorialManager::TypeTotal:  // "a customer is coming" is up
                if (ItemScanner* scanner = ItemScanner::instance.get();
                    scanner && scanner->saleCustomer()) {
                    salesSeen_ = scanner->SalesCompleted;
                    t->CustomerAtCounter();
                }
                break;
            case TutorialManager::Done:
                if (ItemScanner* scanner = ItemScanner::instance.get();
                    scanner && scanner->SalesCompleted > salesSeen_)
                    t->SaleDone();
                break;
            default:
                break;
        }
    }

    // A popup, the message box or the player's own speech bubble is up.
    bool PopupShown() const {
        if (auto* p = player.get())
            if (auto* bubble = p->Find("PlayerControls/PlayerBubble");
                bubble && bubble->activeInHierarchy())
                return true;
        auto ui = UIManager::instance;
        if (!ui) return false;
        if (ui->shownMessage()) return true;
        auto* popup = ui->_currentPopup.Popup.get();
        return popup && popup->activeInHierarchy() && ui->_currentPopup.Type != Popups::HUD;
    }

    // What the arrow shows while step `count - 1` is up.
    void PointFor(int count, GameObject& p, PlayerHand* hand) {
        switch (count) {
            case TutorialManager::PlaceGood: {  // take a good: one on a shelf ahead
                GameObject* good = ShelfGoodAhead(p);
                // Keep the one pointed at unless another is clearly more ahead: no flicker.
                if (GameObject* now = pointed_.get(); good && now && now->GetComponent<Item>() &&
                                                      OnShelf(*now, hand) &&
                                                      Score(p, *now) < 1.3f * Score(p, *good))
                    good = now;
                Point(good, 0.f, kInFront, 0.08f);
                break;
            }
            case TutorialManager::ServeCustomer: {  // place it: the free cell it would go to
                GameObject* held = hand ? hand->heldObject() : nullptr;
                if (held)
                    Point(FreeCellFor(*held, p.transform().position()), 0.f, kInFront, 0.1f);
                else
                    Point(held_.get(), 0.f, 0.f, 0.15f);  // dropped: pick it up again
                break;
            }
            case TutorialManager::TypeTotal:  // meet the customer behind the counter
                if (PlayerAtCounter())
                    Point(nullptr, 0.f, 0.f, 0.f);  // there: wait for the customer
                else
                    PointAtCounter();
                break;
            case TutorialManager::Done: {  // behind the counter: tap the goods, then the terminal
                if (!PlayerAtCounter()) {
                    PointAtCounter();
                    break;
                }
                GameObject* good = NextCounterGood();
                Point(good ? good : world().FindPath("/Store/Checkout/CardTerminal"), 0.f, 0.f,
                      0.1f);
                break;
            }
            default:
                Point(nullptr, 0.f, 0.f, 0.f);
                break;
        }
    }

    void PointAtCounter() {
        Point(world().FindPath("/Store/Checkout/CashierSpot"), 1.1f, 0.f, 0.3f);
    }
    // Behind the counter, within reach of its goods (standing on the spot is not needed).
    bool PlayerAtCounter() const {
        auto* spot = world().FindPath("/Store/Checkout/CashierSpot");
        auto* p = player.get();
        if (!spot || !p) return true;
        glm::vec3 d = p->transform().position() - spot->transform().position();
        d.y = 0.f;
        return glm::length(d) < kNearCounter;
    }

    // Points the arrow at `go` and outlines it when it is a good on a shelf.
    void Point(GameObject* go, float minHeight, float front, float gap) {
        if (go && go == pointed_.get()) return;
        if (auto* old = pointed_.get(); old && outlined_)
            if (auto* o = old->GetComponent<engine::Outline>()) o->outlineOn = false;
        pointed_ = engine::Handle<GameObject>(go);
        outlined_ = false;
        if (go && go->GetComponent<Item>() && go->GetComponent<PickableObjectBehaviour>())
            if (auto* o = go->GetComponent<engine::Outline>(); o && !o->outlineOn)
                outlined_ = o->outlineOn = true;
        if (auto* a = arrow.get(); a && (go || a->shown())) a->PointAt(go, minHeight, front, gap);
    }

    // Lower for goods nearer and more straight ahead of the player.
    static float Score(GameObject& p, GameObject& good) {
        glm::vec3 ahead = p.transform().forward();
        ahead.y = 0.f;
        if (glm::length(ahead) > 1e-4f) ahead = glm::normalize(ahead);
        glm::vec3 to = good.transform().position() - p.transform().position();
        to.y = 0.f;
        const float d = glm::length(to);
        const float facing = d > 1e-4f ? glm::dot(to / d, ahead) : 1.f;
        return d * (2.f - facing);
    }

    // The good on a shelf the player is most nearly facing, nearer ones first.
    GameObject* ShelfGoodAhead(GameObject& p) const {
        auto market = MarketManager::instance;
        if (!market) return nullptr;
        GameObject* best = nullptr;
        float bestScore = 0.f;
        for (auto& h : market->CurrentShopItems)
            if (Item* piece = h.get(); piece && piece->gameObject().activeInHierarchy()) {
                const float score = Score(p, piece->gameObject());
                if (!best || score < bestScore) best = &piece->gameObject(), bestScore = score;
            }
        return best;
    }

    // The first free cell (the one it would go to) of the nearest rack of the held good's class.
    GameObject* FreeCellFor(GameObject& held, const glm::vec3& from) const {
        auto* pick = held.GetComponent<PickableObjectBehaviour>();
        GameObject* best = nullptr;
        float bestDist = 0.f;
        for (auto* rack : world().LiveComponents<RackSystem>()) {
            if (pick && !pick->RackID.empty() && rack->RackID != pick->RackID) continue;
            GameObject* cell = nullptr;
            for (auto& row : rack->RackRowsList)
                if (auto* r = row.get(); r && !cell)
                    for (auto& c : r->RackCellsList)
                        if (auto* each = c.get(); each && !each->isFilled) {
                            cell = &each->gameObject();
                            break;
                        }
            if (!cell) continue;
            const float d = glm::distance(rack->transform().position(), from);
            if (!best || d < bestDist) best = cell, bestDist = d;
        }
        return best;
    }

    // The first of the customer's goods on the counter still waiting to be tapped.
    GameObject* NextCounterGood() const {
        auto* points = world().FindPath("/Store/Checkout/ScanPoints");
        if (!points) return nullptr;
        for (auto* scan : points->GetComponentsInChildren<ItemScanBehaviour>())
            if (!scan->Moving && !scan->Moved) return &scan->gameObject();
        return nullptr;
    }

    static bool OnShelf(GameObject& good, PlayerHand* hand) {
        engine::Transform* parent = good.transform().parent();
        if (!parent) return false;
        auto* cell = parent->gameObject().GetComponent<RackCells>();
        return cell && (!hand || cell != hand->ObjectInHandParentPosition.get());
    }
    engine::Handle<GameObject> held_;
    engine::Handle<GameObject> pointed_;
    bool outlined_ = false;  // the outline on pointed_ is ours to switch off
    int salesSeen_ = 0;
    bool worded_ = false;
};

}  // namespace

GameObject& BuildTutorial(engine::World& w, GameObject& player) {
    GameObject& canvas = MakeCanvas(w, "TutorialCanvas", 20);
    GameObject& root = Element(canvas, "Tutorial", RectSpec::Fill());
    // The hints never take a tap meant for what lies below; they step aside while a screen or a
    // message is over the store.
    auto& group = root.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    group.alpha = 0.f;  // until the watcher has looked: the store opens behind its loading screen
    auto& tm = root.AddComponent<TutorialManager>();
    // The cards rise above the ad banner while it shows.
    auto& safe = canvas.AddComponent<BannerSafeArea>();
    int i = 0;
    for (const TutorialHint& hint : kTutorialHints) {
        // Low on the left, right of where touch screens put the stick and left of the Talk
        // key: clear of the action keys on the right and of the notices above it.
        GameObject& card =
            RoundPanel(root, "Step" + std::to_string(i + 1),
                       RectSpec::At(kBottomLeft, {320.f, 40.f}, {720.f, 170.f}), pal::kPanel, 40.f);
        RoundPanel(card, "Number", RectSpec::At(kLeft, {20.f, 0.f}, {96.f, 96.f}), pal::kOrange,
                   48.f);
        BoldLabel(*card.Find("Number"), "Text", std::to_string(i + 1), RectSpec::Fill(), 56.f,
                  pal::kWhite);
        BoldLabel(card, "Hint", hint.keys, RectSpec::Fill(140.f, 0.f, 30.f, 0.f), 36.f, pal::kInk,
                  TextAnchor::MiddleLeft);
        card.SetActive(false);
        tm.TutorialSequenceList.emplace_back(&card);
        safe.Raised.emplace_back(&card);
        ++i;
    }
    auto& watch = root.AddComponent<TutorialWatcher>();
    watch.player = engine::Handle<GameObject>(&player);
    watch.tutorial = engine::Handle<TutorialManager>(&tm);
    watch.arrow = engine::Handle<TutorialArrow>(&BuildArrow(w, player));
    return root;
}

}  // namespace game::content
