#include "conversation/ChatSystem.h"

#include "conversation/LookAhead.h"
#include "conversation/PlayerChatSystem.h"
#include "core/Tags.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

#include <cmath>
#include <utility>

namespace game {

void ChatSystem::Awake() {
    CharacterAnimtor =
        engine::Handle<engine::Animator>(gameObject().GetComponentInChildren<engine::Animator>());
    pathFollower =
        engine::Handle<engine::PathFollower>(gameObject().GetComponent<engine::PathFollower>());
    thisCharacterDialogs = CharacterDialog();
}

void ChatSystem::OnEnable() {
    RefreshAnimationState();
    if (engine::PathFollower* walker = pathFollower.get())
        walker->setEnabled(thisCharacterState.characterMovementType == CharacterMovementType::Walk);
}

void ChatSystem::OnDisable() {
    // Its routines are gone: nothing may stay on screen or half-done.
    HideBubble();
    WaitingForRelply = false;
    if (!IsInvoking(&ChatSystem::FinishTalking)) thisCharacterState.isTalking = false;
}

void ChatSystem::RefreshAnimationState() {
    engine::Animator* anim = CharacterAnimtor.get();
    if (!anim) return;
    // A start time between 0 and 1 that differs from character to character, taken from where
    // the character stands: the game's seeded random sequence stays untouched by looks.
    const glm::vec3 at = transform().position();
    const float noise = std::sin(at.x * 12.9898f + at.y * 4.1414f + at.z * 78.233f) * 43758.547f;
    anim->Play(std::string(engine::EnumName(thisCharacterState.characterMovementType)), 0,
               noise - std::floor(noise));
}

std::vector<ChatScriptable::chat> ChatSystem::CharacterDialog() const {
    if (!ChatData) return {};
    return ChatData->LinesOf(thisCharacterState.CharacterConversationType);
}

void ChatSystem::LateUpdate() {
    DialogSphareCast();
}

void ChatSystem::DialogSphareCast() {
    if (thisCharacterState.CharacterConversationType != DialogsType::Greeting ||
        thisCharacterState.isTalking || thisCharacterDialogs.empty())
        return;
    const engine::Transform& t = transform();
    const engine::Ray ray{t.position() + glm::vec3(0.f, kLookHeight, 0.f), t.forward()};
    // Only the player's own collider as the first hit starts a greeting.
    if (!MayMeetAny<PlayerChatSystem>(engine(), ray, DialogRadius, DialogMaxDistance, Tags::Player))
        return;
    const std::vector<engine::RaycastHit> hits =
        LookAheadHits(engine(), ray, DialogRadius, DialogMaxDistance, DialogCollisionLayerMask);
    if (hits.empty()) return;
    const engine::RaycastHit& hit = hits.front();
    if (!hit.gameObject || hit.gameObject->tag != Tags::Player) return;
    auto* player = hit.gameObject->GetComponent<PlayerChatSystem>();
    if (!player || !player->isActiveAndEnabled()) return;
    // The player is in a conversation: the greeting waits until the player is free.
    if (player->isTalking) return;
    partner_ = engine::Handle<PlayerChatSystem>(player);
    engine::Handle<PlayerChatSystem> who = partner_;
    ReplayObject = [who](const std::string& text, std::function<void()> done) {
        if (PlayerChatSystem* p = who.get())
            p->GreetingReply(text, std::move(done));
        else if (done)
            done();
    };
    const int last = static_cast<int>(thisCharacterDialogs.size()) - 1;
    StartCoroutine(startGreeting(engine().random().Range(0, last + 1)));
}

void ChatSystem::Greet(int DialogInt) {
    if (DialogInt < 0 || DialogInt >= static_cast<int>(thisCharacterDialogs.size())) return;
    StartCoroutine(startGreeting(DialogInt));
}

engine::Routine ChatSystem::startGreeting(int DialogInt) {
    const ChatScriptable::chat line = thisCharacterDialogs.at(static_cast<size_t>(DialogInt));
    thisCharacterState.isTalking = true;
    ShowBubble(line.Dialog);
    WaitingForRelply = true;
    co_await engine::WaitForSeconds(BubbleSeconds(line.Dialog));
    PlayerChatSystem* player = partner_.get();
    // A partner who began a conversation meanwhile is not interrupted: no answer.
    if (ReplayObject && !(player && player->isTalking)) {
        auto done = std::make_shared<bool>(false);
        ReplayObject(line.Reply, [done] { *done = true; });
        const bool watched = player != nullptr;
        engine::Handle<PlayerChatSystem> who = partner_;
        // The answer ends, or its speaker goes away mid-answer.
        // A named awaiter: its captured state is destroyed exactly once with the frame.
        engine::WaitUntil answered([done, who, watched] {
            return *done || (watched && (!who || !who->isActiveAndEnabled()));
        });
        co_await answered;
    }
    HideBubble();
    WaitingForRelply = false;
    Invoke(&ChatSystem::FinishTalking, kRestSeconds);
}

void ChatSystem::TalkReply(std::string ReplyText, std::function<void()> OnComplete) {
    engine().log().Info("The Replay is {}", ReplyText);
    ChatReply(std::move(ReplyText), std::move(OnComplete));
}

void ChatSystem::ChatReply(std::string ReplyText, std::function<void()> OnComplete) {
    // A new answer cuts the one still showing: its partner is told it ended.
    if (replyRoutine_) StopCoroutine(replyRoutine_);
    replyRoutine_ = 0;
    if (auto previous = std::exchange(replyDone_, nullptr)) previous();
    replyText_ = std::move(ReplyText);
    replyDone_ = std::move(OnComplete);
    replyRoutine_ = StartCoroutine(Answering());
}

engine::Routine ChatSystem::Answering() {
    thisCharacterState.isTalking = true;
    ShowBubble(replyText_);
    co_await engine::WaitForSeconds(BubbleSeconds(replyText_));
    HideBubble();
    replyRoutine_ = 0;
    if (auto done = std::exchange(replyDone_, nullptr)) done();
    // Free again once the answer ends, unless the rest after a greeting still runs.
    if (!IsInvoking(&ChatSystem::FinishTalking)) thisCharacterState.isTalking = false;
}

void ChatSystem::FinishTalking() {
    thisCharacterState.isTalking = false;
}

std::string ChatSystem::ShownText() const {
    const engine::GameObject* box = DialogBox.get();
    const engine::TextMesh* text = DialogText.get();
    if (!box || !box->activeSelf() || !text) return {};
    return text->text;
}

void ChatSystem::ShowBubble(const std::string& text) {
    if (engine::TextMesh* label = DialogText.get()) label->text = text;
    if (engine::GameObject* box = DialogBox.get()) box->SetActive(true);
    if (engine::Animator* anim = CharacterAnimtor.get(); anim && anim->HasState("Talk"))
        anim->Play("Talk", 0, 0.f);
}

void ChatSystem::HideBubble() {
    if (engine::GameObject* box = DialogBox.get()) box->SetActive(false);
    if (engine::Animator* anim = CharacterAnimtor.get();
        anim && thisCharacterState.characterMovementType != CharacterMovementType::Talk &&
        anim->IsInState("Talk"))
        RefreshAnimationState();
}

}  // namespace game
