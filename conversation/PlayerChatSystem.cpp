/*
 * Runs the player's half of a talk as timed routines over state kept in the component. A greeting
 * goes through ChatReply to Answering, which shows one bubble and then calls back. Ask loads the
 * lines, DialogSphareCast finds a character ahead, and startChat launches Conversation, which
 * alternates the player's bubble with the character's reply. Both routines share the bubble and
 * isTalking, which Ask and GreetingReply check before starting anything.
 */
#include "conversation/PlayerChatSystem.h"

#include "conversation/ChatSystem.h"
#include "conversation/LookAhead.h"
#include "core/Tags.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

#include <utility>

namespace game {

void PlayerChatSystem::OnDisable() {
    // Its routines are gone with it: leave nothing on screen and the player free.
    HideBubble();
    isTalking = false;
    WaitingForRelply = false;
}

void PlayerChatSystem::GreetingReply(std::string ReplyText, std::function<void()> OnComplete) {
    engine().log().Info("The Replay is {}", ReplyText);
    // Already in a conversation: the greeting completes without an answer.
    if (isTalking) {
        if (OnComplete) OnComplete();
        return;
    }
    ChatReply(std::move(ReplyText), std::move(OnComplete));
}

// Text and callback must be in the members before the routine starts, since Answering reads them
// from there.
void PlayerChatSystem::ChatReply(std::string ReplyText, std::function<void()> OnComplete) {
    replyText_ = std::move(ReplyText);
    replyDone_ = std::move(OnComplete);
    StartCoroutine(Answering());
}

engine::Routine PlayerChatSystem::Answering() {
    isTalking = true;
    ShowBubble(replyText_);
    co_await engine::WaitForSeconds(BubbleSeconds(replyText_));
    HideBubble();
    // The exchange empties the slot before the call, so the callback runs once and may store a new
    // one. isTalking is still true here, so a GreetingReply made from inside the callback
    // completes without showing an answer.
    if (auto done = std::exchange(replyDone_, nullptr)) done();
    isTalking = false;
}

void PlayerChatSystem::Ask() {
    if (isTalking) return;
    // The lines are chosen before the cast because Conversation reads them from this field.
    // Without ChatData, or with no lines of the current type, the list is empty and no talk
    // starts.
    thisCharacterDialogs =
        ChatData ? ChatData->LinesOf(CurrentConversationType) : std::vector<ChatScriptable::chat>{};
    if (thisCharacterDialogs.empty()) return;
    DialogSphareCast();
}

engine::Ray PlayerChatSystem::LookRay() const {
    const engine::Transform& t = transform();
    return {t.position() + glm::vec3(0.f, kLookHeight, 0.f), t.forward()};
}

std::vector<engine::RaycastHit> PlayerChatSystem::LookAhead() const {
    // The player's look-ahead sees the layers rays see by default.
    return LookAheadHits(engine(), LookRay(), DialogRadius, DialogMaxDistance,
                         engine::kDefaultRaycastLayers);
}

// Applies the same tests in the same order as DialogSphareCast, so the character reported here is
// the one a talk would start with. Keep the two in step.
ChatSystem* PlayerChatSystem::PartnerInReach() const {
    // Only a character's own collider can be the partner: while none of them comes near the
    // look-ahead its casts find none, so they are not made.
    if (!MayMeetAny<ChatSystem>(engine(), LookRay(), DialogRadius, DialogMaxDistance, Tags::Npc))
        return nullptr;
    for (const engine::RaycastHit& hit : LookAhead()) {
        if (!hit.gameObject || hit.gameObject->tag != Tags::Npc) continue;
        if (auto* other = hit.gameObject->GetComponent<ChatSystem>();
            other && other->isActiveAndEnabled())
            return other;
    }
    return nullptr;
}

void PlayerChatSystem::DialogSphareCast() {
    const engine::Transform& t = transform();
    for (const engine::RaycastHit& hit : LookAhead()) {
        if (!hit.gameObject) continue;
        engine().log().Info("({:.2f}, {:.2f}, {:.2f}) -- ({:.2f}, {:.2f}, {:.2f})", t.position().x,
                            t.position().y, t.position().z, t.forward().x, t.forward().y,
                            t.forward().z);
        engine().log().Info("Hit: {} : tag is : {}", hit.gameObject->name(), hit.gameObject->tag);
        if (hit.gameObject->tag != Tags::Npc) continue;
        auto* other = hit.gameObject->GetComponent<ChatSystem>();
        if (!other || !other->isActiveAndEnabled()) continue;
        // One partner at a time: the first character met gets the whole conversation.
        engine::Handle<ChatSystem> who(other);
        dialogIndex = 0;
        // The lambda holds a handle, not a pointer, because the character may be destroyed during
        // the many frames a talk lasts. In that case done is never called, and Conversation's wait
        // ends on the dead handle instead.
        startChat(
            0,
            [who](const std::string& text, std::function<void()> done) {
                if (ChatSystem* c = who.get()) c->TalkReply(text, std::move(done));
            },
            who);
        return;
    }
}

void PlayerChatSystem::startChat(
    int DialogInt, std::function<void(const std::string&, std::function<void()>)> Replay,
    engine::Handle<ChatSystem> Other) {
    dialogIndex = DialogInt;
    replay_ = std::move(Replay);
    other_ = Other;
    StartCoroutine(Conversation());
}

engine::Routine PlayerChatSystem::Conversation() {
    isTalking = true;
    while (dialogIndex >= 0 && dialogIndex < static_cast<int32_t>(thisCharacterDialogs.size())) {
        // A copy, because the public list can change while the routine is suspended; the loop
        // condition also checks the index against the current size each time.
        const ChatScriptable::chat line = thisCharacterDialogs[static_cast<size_t>(dialogIndex)];
        // Set again for each line, as FinishTalking may have cleared it during a wait.
        isTalking = true;
        ShowBubble(line.Dialog);
        WaitingForRelply = true;
        co_await engine::WaitForSeconds(BubbleSeconds(line.Dialog));
        HideBubble();
        if (replay_) {
            // Shared with the callback, which the character may still hold after this routine and
            // its frame are gone.
            auto done = std::make_shared<bool>(false);
            replay_(line.Reply, [done] { *done = true; });
            engine::Handle<ChatSystem> Other = other_;
            // The answer ends, or the character goes away mid-answer (the talk ends then).
            // A named awaiter: its captured state is destroyed exactly once with the frame.
            engine::WaitUntil answered(
                [done, Other] { return *done || !Other || !Other->isActiveAndEnabled(); });
            co_await answered;
            // Only an unfinished answer ends the talk here; if it finished just before the
            // character left, the loop goes on to the next line.
            if (!*done) break;
        }
        ++dialogIndex;
        WaitingForRelply = false;
    }
    HideBubble();
    isTalking = false;
    WaitingForRelply = false;
}

void PlayerChatSystem::FinishTalking() {
    isTalking = false;
}

std::string PlayerChatSystem::ShownText() const {
    const engine::GameObject* box = DialogBox.get();
    const engine::ui::Text* text = DialogText.get();
    if (!box || !box->activeSelf() || !text) return {};
    return text->text;
}

void PlayerChatSystem::ShowBubble(const std::string& text) {
    // The text is set before the box is activated, so the previous line never shows. Either part
    // may be absent.
    if (engine::ui::Text* label = DialogText.get()) label->text = text;
    if (engine::GameObject* box = DialogBox.get()) box->SetActive(true);
}

void PlayerChatSystem::HideBubble() {
    if (engine::GameObject* box = DialogBox.get()) box->SetActive(false);
}

}  // namespace game
