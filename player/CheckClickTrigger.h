#pragma once
// The component on every object that reacts to the look ray. Its authored events are the seam
// between the ray and the object's content: the take action raises CallEventOnClick, dropping
// the carried object raises CallEventOnDrop, sending it into a rack cell raises CallEventOnPlace.

#include "core/Callback.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"

namespace game {

class CheckClickTrigger : public engine::Component {
    SM_COMPONENT(CheckClickTrigger, CallEventOnClick, CallEventOnDrop, CallEventOnPlace,
                 OnEventComplete)
  public:
    engine::AuthoredEvent<> CallEventOnClick;
    engine::AuthoredEvent<> CallEventOnDrop;
    engine::AuthoredEvent<> CallEventOnPlace;
    // Set by the look ray just before CallEventOnClick; the hand runs it once the object is in
    // the hand.
    Callback OnEventComplete;

    // Hands this object to the player's hand (PlayerHand::PlaceObjectInHand) with
    // OnEventComplete as the completion step. Nothing happens when no hand is published.
    // A carryable object's CallEventOnClick is wired to it.
    void PlayerHandAction();
};

}  // namespace game
