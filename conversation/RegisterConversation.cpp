/*
 * Registers the conversation components with an engine, then adds a player fitting named Chat that
 * passes the player's root and controls to AddPlayerChat.
 */
#include "conversation/RegisterConversation.h"

#include "conversation/ConversationContent.h"
#include "conversation/ConversationTypes.h"
#include "player/PlayerContent.h"

namespace game {

void RegisterConversation(engine::Engine& eng) {
    RegisterConversationTypes(eng.types());
    eng.types().Type<content::ConversationPartner>().Op("TakeNext",
                                                        &content::ConversationPartner::TakeNext);
    eng.types().Type<content::TalkPrompt>();
    eng.types().Type<content::TalkGestures>();
    eng.types().Type<content::Subtitles>();
    // The lambda captures nothing and works only on the parts handed to it, so it holds no
    // reference to a particular player.
    AddPlayerFitting(eng, "Chat",
                     [](const PlayerParts& p) { content::AddPlayerChat(p.root, p.controls); });
}

}  // namespace game
