#pragma once
// The player's side of conversations. It answers a character's greeting in the player's
// bubble (GreetingReply), and Ask (the Talk button) starts a conversation with the character in
// front: the player says each line of the chosen list in turn and the character answers each
// with that line's reply. A bubble stays up 0.6 s per word of its text.
//
// Only the first character the look-ahead meets is talked to, so lines are never shared or
// skipped; a conversation whose character goes away mid-answer ends at once.

#include "conversation/ChatData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Ui.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Physics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class ChatSystem;

class PlayerChatSystem : public engine::Component {
    SM_COMPONENT(PlayerChatSystem, ChatData, CurrentConversationType, CharacterAnimtor, isTalking,
                 WaitingForRelply, thisCharacterDialogs, DialogBox, DialogText, dialogIndex,
                 DialogRadius, DialogMaxDistance, DialogCollisionLayerMask)
  public:
    std::shared_ptr<ChatScriptable> ChatData;
    DialogsType CurrentConversationType = DialogsType::NormalConversation;
    engine::Handle<engine::Animator> CharacterAnimtor;
    bool isTalking = false;
    bool WaitingForRelply = false;
    std::vector<ChatScriptable::chat> thisCharacterDialogs;
    engine::Handle<engine::GameObject> DialogBox;
    engine::Handle<engine::ui::Text> DialogText;
    std::function<void(const std::string&)> ReplayObject;
    int32_t dialogIndex = 0;
    float DialogRadius = 1.f;
    float DialogMaxDistance = 10.f;
    engine::LayerMask DialogCollisionLayerMask = engine::kDefaultRaycastLayers;

    static constexpr float kLookHeight = 1.f;  // the look-ahead starts at chest height

    void OnDisable() override;

    void GreetingReply(std::string ReplyText, std::function<void()> OnComplete);
    // Shows the answer for its time, then hides it and runs OnComplete (a timed routine).
    void ChatReply(std::string ReplyText, std::function<void()> OnComplete);
    void Ask();
    void DialogSphareCast();
    // One conversation from line DialogInt on, each line answered by Replay (a timed routine).
    void startChat(int DialogInt,
                   std::function<void(const std::string&, std::function<void()>)> Replay,
                   engine::Handle<ChatSystem> Other);
    void FinishTalking();

    // The first character in reach that can talk (tagged "npc", with a ChatSystem), or null.
    ChatSystem* PartnerInReach() const;
    // The bubble's text while it is shown, else empty (for tests and scripts).
    std::string ShownText() const;

  private:
    // The routines behind ChatReply and startChat. Routines here take no arguments that own
    // memory: what they work on lives in the component.
    engine::Routine Answering();
    engine::Routine Conversation();
    engine::Ray LookRay() const;
    std::vector<engine::RaycastHit> LookAhead() const;
    std::string replyText_;
    std::function<void()> replyDone_;
    std::function<void(const std::string&, std::function<void()>)> replay_;
    engine::Handle<ChatSystem> other_;
    void ShowBubble(const std::string& text);
    void HideBubble();
};

}  // namespace game
