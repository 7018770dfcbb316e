#pragma once
// The autoplay bot's stock keeper: keeps the shelves stocked the way a player does, through
// the input layer and the real ordering code.
//
// When a kind of goods runs low (stock on the shelves plus what is ordered against what the
// customers in the store still want), it taps the HUD's "Order" key, clears the cart, steps
// the cards of the short kinds to their quantities, adds them, taps Buy and answers Yes. The
// order travels to the delivery point like any other. Once pieces wait there, it walks the
// player to each (as a script's `goto` does), presses Action to take it in hand, walks to a
// rack of its class with room and presses Place; then it steps back behind the counter.
//
// The bot calls Step() whenever it has nothing better to do, and on every frame while Busy();
// Step returns the frames to wait before the next call.

#include "staff/StockSkills.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace game {
class RackCells;
class RackSystem;
}  // namespace game

namespace game::content {

using game::FirstFreeCell;  // staff/StockSkills.h

class AutoplayStocker {
  public:
    explicit AutoplayStocker(engine::Engine& eng) : eng_(eng) {}

    // `wanted` names a rack class a mission waits for goods of ("" for none): ordered first.
    int Step(const std::string& wanted = {});
    bool Busy() const { return phase_ != Phase::Idle; }
    // Orders bought and pieces carried to the racks so far (for the bot's report).
    int orders() const { return orders_; }
    int carried() const { return carried_; }

  private:
    enum class Phase { Idle, Ordering, Buying, Carrying, Returning };
    enum class CarryStep { Pick, Take, Taken, Place, Placed };

    int Idle(const std::string& wanted);
    int Order();
    int Buy();
    int Carry();
    int Return();
    // What to order now: goods and quantities, the shortest first, within cash and rack room.
    std::vector<std::pair<std::string, int>> Plan(const std::string& wanted) const;
    bool Tap(engine::GameObject* button);
    void Press(const char* button);

    engine::Engine& eng_;
    Phase phase_ = Phase::Idle;
    CarryStep carry_ = CarryStep::Pick;
    std::vector<std::pair<std::string, int>> plan_;
    size_t planIndex_ = 0;
    bool adding_ = false;  // the old cart is cleared, the plan's lines are going in
    engine::Handle<engine::GameObject> piece_;
    std::vector<engine::Handle<engine::GameObject>> skipped_;  // pieces that would not come
    int tries_ = 0;
    int orders_ = 0, carried_ = 0;
};

}  // namespace game::content
