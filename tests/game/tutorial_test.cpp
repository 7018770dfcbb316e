// The tutorial's steps (in order, each once, never again once finished) and the scene relays.
#include "core/EventsManager.h"
#include "platform/scene/Physics.h"
#include "spine_fixture.h"
#include "platform/engine/ui/Ui.h"
#include "tasks/EventRelays.h"
#include "player/FirstPersonController.h"
#include "tasks/TutorialManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The destructor body runs before the members are destroyed, so Shutdown happens while the scope
// is still held. The scope is declared after the engine and therefore ends before it.
struct Tutorial : ::testing::Test {
    engine::Engine eng{spine_test::Config()};
    engine::Engine::Scope running{eng};
    TutorialManager* tm = nullptr;
    std::vector<engine::GameObject*> steps;
    int raised = 0;

    ~Tutorial() override { eng.Shutdown(); }

    // Builds a manager with hidden step objects as its children. The list and the listener are
    // filled in within the same Construct as the component, and the closing frame lets the manager
    // set itself up. After that step 0 shows and Count is 1, unless the finish key is stored. A
    // second call leaves the earlier manager alive, points steps and tm at the new one and does
    // not reset raised.
    void Make(int stepCount = 4) {
        steps.clear();
        eng.world().Construct([&] {
            auto& go = eng.world().CreateObject("Tutorial");
            for (int i = 0; i < stepCount; ++i) {
                steps.push_back(&eng.world().CreateObject("Step" + std::to_string(i), &go));
                steps.back()->SetActive(false);
            }
            tm = &go.AddComponent<TutorialManager>();
            for (auto* s : steps) tm->TutorialSequenceList.emplace_back(s);
            tm->CallEventOnTutorial.AddListener([this] { ++raised; });
        });
        eng.Frame(1.f / 60.f);
    }
    std::vector<bool> Shown() const {
        std::vector<bool> v;
        for (auto* s : steps) v.push_back(s->activeSelf());
        return v;
    }
};

}  // namespace

// A call is taken only when its index equals Count, the next step due. It then hides the current
// card, shows its own if show is set, raises the event if event is set, and moves Count on by one.
// With Count at 1, index 2 changes nothing, while index 1 shows the second card and makes Count 2.
TEST_F(Tutorial, StepsWalkStrictlyInOrderAndOutOfOrderCallsAreIgnored) {
    Make();
    EXPECT_EQ(tm->Count, 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));

    // The first three fields are the arguments of the call and the rest is the state expected
    // after it. raised is a running total, not the change made by that row.
    struct Call {
        int index;
        bool show, event;
        int count;
        std::vector<bool> shown;
        int raised;
    };
    // The rows run in order on one manager, so each expectation rests on the rows above it. Moving
    // or inserting a row changes what the later ones should see.
    const std::vector<Call> calls = {
        {2, true, false, 1, {true, false, false, false}, 0},  // ahead of its turn
        {1, true, false, 2, {false, true, false, false}, 0},
        {1, true, true, 2, {false, true, false, false}, 0},  // a second time
        {0, true, true, 2, {false, true, false, false}, 0},  // back
        {2, false, true, 3, {false, false, false, false}, 1},
        {3, true, false, 4, {false, false, false, true}, 1},
        {4, true, false, 5, {false, false, false, false}, 1},  // past the list: none to show
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.index);
        // Through the static callback, as content does.
        TutorialManager::ShowTutorial.Invoke(c.index, c.show, c.event);
        EXPECT_EQ(tm->Count, c.count);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(raised, c.raised);
    }
}

// The named calls go through the same order check as the indexed ones. With five cards, walking,
// taking, placing and the customer's arrival bring up cards 1 to 4 in turn, and the sale has no
// card left, so it clears the last one.
TEST_F(Tutorial, TheStoreStepsAreSingleCallsThatOnlyFollowTheStepBefore) {
    Make(5);
    tm->CustomerAtCounter();  // nobody has walked yet
    EXPECT_EQ(tm->Count, 1);
    tm->PlayerWalked();
    tm->GoodTaken();
    // Taking a second good repeats a step already done, so it must not move the tutorial on. If it
    // did, GoodPlaced would come out of turn and card 3 would not be reached as expected.
    tm->GoodTaken();
    tm->GoodPlaced();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, false}));
    tm->CustomerAtCounter();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, true}));
    tm->SaleDone();
    EXPECT_EQ(Shown(), (std::vector<bool>(5, false)));
    // The event comes once for the whole run, although six calls were made and five of them were
    // accepted.
    EXPECT_EQ(raised, 1);
}

// The finish flag lives in the engine's settings, not in the manager, so it outlasts the object
// destroyed here and is found by the next manager.
TEST_F(Tutorial, FinishingIsKeptAndAFinishedTutorialShowsNothingAtSetUp) {
    Make();
    EXPECT_FALSE(eng.settings().HasKey(TutorialManager::kFinishKey));
    TutorialManager::TutroialFinish.Invoke();
    EXPECT_EQ(eng.settings().GetInt(TutorialManager::kFinishKey), 1);
    eng.world().Destroy(&tm->gameObject());
    // A frame passes after Destroy so that the first manager is gone before the second is made.
    eng.Frame(1.f / 60.f);

    Make();  // the next scene start
    EXPECT_FALSE(tm->gameObject().activeSelf());
    EXPECT_EQ(Shown(), (std::vector<bool>(4, false)));
    // Count stays at 0 because set-up stopped before showing the first step; a tutorial that does
    // start reads 1 at this point.
    EXPECT_EQ(tm->Count, 0);
}

// The static callback belongs to whichever manager set it last. A manager going away may clear it
// only if it is still the owner.
TEST_F(Tutorial, ShowTutorialReadsEmptyOnceItsManagerIsGone) {
    Make();
    ASSERT_TRUE(TutorialManager::ShowTutorial->isSet());
    // Make overwrites tm, so the older manager is kept here to be destroyed first.
    auto* first = tm;
    Make();  // a second manager takes the callback over
    eng.world().Destroy(&first->gameObject());
    eng.Frame(1.f / 60.f);
    ASSERT_TRUE(TutorialManager::ShowTutorial->isSet());  // the newer one keeps its own
    // Invoke returns true when a callback is set. The count below shows that the call reached the
    // newer manager, which was at 1 after its own set-up.
    EXPECT_TRUE(TutorialManager::ShowTutorial.Invoke(1, true, false));
    EXPECT_EQ(tm->Count, 2);
    eng.world().Destroy(&tm->gameObject());
    eng.Frame(1.f / 60.f);
    EXPECT_FALSE(TutorialManager::ShowTutorial->isSet());
    EXPECT_FALSE(TutorialManager::ShowTutorial.Invoke(2, true, false));  // does nothing
}

// The hints name the controls the player has: keys and the mouse, or the on-screen stick and
// buttons. Read on the cards of story level 1 as the player walks, both ways and back.
TEST(TutorialWording, TheHintsNameTheControlsThePlayerHas) {
    spine_test::BootedGame g;
    engine::Engine& eng = *g.eng;
    ASSERT_TRUE(spine_test::PlayLevel(eng, Modes::Story, 0));
    spine_test::Advance(eng, 1.f);
    // Opening the HUD popup puts the game into the walking state, which the assertion below
    // confirms before any hint is read.
    UIManager::instance->LoadPopup(Popups::HUD);  // the mission read: walking
    spine_test::Advance(eng, 0.1f);
    ASSERT_TRUE(eng.app().walking) << "message " << UIManager::instance->shownMessage().value_or("");
    // Reads the cards afresh on each call. A missing object or text becomes "(no hint)", which the
    // loop below rejects by name; it holds none of the unwanted words and would otherwise pass.
    auto hints = [&] {
        std::vector<std::string> out;
        for (int i = 1; i <= 5; ++i) {
            auto* go =
                eng.world().FindPath("/TutorialCanvas/Tutorial/Step" + std::to_string(i) + "/Hint");
            auto* t = go ? go->GetComponent<engine::ui::Text>() : nullptr;
            out.push_back(t ? t->text : "(no hint)");
        }
        return out;
    };
    struct Wording {
        bool touch;
        std::vector<std::string> mustNotSay;  // words of the other controls
    };
    // Touch, keys, then touch again, so a wording that switches only once is caught. The last row
    // leaves touch on, and the first check after the loop depends on that. The words are matched
    // as case-sensitive substrings, so "key" also catches "keys".
    const Wording cases[] = {
        {true, {"W A S D", "click", "press F", "key"}},
        {false, {"stick", "tap", "Action"}},
        {true, {"W A S D", "click", "press F", "key"}},
    };
    for (const auto& c : cases) {
        eng.app().touchControls = c.touch;
        // Frames have to run between changing the flag and reading the cards, because the texts
        // are rewritten as the game updates.
        spine_test::Advance(eng, 0.1f);
        ASSERT_TRUE(eng.app().walking);
        for (const std::string& hint : hints()) {
            EXPECT_NE(hint, "(no hint)");
            for (const std::string& word : c.mustNotSay)
                EXPECT_EQ(hint.find(word), std::string::npos)
                    << (c.touch ? "touch" : "keys") << ": \"" << hint << "\"";
        }
    }
    // The first hint names the stick on a touch screen and the keys otherwise.
    EXPECT_EQ(hints().front(), "Walk around your store with the stick");
    eng.app().touchControls = false;
    spine_test::Advance(eng, 0.1f);
    EXPECT_EQ(hints().front(), "Walk around your store with W A S D");
}

namespace {

// The tests call the trigger handlers directly with these two colliders, so no physics step is
// involved. The colliders differ in tag: the relays must react to Player and ignore drop.
struct Relays : ::testing::Test {
    engine::Engine eng{spine_test::Config()};
    engine::Engine::Scope running{eng};
    engine::Collider* player = nullptr;
    engine::Collider* cart = nullptr;

    Relays() {
        eng.world().Construct([&] {
            auto& p = eng.world().CreateObject("Player");
            p.tag = "Player";
            player = &p.AddComponent<engine::BoxCollider>();
            auto& c = eng.world().CreateObject("Cart");
            c.tag = "drop";
            cart = &c.AddComponent<engine::BoxCollider>();
        });
    }
    ~Relays() override { eng.Shutdown(); }
    // Every call makes a new object, so one test can hold several relays. Their fields are set on
    // the returned reference, before the next frame runs.
    template <class T>
    T& Make() {
        T* r = nullptr;
        eng.world().Construct([&] { r = &eng.world().CreateObject("Relay").AddComponent<T>(); });
        return *r;
    }
};

}  // namespace

// The enter is delayed, while the exit is raised at once and drops an enter still waiting.
// Listeners can therefore get an exit with no enter before it.
TEST_F(Relays, TriggerEventEntersAfterItsDelayAndALeaveFirstCancelsTheEnter) {
    auto& zone = Make<TriggerEvent>();
    zone.TimeDelay = 2.f;
    std::vector<std::string> seen;
    zone.TriggerEnterEvent.AddListener([&] { seen.push_back("enter"); });
    zone.TriggerExitEvent.AddListener([&] { seen.push_back("exit"); });

    zone.OnTriggerEnter(*cart);  // another tag
    zone.OnTriggerEnter(*player);
    // 1.9 s stays short of the 2 s delay and the next 0.2 s brings the total to 2.1 s, leaving a
    // tenth of a second on either side for frame rounding.
    spine_test::Advance(eng, 1.9f);
    EXPECT_TRUE(seen.empty());
    spine_test::Advance(eng, 0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter"}));
    zone.OnTriggerExit(*player);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));

    // Out again before the delay is up: the enter never comes after the exit.
    seen.clear();
    zone.OnTriggerEnter(*player);
    spine_test::Advance(eng, 1.f);
    zone.OnTriggerExit(*player);
    // The enter was due 2 s after the player came in. He left after 1 s, and these 3 s reach the 4
    // s mark, well past the time a forgotten enter would have fired.
    spine_test::Advance(eng, 3.f);
    EXPECT_EQ(seen, (std::vector<std::string>{"exit"}));
    zone.OnTriggerExit(*cart);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Relays, RelaysRaiseTheirEventsAndTheGameWideOnes) {
    auto& onTrigger = Make<CallEventOnTrigger>();
    int trig = 0;
    onTrigger.TriggerEvent.AddListener([&] { ++trig; });
    onTrigger.OnTriggerEnter(*cart);
    onTrigger.OnTriggerEnter(*player);
    EXPECT_EQ(trig, 1);

    auto& call = Make<CallEvent>();
    // Set before the first frame, so the component's start already raises the event once. The
    // direct Eventcall below makes it two.
    call.callonstart = true;
    int calls = 0;
    call.EventAction.AddListener([&] { ++calls; });
    eng.Frame(1.f / 60.f);
    call.Eventcall();
    EXPECT_EQ(calls, 2);

    std::vector<std::string> seen;
    // Only the address of owner matters: it is the key under which the four listeners are
    // registered.
    int owner = 0;
    EventsManager::ShowGameObject.Add(&owner, nullptr,
                                      [&](bool s) { seen.push_back(s ? "show" : "hide"); });
    EventsManager::OnLevelFailed.Add(&owner, nullptr, [&] { seen.push_back("failed"); });
    EventsManager::OnLevelCompleted.Add(&owner, nullptr, [&] { seen.push_back("completed"); });
    EventsManager::OnTaskCompleted.Add(&owner, nullptr, [&] { seen.push_back("task"); });
    // Made after the listeners are in place, because its start already raises an event that the
    // test expects to see first.
    auto& zul = Make<ZULEventSystem>();
    zul.Events.AddListener([&] { seen.push_back("events"); });
    eng.Frame(1.f / 60.f);  // start: the in-game UI hidden
    zul.TriggerEvent();
    zul.JustTriggerEvent();
    zul.OnLevelFailedEvent();
    zul.OnLevelCompleteEvent();
    zul.OnTaskCompleteEvent();
    // The list fixes the order as well as the number: one start and five calls give seven entries,
    // with the in-game UI shown again between the two raises of the relay's own event.
    EXPECT_EQ(seen, (std::vector<std::string>{"hide", "events", "show", "events", "failed",
                                              "completed", "task"}));
}

// The hints wait behind whatever is over the store from the very frame it shows: the loading
// screen as the store opens, the mission popup that follows, and the player's own speech bubble
// answering the greeter (both start from routines, after the frame's updates). Checked on every
// frame as it would be drawn.
TEST(TutorialWording, TheHintsNeverCoverAScreenOrThePlayersBubble) {
    spine_test::BootedGame g;
    engine::Engine& eng = *g.eng;
    auto& w = eng.world();
    int shownFrames = 0;
    std::vector<std::string> covered;
    // Runs one frame, then judges what would be on screen. Frames without a visible hint are left
    // out, and the others are counted in shownFrames and recorded in covered if something else is
    // up. phase only labels the message.
    auto frame = [&](const char* phase) {
        eng.Frame(1.f / 60.f);
        auto* hints = w.FindPath("/TutorialCanvas/Tutorial");
        if (!hints || !hints->activeInHierarchy()) return;
        bool card = false;
        for (int i = 1; i <= 5; ++i)
            if (auto* step = hints->Find("Step" + std::to_string(i)); step && step->activeSelf())
                card = true;
        // The hints can be active and still invisible, because their group fades them through
        // alpha. Looking at activeInHierarchy alone would report frames on which nothing is drawn.
        const auto* group = hints->GetComponent<engine::ui::CanvasGroup>();
        if (!card || !group || group->alpha <= 0.f) return;
        // Counted so that the test cannot pass merely because the hints never appeared; the
        // walking phase requires at least one such frame.
        ++shownFrames;
        const auto* bubble = w.FindPath("/Player/PlayerControls/PlayerBubble");
        const UIManager* ui = UIManager::instance.get();
        if (bubble && bubble->activeInHierarchy())
            covered.push_back(std::string(phase) + ": the player's bubble");
        else if (ui && !ui->WalkingTheStore())
            covered.push_back(std::string(phase) + ": a screen over the store");
    };
    auto gm = GameManager::instance;
    ASSERT_TRUE(gm);
    gm->CurrentMode = Modes::Story;
    Constant::CurrentSelectedLevel = 0;
    // The level is opened through the game manager, with mode and level chosen first, so that
    // every frame of the opening passes through the check.
    gm->LoadNextLevel();
    for (int i = 0; i < 6 * 60; ++i) frame("opening");
    // The numeric value of a mode doubles as the index of its scene.
    ASSERT_EQ(w.activeSceneIndex(), static_cast<int>(Modes::Story));
    UIManager::instance->LoadPopup(Popups::HUD);  // the mission read
    for (int i = 0; i < 30; ++i) frame("walking");
    EXPECT_GT(shownFrames, 0) << "the first hint shows while the player walks";
    // Walking in past the greeter, who greets out of view; the player answers.
    auto* player = w.FindPath("/Player");
    ASSERT_NE(player, nullptr);
    auto* fps = player->GetComponent<FirstPersonController>();
    ASSERT_NE(fps, nullptr);
    fps->Teleport({0.f, 0.f, -3.8f});
    fps->AimAt({0.f, 1.5f, 8.f});
    // Latched over the ten seconds, since the bubble may have closed again by the last frame.
    // Without it, a greeting that never happened would leave covered empty and look like success.
    bool answered = false;
    for (int i = 0; i < 10 * 60; ++i) {
        frame("greeting");
        if (auto* b = w.FindPath("/Player/PlayerControls/PlayerBubble");
            b && b->activeInHierarchy())
            answered = true;
    }
    EXPECT_TRUE(answered) << "the greeter greeted and the player answered";
    std::string said;
    // One entry per covered frame, so a failure tells in which phase and for how long the hints
    // were in the way.
    for (const auto& c : covered) said += "\n  " + c;
    EXPECT_TRUE(covered.empty()) << "the hints drew over:" << said;
}
