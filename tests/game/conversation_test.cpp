// Conversations in a store room: the greeter by the door, the supplier by the pallet and the
// player, with short known lines so every bubble's time is exact.
#include "conversation/ConversationContent.h"
#include "content/Game.h"
#include "player/PlayerContent.h"
#include "conversation/ChatSystem.h"
#include "conversation/PlayerChatSystem.h"
#include "player/FirstPersonController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "tests/game/frames.h"
#include "platform/scene/Waypoints.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using game::ChatScriptable;
using game::ChatSystem;
using game::DialogsType;
using game::PlayerChatSystem;

// Sets up a room with a greeter, a supplier and a player in a headless engine, then steps it frame
// by frame and reads the bubbles. The Talk fixture boots the game, loads the scene and replaces
// the spoken lines with short ones. Tests place the player with Stand or a bare teleport, start a
// conversation with Ask or by stepping into a character's view, and advance time with Seconds.
// Bubble times follow from word counts, so each check lands shortly before or after a known
// change.
constexpr int kTalkScene = 81;
constexpr float kFrame = 1.f / 60.f;

using game_test::Seconds;

// Wraps one list of lines under a single dialog type, the shape PlayerChatSystem::ChatData takes.
std::shared_ptr<ChatScriptable> Lines(DialogsType type, std::vector<ChatScriptable::chat> lines) {
    auto data = std::make_shared<ChatScriptable>();
    data->Dialogs.push_back({type, std::move(lines)});
    return data;
}

// Greeter at (2.3, 0, -3.8) looking along -X, supplier at (-6.3, 0, -5.6) looking along +X; the
// player starts at the back of the room, seen by nobody.
struct Talk : ::testing::Test {
    // Owns the world that the raw pointers below point into, so they must not be used once it has
    // been shut down.
    std::unique_ptr<engine::Engine> eng;
    engine::GameObject* playerGo = nullptr;
    ChatSystem* greeter = nullptr;
    ChatSystem* supplier = nullptr;
    PlayerChatSystem* player = nullptr;

    // Runs even when SetUp stopped early, hence the check for an engine that was never made.
    void TearDown() override {
        if (eng) eng->Shutdown();
    }
    void SetUp() override {
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.echoLog = getenv("ECHO") != nullptr;
        eng = std::make_unique<engine::Engine>(cfg);
        game::Boot(*eng);
        // This only registers the builder. It runs when the scene is loaded below, and playerGo
        // stays null until then.
        eng->world().RegisterScene(kTalkScene, "Talk", [this](engine::World& w) {
            w.Construct([&] {
                auto& store = w.CreateObject("Store");
                auto& floor = w.CreateObject("Floor", &store);
                // The box is 0.2 high and centred at -0.1, so its top lies at y = 0, the height at
                // which the player is spawned and teleported.
                floor.transform().setLocalPosition({0.f, -0.1f, 0.f});
                floor.AddComponent<engine::BoxCollider>().setSize({30.f, 0.2f, 30.f});
                game::content::BuildStoreCharacters(store, 8.f, {-4.5f, 0.f, -5.6f});
                playerGo = &game::SpawnPlayer(w, {0.f, 0.f, 6.f}, 0.f);
            });
        });
        Seconds(*eng, 2.f * kFrame);
        eng->world().LoadSceneAsync(kTalkScene);
        // The load is asynchronous: frames have to pass before FindPath can find the characters.
        Seconds(*eng, 4.f * kFrame);
        greeter = eng->world().FindPath("/Store/People/Greeter")->GetComponent<ChatSystem>();
        supplier = eng->world().FindPath("/Store/People/Supplier")->GetComponent<ChatSystem>();
        player = playerGo->GetComponent<PlayerChatSystem>();
        ASSERT_TRUE(greeter && supplier && player);
        // The greeting has two words and its answer four, so they last 1.2 s and 2.4 s.
        greeter->thisCharacterDialogs = {{"Hello there!", "Hi friend, welcome back!"}};
        // The lines hold 15 words in all, so the whole conversation takes 15 * 0.6 = 9 s. Tests
        // below rely on that length when they wait for its end.
        player->ChatData =
            Lines(DialogsType::NormalConversation, {{"How are you?", "Very well thanks"},
                                                    {"Busy day", "Yes"},
                                                    {"See you soon friend", "Bye now"}});
    }

    game::FirstPersonController& body() {
        return *playerGo->GetComponent<game::FirstPersonController>();
    }
    // Stands the player at (x, z) looking at the point (tx, tz).
    void Stand(float x, float z, float tx, float tz) {
        body().TeleportXYZ(x, 0.f, z);
        body().AimAtXYZ(tx, 1.5f, tz);
        // Two frames let the characters and the Talk button react to the new place before the test
        // looks at them.
        Seconds(*eng, 2.f * kFrame);
    }
    void StandBeforeSupplier() { Stand(-0.2f, -5.6f, -2.7f, -5.6f); }
    void Ask() {
        // The Talk button's effect, without reloading the player's lines from the character.
        player->Ask();
    }
};

// The count is the number of spaces plus one. Two spaces in a row therefore add an empty word, and
// an empty text still counts as one word and gets 0.6 s.
TEST(WordCount, SplitsAtEverySingleSpace) {
    const struct {
        const char* text;
        int words;
    } cases[] = {{"Hello", 1}, {"Hello there!", 2},
                 {"a  b", 3},  {" ", 2},
                 {"", 1},      {"Hi friend, welcome back!", 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::WordCount(c.text), c.words) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(game::BubbleSeconds(c.text), 0.6f * static_cast<float>(c.words));
    }
}

TEST_F(Talk, GreetingShowsLineThenAnswerThenRestsEightSeconds) {
    EXPECT_EQ(greeter->ShownText(), "");
    // The player stands on the greeter's line of sight but looks off to the side, so it is the
    // greeter's view that starts a greeting, not the player's.
    Stand(0.f, -3.8f, 0.f, 0.f);  // walks into the greeter's view
    EXPECT_EQ(greeter->ShownText(), "Hello there!");
    EXPECT_TRUE(greeter->WaitingForRelply);
    EXPECT_TRUE(greeter->thisCharacterState.isTalking);
    // 1.1 s is 66 frames, which with Stand's two makes 68, short of the 72 frames in 1.2 s. The
    // next 9 frames cross that mark.
    Seconds(*eng, 1.1f);  // two words: 1.2 s before the answer
    EXPECT_EQ(player->ShownText(), "");
    Seconds(*eng, 0.15f);
    EXPECT_EQ(player->ShownText(), "Hi friend, welcome back!");
    EXPECT_EQ(greeter->ShownText(), "Hello there!");  // stays up during the answer
    Seconds(*eng, 2.3f);                              // four words: 2.4 s
    EXPECT_EQ(player->ShownText(), "Hi friend, welcome back!");
    Seconds(*eng, 0.15f);
    EXPECT_EQ(player->ShownText(), "");
    EXPECT_EQ(greeter->ShownText(), "");
    EXPECT_FALSE(greeter->WaitingForRelply);
    EXPECT_FALSE(player->isTalking);
    // Resting: the player is still in view, no new greeting for 8 s.
    EXPECT_TRUE(greeter->thisCharacterState.isTalking);
    Seconds(*eng, 7.9f);
    EXPECT_EQ(greeter->ShownText(), "");
    Seconds(*eng, 0.2f);
    EXPECT_EQ(greeter->ShownText(), "Hello there!");
}

// The supplier has greeting lines ready in every case, so only its conversation type can hold it
// back.
TEST_F(Talk, OnlyGreetersGreet) {
    for (DialogsType kind : {DialogsType::NormalConversation, DialogsType::Fight}) {
        supplier->thisCharacterState.CharacterConversationType = kind;
        supplier->thisCharacterDialogs = {{"Hey", "Hi"}};
        StandBeforeSupplier();
        Seconds(*eng, 3.f);
        EXPECT_EQ(supplier->ShownText(), "") << static_cast<int>(kind);
        EXPECT_FALSE(supplier->thisCharacterState.isTalking);
        EXPECT_EQ(player->ShownText(), "");
    }
    // The same character marked to greet does.
    supplier->thisCharacterState.CharacterConversationType = DialogsType::Greeting;
    // The player has not moved since the last round, so the new type takes effect on someone
    // already in view.
    Seconds(*eng, 2.f * kFrame);
    EXPECT_EQ(supplier->ShownText(), "Hey");
}

TEST_F(Talk, TalkAlternatesLinesToTheEndAndIgnoresTalkWhileTalking) {
    StandBeforeSupplier();
    auto* button = eng->world().FindPath("/Player/PlayerControls/TalkButton");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->activeSelf());
    Ask();
    // One frame brings up the first line, so the loop starts with it on show.
    Seconds(*eng, kFrame);
    // (player line, seconds, character reply, seconds) in turn.
    const struct {
        const char* said;
        float saidFor;
        const char* reply;
        float replyFor;
    } turns[] = {{"How are you?", 1.8f, "Very well thanks", 1.8f},
                 {"Busy day", 1.2f, "Yes", 0.6f},
                 {"See you soon friend", 2.4f, "Bye now", 1.2f}};
    for (const auto& t : turns) {
        EXPECT_EQ(player->ShownText(), t.said);
        EXPECT_EQ(supplier->ShownText(), "");
        EXPECT_TRUE(player->isTalking);
        EXPECT_FALSE(button->activeSelf());
        Ask();  // ignored while talking
        // For 1.8 s, or 108 frames, this runs 102 frames with the line still up. The 7 after it
        // end one frame past the change to the reply.
        Seconds(*eng, t.saidFor - 0.1f);
        EXPECT_EQ(player->ShownText(), t.said);
        Seconds(*eng, 0.12f);
        EXPECT_EQ(player->ShownText(), "");
        EXPECT_EQ(supplier->ShownText(), t.reply);
        Seconds(*eng, t.replyFor);
    }
    EXPECT_EQ(player->ShownText(), "");
    EXPECT_EQ(supplier->ShownText(), "");
    EXPECT_FALSE(player->isTalking);
    EXPECT_FALSE(player->WaitingForRelply);
    // The index ends at the number of lines, so the ignored Ask calls neither restarted nor
    // skipped one.
    EXPECT_EQ(player->dialogIndex, 3);
    // The character is free again after answering.
    EXPECT_FALSE(supplier->thisCharacterState.isTalking);
    Seconds(*eng, 2.f * kFrame);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(Talk, NobodyInReachShowsNothing) {
    // Far from both characters and facing away from them, so there is nobody to talk to.
    Stand(0.f, 6.f, 0.f, 20.f);
    auto* button = eng->world().FindPath("/Player/PlayerControls/TalkButton");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->activeSelf());
    Ask();
    // Had a conversation started, its first line would still be up after 1 s, as it lasts 1.8 s.
    Seconds(*eng, 1.f);
    EXPECT_FALSE(player->isTalking);
    EXPECT_EQ(player->ShownText(), "");
    EXPECT_EQ(supplier->ShownText(), "");
    EXPECT_EQ(greeter->ShownText(), "");
}

TEST_F(Talk, TalksToTheFirstCharacterOnly) {
    // The greeter steps between the player and the supplier.
    greeter->thisCharacterState.CharacterConversationType = DialogsType::NormalConversation;
    // On the same line, z = -5.6, the greeter is now at x = -1.5, ahead of the supplier at -6.3 as
    // seen from the player at -0.2.
    greeter->transform().setLocalPosition({-1.5f, 0.f, -5.6f});
    StandBeforeSupplier();
    Ask();
    // Just past the 1.8 s of the first line, so the reply is up and shows who was addressed.
    Seconds(*eng, 1.85f);
    EXPECT_EQ(greeter->ShownText(), "Very well thanks");
    EXPECT_EQ(supplier->ShownText(), "");
    Seconds(*eng, 10.f);
    EXPECT_FALSE(player->isTalking);
    EXPECT_EQ(player->dialogIndex, 3);  // every line once, none skipped
}

TEST_F(Talk, GreetingWaitsWhileThePlayerTalks) {
    // In the greeter's view but talking to the supplier from the start.
    body().TeleportXYZ(-3.f, 0.f, -3.8f);
    body().AimAtXYZ(-2.7f, 1.5f, -5.6f);
    // Ask comes before any frame has run at this spot. With Stand, the two frames would let the
    // greeting start first, as the next test shows.
    player->Ask();
    Seconds(*eng, 4.f);
    EXPECT_TRUE(player->isTalking);
    EXPECT_EQ(greeter->ShownText(), "");
    EXPECT_FALSE(greeter->thisCharacterState.isTalking);
    // 10 s have now passed. The conversation took 9, so the greeting is about 1 s old and its
    // bubble, which stays through the answer, is still up.
    Seconds(*eng, 6.f);  // the conversation is over: now the greeter greets
    EXPECT_FALSE(player->isTalking);
    EXPECT_EQ(greeter->ShownText(), "Hello there!");
}

TEST_F(Talk, GreetingStartedBeforeTalkCompletesWithoutAnswer) {
    body().TeleportXYZ(-3.f, 0.f, -3.8f);
    body().AimAtXYZ(-2.7f, 1.5f, -5.6f);
    Seconds(*eng, 2.f * kFrame);
    ASSERT_EQ(greeter->ShownText(), "Hello there!");
    player->Ask();  // the player turns to the supplier during the greeting
    // Past the greeting's 1.2 s, when the answer would be due. The player is busy, so the greeter
    // has to drop its bubble and stop waiting instead of hanging on for a reply.
    Seconds(*eng, 1.3f);
    EXPECT_EQ(greeter->ShownText(), "");
    EXPECT_FALSE(greeter->WaitingForRelply);
    EXPECT_NE(player->ShownText(), "Hi friend, welcome back!");
    EXPECT_TRUE(player->isTalking);
}

TEST_F(Talk, AnswerCutByDisabledPlayerHidesTheGreetersBubble) {
    Stand(0.f, -3.8f, 0.f, 0.f);
    Seconds(*eng, 1.3f);
    ASSERT_EQ(player->ShownText(), "Hi friend, welcome back!");
    // The answer is up and the greeter waits for its end. Switching the player off cuts it short,
    // so the greeter must be released in some other way than by the answer finishing.
    playerGo->SetActive(false);
    Seconds(*eng, 2.f * kFrame);
    EXPECT_EQ(greeter->ShownText(), "");
    EXPECT_FALSE(greeter->WaitingForRelply);
    EXPECT_FALSE(player->isTalking);
}

TEST_F(Talk, OnlyWalkersKeepTheirPathFollower) {
    for (auto [type, walks] : {std::pair{game::CharacterMovementType::Walk, true},
                               std::pair{game::CharacterMovementType::Idle, false},
                               std::pair{game::CharacterMovementType::Dance, false}}) {
        engine::PathFollower* walker = nullptr;
        ChatSystem* chat = nullptr;
        // The movement type is set inside Construct, before the first frame, because the follower
        // is switched on or off according to it. The capture type = type copies the structured
        // binding, which not every compiler lets a lambda capture by reference.
        eng->world().Construct([&, type = type] {
            auto& go = eng->world().CreateObject("Walker");
            walker = &go.AddComponent<engine::PathFollower>();
            chat = &go.AddComponent<ChatSystem>();
            chat->thisCharacterState.characterMovementType = type;
        });
        Seconds(*eng, kFrame);
        // Nobody assigned the follower: the chat system picked up the one on its own object. For
        // Idle and Dance it is disabled, not removed.
        EXPECT_EQ(chat->pathFollower.get(), walker);
        EXPECT_EQ(walker->enabled(), walks) << static_cast<int>(type);
    }
}

}  // namespace
