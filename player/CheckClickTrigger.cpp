#include "player/CheckClickTrigger.h"

#include "player/PlayerHand.h"

namespace game {

void CheckClickTrigger::PlayerHandAction() {
    if (!PlayerHand::PlaceObjectInHand.isSet()) return;
    Action done;
    if (OnEventComplete.isSet()) {
        // The completion step is read when the hand calls it, as a field would be.
        engine::Handle<CheckClickTrigger> self(this);
        done = [self] {
            if (CheckClickTrigger* t = self.get()) t->OnEventComplete.Invoke();
        };
    }
    PlayerHand::PlaceObjectInHand.Invoke(gameObject(), std::move(done));
}

}  // namespace game
