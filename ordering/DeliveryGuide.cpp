/*
 * Turns changes in the delivery point's book into a timed notice and a destination for the
 * guidance line. Start fills the unset handles and remembers where the line led; Update does
 * nothing before that. Update then ages the notice, compares the book's lines with the ids already
 * seen, and picks a destination from the point's Waiting and Travelling counts.
 */
#include "ordering/DeliveryGuide.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

#include <cmath>

namespace game {

std::string DeliveryGuide::OnItsWayText(const std::string& goods, int seconds) {
    return "Order on its way: " + goods + ", at the delivery point in " + std::to_string(seconds) +
           " s. Or fetch it now: drive the truck from the yard beside the store to its bay.";
}

std::string DeliveryGuide::ArrivedText(const std::string& goods) {
    return "Your order has arrived: " + goods + " at the delivery point. Follow the green line.";
}

void DeliveryGuide::Start() {
    if (!Guide)
        if (engine::GameObject* g = world().Find(kGuidePath))
            Guide = engine::Handle<NavmeshPathDraw>(g->GetComponent<NavmeshPathDraw>());
    // Must be read before Lead first redirects the line, or the original destination is lost.
    if (!Home)
        if (NavmeshPathDraw* g = Guide.get()) Home = g->destination;
    if (!Notice) Notice = engine::Handle<engine::GameObject>(world().FindPath(kNoticePath));
    if (!NoticeText)
        if (engine::GameObject* n = Notice.get())
            NoticeText =
                engine::Handle<engine::ui::Text>(n->GetComponentInChildren<engine::ui::Text>(true));
    engine::SetActive(Notice, false);
    started_ = true;
}

void DeliveryGuide::OnDisable() {
    // The notice lives on the run-wide HUD: it goes with the store.
    engine::SetActive(Notice, false);
    shownFor = -1.f;
}

void DeliveryGuide::Say(const std::string& text) {
    if (engine::ui::Text* t = NoticeText.get()) t->text = text;
    engine::SetActive(Notice, true);
    // Restarts the timer, so a text that replaces another gets the full noticeSeconds.
    shownFor = 0.f;
    engine().log().Info("Delivery notice: {}", text);
}

void DeliveryGuide::Lead(engine::GameObject* target) {
    // An empty leading_ equals a null target; led_ lets the first call through even then.
    if (led_ && leading_.get() == target) return;
    led_ = true;
    leading_ = engine::Handle<engine::GameObject>(target);
    if (NavmeshPathDraw* g = Guide.get()) g->SetDestination(leading_);
}

void DeliveryGuide::Update() {
    if (!started_) return;
    if (shownFor >= 0.f) {
        shownFor += engine().time().deltaTime;
        if (shownFor >= noticeSeconds) {
            shownFor = -1.f;
            engine::SetActive(Notice, false);
        }
    }
    // Checked after the timer, so a notice still expires when there is no point.
    DeliveryPoint* point = Point.get();
    if (!point) return;

    // New lines on their way and new arrivals, each said once.
    std::string leaving, landed;
    float soonest = -1.f;
    auto add = [](std::string& list, const DeliveryLine& l) {
        if (!list.empty()) list += ", ";
        list += std::to_string(l.Count) + " x " + l.Name;
    };
    for (const DeliveryLine& line : point->book.Lines) {
        // Negative SecondsLeft means the point has not set a travel time yet, so the line is left
        // for a later frame.
        if (!line.Arrived && line.SecondsLeft >= 0.f && travelling_.insert(line.Id).second) {
            add(leaving, line);
            // Times of 12.5 and 7.2 keep 7.2, shown as 8 s.
            soonest = soonest < 0.f ? line.SecondsLeft : std::min(soonest, line.SecondsLeft);
        }
        if (line.Arrived && arrived_.insert(line.Id).second) add(landed, line);
    }
    if (!landed.empty())
        Say(ArrivedText(landed));
    else if (!leaving.empty())
        Say(OnItsWayText(leaving, static_cast<int>(std::ceil(soonest))));

    // Waiting goods win: with 2 waiting and 3 travelling, the line leads to the point.
    if (point->Waiting > 0)
        Lead(&point->gameObject());
    else if (point->Travelling > 0 && Truck)
        Lead(Truck.get());
    else
        Lead(Home.get());
}

}  // namespace game
