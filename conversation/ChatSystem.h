#pragma once
// A character who talks. Every frame it looks ahead (a swept sphere along its forward
// direction); when it sees the player and it is a greeter, it says a random greeting line in its
// speech bubble, the player answers (PlayerChatSystem::GreetingReply), and after an 8 s rest it
// may greet again. The player can also start a conversation; the character then answers each
// line through TalkReply. A bubble stays up 0.6 s per word of its text.
//
// Sound behaviour on top of the plain rules:
//  - no greeting starts while the player is talking, and a greeting whose answer would fall
//    into a conversation the player began meanwhile completes without an answer;
//  - the bubble hides when the answer ends, and also when the partner is disabled mid-answer;
//  - a character that has answered the player is free again once its answer ends (unless it
//    is resting after a greeting).

#include "conversation/ChatData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Waypoints.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class PlayerChatSystem;

// The partner's answer: shows the text, then runs the completion step.
using ReplyFn = std::function<void(const std::string&, std::function<void()>)>;

class ChatSystem : public engine::Component {
    SM_COMPONENT(ChatSystem, ChatData, thisCharacterState, CharacterAnimtor, WaitingForRelply,
                 thisCharacterDialogs, DialogBox, DialogText, pathFollower, DialogRadius,
                 DialogMaxDistance, DialogCollisionLayerMask)
  public:
    std::shared_ptr<ChatScriptable> ChatData;
    CharacterState thisCharacterState;
    engine::Handle<engine::Animator> CharacterAnimtor;
    bool WaitingForRelply = false;
    std::vector<ChatScriptable::chat> thisCharacterDialogs;
    engine::Handle<engine::GameObject> DialogBox;
    engine::Handle<engine::TextMesh> DialogText;
    ReplyFn ReplayObject;
    engine::Handle<engine::PathFollower> pathFollower;
    float DialogRadius = 1.f;
    float DialogMaxDistance = 10.f;
    engine::LayerMask DialogCollisionLayerMask = engine::kDefaultRaycastLayers;

    static constexpr float kRestSeconds = 8.f;
    static constexpr float kLookHeight = 1.f;  // the look-ahead starts at chest height

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void RefreshAnimationState();
    std::vector<ChatScriptable::chat> CharacterDialog() const;
    void DialogSphareCast();
    engine::Routine startGreeting(int DialogInt);
    // Starts the greeting with line DialogInt (for scripts; out-of-range lines are ignored).
    void Greet(int DialogInt);
    void TalkReply(std::string ReplyText, std::function<void()> OnComplete);
    // Shows the answer for its time, then hides it and runs OnComplete (a timed routine).
    void ChatReply(std::string ReplyText, std::function<void()> OnComplete);
    void FinishTalking();

    // The bubble's text while it is shown, else empty (for tests and scripts).
    std::string ShownText() const;

  private:
    void ShowBubble(const std::string& text);
    void HideBubble();
    // The routine behind ChatReply. Routines here take no arguments that own memory: what they
    // work on lives in the component.
    engine::Routine Answering();
    engine::Handle<PlayerChatSystem> partner_;
    std::string replyText_;
    std::function<void()> replyDone_;
    int replyRoutine_ = 0;
};

}  // namespace game
