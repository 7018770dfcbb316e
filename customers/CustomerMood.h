#pragma once
// A customer's patience and mood. Patience drains while the customer waits: at its rack for
// goods that are not on the shelves, then for its turn (in the queue, and at the counter until
// its sale is paid); when it runs out the customer shows a cross bubble and gives up
// (NpcBehviour::GiveUp: its goods go back to the shelves) for missing goods when it was still
// waiting at its rack, else for waiting too long. A customer
// served with patience to spare, who found no good too dear, leaves with a happy bubble.
// Say() shows a short line over the head ("Too expensive!").

#include "platform/engine/Object.h"
#include "platform/scene/WorldLabel.h"

#include <string>

namespace game {

class NpcBehviour;

class CustomerMood : public engine::Component {
    SM_COMPONENT(CustomerMood, Patience, Waited, Mood, PricedOut, PaysCash, Bubble)
  public:
    float Patience = 150.f;  // seconds of waiting it puts up with
    float Waited = 0.f;
    std::string Mood;        // "", "happy", "cross"
    bool PricedOut = false;  // left a good on the shelf for its price
    bool PaysCash = false;   // hands notes at the counter instead of a card
    engine::Handle<engine::WorldLabel> Bubble;

    static constexpr float kBubbleSeconds = 3.f;

    void Update() override;
    // A short line over the head for a few seconds.
    void Say(const std::string& text, glm::vec4 color);
    void Hide();
    // The customer was served (AllDoneGetOut).
    void Served();

  private:
    NpcBehviour* npc() const;
};

}  // namespace game
