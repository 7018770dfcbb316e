/*
 * Tells a type registry about the talking characters, the player's side of a talk and the speech
 * bubble, binding text names to member functions so calls can be made by name.
 */
#include "conversation/ConversationTypes.h"

#include "conversation/ChatSystem.h"
#include "conversation/PlayerChatSystem.h"
#include "conversation/SpeechBubble.h"

namespace game {

void RegisterConversationTypes(engine::TypeRegistry& types) {
    // The name startGreeting runs Greet; the string, not the method's name, is what callers depend
    // on.
    types.Type<ChatSystem>()
        .Op("RefreshAnimationState", &ChatSystem::RefreshAnimationState)
        .Op("DialogSphareCast", &ChatSystem::DialogSphareCast)
        .Op("startGreeting", &ChatSystem::Greet)
        .Op("FinishTalking", &ChatSystem::FinishTalking);
    types.Type<PlayerChatSystem>()
        .Op("Ask", &PlayerChatSystem::Ask)
        .Op("DialogSphareCast", &PlayerChatSystem::DialogSphareCast)
        .Op("FinishTalking", &PlayerChatSystem::FinishTalking);
    types.Type<SpeechBubble>();
}

}  // namespace game
