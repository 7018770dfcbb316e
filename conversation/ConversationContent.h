#pragma once
// The store's talking people: a greeter at the door who greets whoever walks past, and a
// supplier beside the delivery pallet who chats when asked. The player's side: the player's
// speech bubble in the HUD, the Talk button (shown while someone to talk to is in reach) and
// the conversations the player holds with each character.

#include "player/PlayerControls.h"
#include "conversation/ChatSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Ui.h"

#include <string>
#include <vector>

namespace game::content {

inline constexpr const char* kGreeterChat = "Conversations/GreeterChat";
inline constexpr const char* kSupplierChat = "Conversations/SupplierChat";

// Gives the player its PlayerChatSystem, its bubble on the controls' canvas and the Talk
// button's behaviour.
void AddPlayerChat(engine::GameObject& player, const PlayerControls& controls);

// Places the greeter inside the entrance and the supplier beside the pallet of `store`
// (half depth `halfDepth`, the pallet at `pallet`).
void BuildStoreCharacters(engine::GameObject& store, float halfDepth, glm::vec3 pallet);

// On a character: the conversations the player can hold with it, player-side dialogue assets
// taken in turn, one per Talk.
class ConversationPartner : public engine::Component {
    SM_COMPONENT(ConversationPartner, Conversations, next)
  public:
    std::vector<std::string> Conversations;
    int32_t next = 0;
    // The asset for the next conversation (and moves on), empty when it has none.
    std::string TakeNext();
};

// On the player: shows the Talk button while a character is in reach and the player is free;
// a press of "Talk" (button, T key, pad Y) loads that character's next conversation and asks.
// Also sizes the player's bubble to its text.
class TalkPrompt : public engine::Component {
    SM_COMPONENT(TalkPrompt, TalkButton, BubbleText)
  public:
    engine::Handle<engine::GameObject> TalkButton;
    engine::Handle<engine::GameObject> BubbleText;
    void Update() override;

  private:
    static constexpr int kCastEvery = 6;  // frames between two look-aheads
    int sinceCast_ = kCastEvery;
    glm::vec3 lastAt_{0.f}, lastFacing_{0.f};
    engine::Handle<ChatSystem> partner_;
};

// On the player: what a character says while its bubble is out of the player's view (behind
// the player, off to a side or behind a wall) is written at the foot of the screen with its
// name, "Greeter: Hello there!", so a line is never heard from nobody.
class Subtitles : public engine::Component {
    SM_COMPONENT(Subtitles, Line, LineText)
  public:
    engine::Handle<engine::GameObject> Line;
    engine::Handle<engine::ui::Text> LineText;
    void LateUpdate() override;
};

// On a character: turns the animator's state into motion of the low-poly body (arms and head
// swing while it talks, a slow breath while idle).
class TalkGestures : public engine::Component {
    SM_COMPONENT(TalkGestures, ArmL, ArmR, Head, phase)
  public:
    engine::Handle<engine::GameObject> ArmL;
    engine::Handle<engine::GameObject> ArmR;
    engine::Handle<engine::GameObject> Head;
    float phase = 0.f;
    void LateUpdate() override;
};

}  // namespace game::content
