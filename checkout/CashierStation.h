#pragma once
// The player's place behind the counter. Standing there (within Radius of PlayerSpot) frees
// the pointer from mouse look, so the goods on the counter and the terminal's keys can be
// tapped; Use() steps the player there facing the counter, and a player who walks onto it
// turns to face the counter (the free pointer cannot turn the view). Anywhere in the store a tap or
// touch that lands on a good lying on the counter (and on no UI) scans it.

#include "platform/engine/Object.h"

namespace game {

class FirstPersonController;

class CashierStation : public engine::Component {
    SM_COMPONENT(CashierStation, PlayerSpot, LookAt, Radius, StaffServing)
  public:
    engine::Handle<engine::GameObject> PlayerSpot;  // where the cashier stands (feet)
    engine::Handle<engine::GameObject> LookAt;      // what the cashier looks at from there
    float Radius = 1.2f;
    // A hired cashier stands at the till: while the player is away the card terminal and the
    // cash drawer keep off the player's screen (TerminalGivesWay).
    bool StaffServing = false;

    void Update() override;
    void LateUpdate() override;

    // Steps the player to PlayerSpot, looking at LookAt.
    void Use();
    // Whether the player stands at the counter.
    bool PlayerAtCounter() const;
    bool AtCounter() { return PlayerAtCounter(); }

  private:
    FirstPersonController* Player() const;
    mutable engine::Handle<FirstPersonController> player_;
    bool wasAtCounter_ = false;
};

}  // namespace game
