#include "content/TutorialContent.h"

#include "content/UiStyle.h"
#include "checkout/ItemScanner.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "player/PickableObjectBehaviour.h"
#include "player/PlayerHand.h"
#include "tasks/TutorialManager.h"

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

// A bobbing arrow in the world, pointing down at `target` from just above its top. Hidden while
// it has no target.
class TutorialArrow : public engine::Component {
    SM_COMPONENT(TutorialArrow, target, lift)
  public:
    engine::Handle<GameObject> target;
    float lift = 0.35f;  // gap between the target's top and the arrow's tip

    void PointAt(GameObject* go, float minHeight) {
        target = engine::Handle<GameObject>(go);
        minHeight_ = minHeight;
        bool show = go != nullptr;
        for (auto* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            r->setEnabled(show);
        if (show) Place();
    }
    void Update() override {
        if (!target) {
            PointAt(nullptr, 0.f);
            return;
        }
        Place();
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
        at.y = std::max(TopOf(*go), minHeight_) + lift + 0.08f * std::sin(t * 4.f);
        transform().setPosition(at);
        transform().setEulerAngles({0.f, std::fmod(t * 90.f, 360.f), 0.f});
    }
    float minHeight_ = 0.f;
};

// The arrow: a shaft and a head pointing down, in the highlight orange, casting no shadow.
TutorialArrow& BuildArrow(engine::World& w) {
    auto& go = w.CreateObject("TutorialPointer");
    const glm::vec4 orange = pal::kOrange.vec();
    auto part = [&](engine::PrimitiveShape shape, glm::vec3 offset, glm::vec3 scale) {
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.shape = shape;
        r.color = orange;
        r.offset = offset;
        r.scale = scale;
        r.castShadows = false;
        return &r;
    };
    part(engine::PrimitiveShape::Cone, {0.f, 0.14f, 0.f}, {0.26f, 0.28f, 0.26f})->rotation = {
        180.f, 0.f, 0.f};
    part(engine::PrimitiveShape::Box, {0.f, 0.4f, 0.f}, {0.1f, 0.26f, 0.1f});
    auto& arrow = go.AddComponent<TutorialArrow>();
    arrow.PointAt(nullptr, 0.f);
    return arrow;
}

// Moves the tutorial on from what the player does: walked a few steps, holds a good, and that
// good came to rest on a shelf (a good dropped on the floor keeps the "place it" hint up).
// Meanwhile the arrow points at what the step is about: a good to take (outlined), a shelf with
// room for the good in hand, the cashier's spot behind the counter, then the customer's goods
// on the counter one by one and the card terminal.
class TutorialWatcher : public engine::Component {
    SM_COMPONENT(TutorialWatcher, player, tutorial, arrow, start)
  public:
    engine::Handle<GameObject> player;
    engine::Handle<TutorialManager> tutorial;
    engine::Handle<TutorialArrow> arrow;
    glm::vec3 start{0.f};
    static constexpr float kWalkDistance = 1.5f;

    void Start() override {
        if (auto* p = player.get()) start = p->transform().position();
    }
    void OnDisable() override { Point(nullptr); }
    void Update() override {
        TutorialManager* t = tutorial.get();
        GameObject* p = player.get();
        if (!t || !p) return;
        PlayerHand* hand = p->GetComponentInChildren<PlayerHand>();
        Advance(*t, *p, hand);
        PointFor(t->Count, *p, hand);
    }

  private:
    void Advance(TutorialManager& tm, GameObject& p, PlayerHand* hand) {
        TutorialManager* t = &tm;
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

    // What the arrow shows while step `count - 1` is up.
    void PointFor(int count, GameObject& p, PlayerHand* hand) {
        const glm::vec3 from = p.transform().position();
        switch (count) {
            case TutorialManager::PlaceGood: {  // take a good: the nearest one on a shelf
                GameObject* good = pointed_.get();
                if (!good || !OnShelf(*good, hand)) good = NearestShelfGood(from);
                Point(good, 0.f);
                break;
            }
            case TutorialManager::ServeCustomer: {  // place it: a rack with room for it
                GameObject* held = hand ? hand->heldObject() : nullptr;
                Point(held ? RackWithRoom(*held, from) : held_.get(), 0.f);
                break;
            }
            case TutorialManager::TypeTotal:  // meet the customer behind the counter
                Point(world().FindPath("/Store/Checkout/CashierSpot"), 1.2f);
                break;
            case TutorialManager::Done:  // tap the goods, then the terminal
                Point(NextCounterGood() ? NextCounterGood()
                                        : world().FindPath("/Store/Checkout/CardTerminal"),
                      0.f);
                break;
            default:
                Point(nullptr);
                break;
        }
    }

    // Points the arrow at `go` and outlines it when it is a good on a shelf.
    void Point(GameObject* go, float minHeight = 0.f) {
        if (go == pointed_.get() && go) return;
        if (auto* old = pointed_.get(); old && outlined_)
            if (auto* o = old->GetComponent<engine::Outline>()) o->outlineOn = false;
        pointed_ = engine::Handle<GameObject>(go);
        outlined_ = false;
        if (go && go->GetComponent<Item>() && go->GetComponent<PickableObjectBehaviour>())
            if (auto* o = go->GetComponent<engine::Outline>(); o && !o->outlineOn)
                outlined_ = o->outlineOn = true;
        if (auto* a = arrow.get()) a->PointAt(go, minHeight);
    }

    GameObject* NearestShelfGood(const glm::vec3& from) const {
        auto market = MarketManager::instance;
        if (!market) return nullptr;
        GameObject* best = nullptr;
        float bestDist = 0.f;
        for (auto& h : market->CurrentShopItems)
            if (Item* piece = h.get(); piece && piece->gameObject().activeInHierarchy()) {
                const float d = glm::distance(piece->transform().position(), from);
                if (!best || d < bestDist) best = &piece->gameObject(), bestDist = d;
            }
        return best;
    }

    // The nearest rack of the held good's class with a free cell.
    GameObject* RackWithRoom(GameObject& held, const glm::vec3& from) const {
        auto* pick = held.GetComponent<PickableObjectBehaviour>();
        GameObject* best = nullptr;
        float bestDist = 0.f;
        for (auto* rack : world().LiveComponents<RackSystem>()) {
            if (pick && !pick->RackID.empty() && rack->RackID != pick->RackID) continue;
            if (rack->FreeCellCount() == 0) continue;
            const float d = glm::distance(rack->transform().position(), from);
            if (!best || d < bestDist) best = &rack->gameObject(), bestDist = d;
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
};

}  // namespace

GameObject& BuildTutorial(engine::World& w, GameObject& player) {
    GameObject& canvas = MakeCanvas(w, "TutorialCanvas", 20);
    GameObject& root = Element(canvas, "Tutorial", RectSpec::Fill());
    // The hints sit over every screen but never take a tap meant for what lies below.
    root.AddComponent<CanvasGroup>().blocksRaycasts = false;
    auto& tm = root.AddComponent<TutorialManager>();
    int i = 0;
    for (const char* hint : kTutorialHints) {
        GameObject& card =
            RoundPanel(root, "Step" + std::to_string(i + 1),
                       RectSpec::At(kBottom, {0.f, 190.f}, {1500.f, 130.f}), pal::kPanel, 40.f);
        RoundPanel(card, "Number", RectSpec::At(kLeft, {20.f, 0.f}, {96.f, 96.f}), pal::kOrange,
                   48.f);
        BoldLabel(*card.Find("Number"), "Text", std::to_string(i + 1), RectSpec::Fill(), 56.f,
                  pal::kWhite);
        BoldLabel(card, "Hint", hint, RectSpec::Fill(140.f, 0.f, 30.f, 0.f), 46.f, pal::kInk,
                  TextAnchor::MiddleLeft);
        card.SetActive(false);
        tm.TutorialSequenceList.emplace_back(&card);
        ++i;
    }
    auto& watch = root.AddComponent<TutorialWatcher>();
    watch.player = engine::Handle<GameObject>(&player);
    watch.tutorial = engine::Handle<TutorialManager>(&tm);
    watch.arrow = engine::Handle<TutorialArrow>(&BuildArrow(w));
    return root;
}

}  // namespace game::content
