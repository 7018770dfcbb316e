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

namespace engine {
class Camera;
}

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
    static constexpr float kBubbleHeight = 2.1f;  // over the head, from the feet
    static constexpr float kLowestBubble = 1.2f;  // no lower than the chest

    void Update() override;
    // Keeps a shown bubble in the main camera's view (see BubbleSpot).
    void LateUpdate() override;
    // A short line over the head for a few seconds.
    void Say(const std::string& text, glm::vec4 color);
    void Hide();
    // The customer was served (AllDoneGetOut).
    void Served();

  private:
    NpcBehviour* npc() const;
};

// Where a bubble (`halfHeight` half its height) over a person standing at `feet` is seen from
// `cam` (the main camera): over the head when the view shows it there, else moved 0.35 m
// towards the viewer (so the face does not hide it) and lowered to just below the view's top edge
// and the HUD's mission bar there, no lower than kLowestBubble. The player at the till looks down
// at the counter: the top of that view passes below the heads of the customers nearest the counter.
glm::vec3 BubbleSpot(const engine::Camera* cam, glm::vec3 feet, float halfHeight);

}  // namespace game
