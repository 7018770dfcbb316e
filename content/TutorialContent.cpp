#include "content/TutorialContent.h"

#include "content/UiStyle.h"
#include "market/RackSystem.h"
#include "player/PlayerHand.h"
#include "checkout/ItemScanner.h"
#include "tasks/TutorialManager.h"
#include "ui/UIManager.h"

#include <glm/glm.hpp>

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

namespace {

// Moves the tutorial on from what the player does: walked a few steps, holds a good, and that
// good came to rest on a shelf (a good dropped on the floor keeps the "place it" hint up).
class TutorialWatcher : public engine::Component {
    SM_COMPONENT(TutorialWatcher, player, tutorial, hints, start)
  public:
    engine::Handle<GameObject> player;
    engine::Handle<TutorialManager> tutorial;
    engine::Handle<CanvasGroup> hints;  // hidden while a screen or message is over the store
    glm::vec3 start{0.f};
    static constexpr float kWalkDistance = 1.5f;

    void Start() override {
        if (auto* p = player.get()) start = p->transform().position();
    }
    void Update() override {
        TutorialManager* t = tutorial.get();
        GameObject* p = player.get();
        if (!t || !p) return;
        if (CanvasGroup* g = hints.get()) {
            const UIManager* ui = UIManager::instance.get();
            g->alpha = !ui || ui->WalkingTheStore() ? 1.f : 0.f;
        }
        PlayerHand* hand = p->GetComponentInChildren<PlayerHand>();
        switch (t->Count) {
            case TutorialManager::TakeGood:  // the walk step is up
                if (glm::distance(p->transform().position(), start) > kWalkDistance)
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

  private:
    static bool OnShelf(GameObject& good, PlayerHand* hand) {
        engine::Transform* parent = good.transform().parent();
        if (!parent) return false;
        auto* cell = parent->gameObject().GetComponent<RackCells>();
        return cell && (!hand || cell != hand->ObjectInHandParentPosition.get());
    }
    engine::Handle<GameObject> held_;
    int salesSeen_ = 0;
};

}  // namespace

GameObject& BuildTutorial(engine::World& w, GameObject& player) {
    GameObject& canvas = MakeCanvas(w, "TutorialCanvas", 20);
    GameObject& root = Element(canvas, "Tutorial", RectSpec::Fill());
    // The hints never take a tap meant for what lies below; they step aside while a screen or a
    // message is over the store.
    auto& group = root.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    auto& tm = root.AddComponent<TutorialManager>();
    int i = 0;
    for (const char* hint : kTutorialHints) {
        GameObject& card =
            // Bottom left, clear of the player's keys and the card terminal on the right.
            RoundPanel(root, "Step" + std::to_string(i + 1),
                       RectSpec::At(kBottom, {-340.f, 190.f}, {1180.f, 130.f}), pal::kPanel, 40.f);
        RoundPanel(card, "Number", RectSpec::At(kLeft, {20.f, 0.f}, {96.f, 96.f}), pal::kOrange,
                   48.f);
        BoldLabel(*card.Find("Number"), "Text", std::to_string(i + 1), RectSpec::Fill(), 56.f,
                  pal::kWhite);
        BoldLabel(card, "Hint", hint, RectSpec::Fill(140.f, 0.f, 30.f, 0.f), 38.f, pal::kInk,
                  TextAnchor::MiddleLeft);
        card.SetActive(false);
        tm.TutorialSequenceList.emplace_back(&card);
        ++i;
    }
    auto& watch = root.AddComponent<TutorialWatcher>();
    watch.player = engine::Handle<GameObject>(&player);
    watch.tutorial = engine::Handle<TutorialManager>(&tm);
    watch.hints = engine::Handle<CanvasGroup>(&group);
    return root;
}

}  // namespace game::content
