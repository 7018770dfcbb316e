#include "player/PlayerHand.h"

#include "player/CurvedMotion.h"
#include "player/ShelfGoods.h"
#include "platform/engine/World.h"

namespace game {

void PlayerHand::Awake() {
    engine::Handle<PlayerHand> self(this);
    published_.In(engine()) = self;
    PlaceObjectInHand.In(engine()).Set([self](engine::GameObject& obj, Action done) {
        if (PlayerHand* hand = self.get()) hand->PlaceObjectInPlayerHand(obj, std::move(done));
    });
}

void PlayerHand::OnDestroy() {
    // A hand that is gone leaves the slot empty rather than holding a dead entry point.
    if (published_.In(engine()).get() == this) {
        PlaceObjectInHand.In(engine()).Clear();
        published_.In(engine()).reset();
    }
}

void PlayerHand::PlaceObjectInPlayerHand(engine::GameObject& objectToPlace, Action OnComplete) {
    // Lifted off its shelf: its cell is free and it is no longer stock, so a sale cannot take
    // it from the hand.
    TakeOffShelf(objectToPlace);
    auto* motion = objectToPlace.GetComponent<CurvedMotion>();
    RackCells* hand = ObjectInHandParentPosition.get();
    if (hand) {
        if (motion) motion->MoveObject(*hand);
        objectToPlace.SetParent(&hand->gameObject(), true);
    }
    if (OnComplete) OnComplete();
}

engine::GameObject* PlayerHand::heldObject() const {
    RackCells* hand = ObjectInHandParentPosition.get();
    if (!hand) return nullptr;
    for (auto& ch : hand->gameObject().children())
        if (!ch->pendingDestroy()) return ch.get();
    return nullptr;
}

}  // namespace game
