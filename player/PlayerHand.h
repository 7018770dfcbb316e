#pragma once
// The player's hand. It receives carried objects: a picked-up piece flies into the hand's cell
// on its curved path and hangs under that cell, so it follows the player's view.
//
// The hand publishes its entry point in the slot PlaceObjectInHand when it is created
// (replacing an earlier hand's in the same engine; each engine has its own slot);
// CheckClickTrigger::PlayerHandAction calls through that slot.

#include "core/Callback.h"
#include "market/RackSystem.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"

namespace game {

// The hand's entry point: the object to take and the step to run once it is in the hand.
using PlaceInHandSlot = engine::Slot<engine::GameObject&, Action>;

}  // namespace game

namespace engine {

// Reflected as whether a hand is published; it cannot be set from JSON.
template <>
struct JsonCodec<game::PlaceInHandSlot> {
    static Json Write(const game::PlaceInHandSlot& s) { return Json{{"set", s.isSet()}}; }
    static bool Read(const Json&, game::PlaceInHandSlot&, const ReadContext&) { return false; }
};

}  // namespace engine

namespace game {

class PlayerHand : public engine::Component {
    SM_COMPONENT(PlayerHand, PlaceObjectInHand, ObjectInHandParentPosition)
  public:
    static inline engine::PerEngine<PlaceInHandSlot> PlaceObjectInHand;
    // The cell that stands for the hand: carried objects fly to it and hang under it.
    engine::Handle<RackCells> ObjectInHandParentPosition;

    void Awake() override;
    void OnDestroy() override;

    // Takes `objectToPlace` into the hand:
    //  1. a piece resting in a cell leaves it (TakeOffShelf): the cell is free and a piece in
    //     the hand is no longer stock;
    //  2. it flies to the hand cell on its curved motion;
    //  3. it becomes a child of the hand cell at once, so it follows the player while it flies;
    //  4. OnComplete runs when given.
    void PlaceObjectInPlayerHand(engine::GameObject& objectToPlace, Action OnComplete);

    // The same with nothing to run afterwards.
    void TakeObject(engine::GameObject& objectToPlace) { PlaceObjectInPlayerHand(objectToPlace, {}); }
    // The object now hanging under the hand cell (null when the hand is empty).
    engine::GameObject* heldObject() const;

  private:
    static inline engine::Instance<PlayerHand> published_;
};

}  // namespace game
