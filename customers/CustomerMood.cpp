#include "customers/CustomerMood.h"

#include "customers/CheckoutQueue.h"
#include "customers/NpcBehviour.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

#include <algorithm>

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

void CustomerMood::LateUpdate() {
    engine::WorldLabel* b = Bubble.get();
    if (!b || !b->gameObject().activeSelf()) return;
    b->gameObject().transform().setPosition(
        BubbleSpot(engine::Camera::main(world()), transform().position(), b->size * 0.6f));
}

glm::vec3 BubbleSpot(const engine::Camera* cam, glm::vec3 feet, float halfHeight) {
    const glm::vec3 up{0.f, 1.f, 0.f};
    const glm::vec3 over = feet + up * CustomerMood::kBubbleHeight;
    if (!cam) return over;
    // Below the view's top edge and the HUD's mission bar across it (its top seventh; screen
    // y grows downwards).
    const float margin = 0.16f * cam->screenSize().y;
    const glm::vec3 top = cam->WorldToScreenPoint(over + up * halfHeight);
    if (top.z <= 0.f || top.y >= margin) return over;  // behind the viewer, or seen as it is
    glm::vec3 at = over;
    const glm::vec3 eye = cam->transform().position();
    const glm::vec2 toEye{eye.x - feet.x, eye.z - feet.z};
    if (const float d = glm::length(toEye); d > 0.5f)
        at += glm::vec3(toEye.x, 0.f, toEye.y) / d * 0.35f;
    // As high as the view's top edge reaches at that depth, below the head if need be.
    const glm::vec3 q = cam->WorldToScreenPoint(at);
    if (q.z <= 0.f) return over;
    const glm::vec3 edge = cam->ScreenToWorldPoint({q.x, margin, q.z});
    at.y = std::max(std::min(over.y, edge.y - halfHeight), CustomerMood::kLowestBubble);
    return at;
}

void CustomerMood::Hide() {
    if (engine::WorldLabel* b = Bubble.get()) b->gameObject().SetActive(false);
}

}  // namespace game
