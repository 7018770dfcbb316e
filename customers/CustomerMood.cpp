#include "customers/CustomerMood.h"

#include "customers/CheckoutQueue.h"
#include "customers/NpcBehviour.h"

#include "platform/engine/Engine.h"

namespace game {

NpcBehviour* CustomerMood::npc() const {
    return gameObject().GetComponent<NpcBehviour>();
}

void CustomerMood::Update() {
    NpcBehviour* n = npc();
    if (!n || n->ShoppingDone || !(n->hasPicked || n->waitingForGoods)) return;
    Waited += engine().time().deltaTime;
    if (Waited < Patience) return;
    Mood = "cross";
    Say("X", {0.85f, 0.15f, 0.15f, 1.f});
    engine().log().Info("{} ran out of patience and leaves", gameObject().name());
    n->GiveUp(n->waitingForGoods ? NpcBehviour::kMissingGoods : NpcBehviour::kWaitedTooLong);
}

void CustomerMood::Served() {
    if (!Mood.empty()) return;
    if (PricedOut || Waited > Patience * 0.5f) return;
    Mood = "happy";
    Say(":)", {0.15f, 0.6f, 0.25f, 1.f});
}

void CustomerMood::Say(const std::string& text, glm::vec4 color) {
    engine::WorldLabel* b = Bubble.get();
    if (!b) return;
    // The line takes the place of the missing-goods bubble.
    if (auto* list = gameObject().GetComponent<NpcPurchase>()) list->Hide();
    b->text = text;
    b->color = color;
    b->gameObject().SetActive(true);
    CancelInvoke();
    Invoke(&CustomerMood::Hide, kBubbleSeconds);
}

void CustomerMood::Hide() {
    if (engine::WorldLabel* b = Bubble.get()) b->gameObject().SetActive(false);
}

}  // namespace game
