// Managers and game-wide events belong to the engine that runs them: two games in one process
// each see their own, one going away leaves the other whole, and a component test builds just
// the managers it needs without booting the game.
#include "audio/AudioManager.h"
#include "core/Constant.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "core/GamePlayManager.h"
#include "economy/EconomySystemManager.h"
#include "spine_fixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

using namespace game;
using spine_test::Advance;

namespace {

struct Seen {
    GameManager* gm;
    UIManager* ui;
    EconomySystemManager* wallet;
    AudioManager* audio;
};

Seen SeenBy(engine::Engine& eng) {
    engine::Engine::Scope running(eng);
    return {GameManager::instance.get(), UIManager::instance.get(),
            EconomySystemManager::instance.get(), AudioManager::instance.get()};
}

}  // namespace

TEST(EngineManagers, TwoGamesInOneProcessEachSeeTheirOwnManagersAndEvents) {
    auto a = std::make_unique<spine_test::BootedGame>();
    spine_test::BootedGame b;  // constructed last, so b runs when nobody names an engine

    const Seen sa = SeenBy(*a->eng), sb = SeenBy(*b.eng);
    for (const Seen& s : {sa, sb}) {
        ASSERT_NE(s.gm, nullptr);
        ASSERT_NE(s.ui, nullptr);
        ASSERT_NE(s.wallet, nullptr);
        ASSERT_NE(s.audio, nullptr);
    }
    EXPECT_EQ(&sa.gm->engine(), a->eng.get());
    EXPECT_EQ(&sb.gm->engine(), b.eng.get());
    EXPECT_EQ(&sb.ui->engine(), b.eng.get());
    // The first-wins rule counts only the own engine's managers: both games kept theirs.
    EXPECT_TRUE(sa.gm->gameObject().activeInHierarchy());
    EXPECT_TRUE(sb.gm->gameObject().activeInHierarchy());

    // Outside a frame, calls reach the engine made last; a's frame runs a's code and then gives
    // b back.
    EXPECT_EQ(GameManager::instance.get(), sb.gm);
    a->eng->Frame(1.f / 60.f);
    EXPECT_EQ(GameManager::instance.get(), sb.gm);

    // Events: a handler added in one game is not raised by the other.
    int raisedA = 0;
    int key = 0;
    {
        engine::Engine::Scope running(*a->eng);
        EventsManager::OnTaskCompleted.Add(&key, &key, [&] { ++raisedA; });
        EXPECT_EQ(EventsManager::OnTaskCompleted.count(), 1);
    }
    EXPECT_EQ(EventsManager::OnTaskCompleted.count(), 0);  // b's
    EventsManager::OnTaskCompleted.Invoke();
    EXPECT_EQ(raisedA, 0);
    {
        engine::Engine::Scope running(*a->eng);
        EventsManager::OnTaskCompleted.Invoke();
    }
    EXPECT_EQ(raisedA, 1);
    EXPECT_EQ(GameManager::instance.get(), sb.gm) << "a scope gives the earlier engine back";

    // So is the level being played.
    Constant::CurrentSelectedLevel = 2;
    {
        engine::Engine::Scope running(*a->eng);
        EXPECT_EQ(static_cast<int32_t>(Constant::CurrentSelectedLevel), 0);
    }
    EXPECT_EQ(static_cast<int32_t>(Constant::CurrentSelectedLevel), 2);
    Constant::CurrentSelectedLevel = 0;

    // Saved records are apart too: a sound switch in a leaves b's record alone.
    {
        engine::Engine::Scope running(*a->eng);
        AudioManager::instance->SoundToggle(false);
        EXPECT_FALSE(GameManager::Data()->Sound);
    }
    EXPECT_TRUE(GameManager::Data()->Sound);

    // Both play at once: each store has its own gameplay manager listening to its own events.
    for (auto* eng : {a->eng.get(), b.eng.get()}) {
        engine::Engine::Scope running(*eng);
        GameManager::instance->CurrentMode = Modes::Story;
        GameManager::instance->LoadNextLevel();
    }
    for (int i = 0; i < 5 * 60 + 12; ++i) {
        a->eng->Frame(1.f / 60.f);
        b.eng->Frame(1.f / 60.f);
    }
    GamePlayManager *gpa = nullptr, *gpb = nullptr;
    {
        engine::Engine::Scope running(*a->eng);
        gpa = GamePlayManager::instance.get();
        EXPECT_EQ(EventsManager::OnLevelCompleted.count(), 1);
    }
    gpb = GamePlayManager::instance.get();
    ASSERT_NE(gpa, nullptr);
    ASSERT_NE(gpb, nullptr);
    EXPECT_NE(gpa, gpb);
    EXPECT_EQ(EventsManager::OnLevelCompleted.count(), 1);

    // a goes away; b keeps every manager and plays on.
    a->eng->Shutdown();
    a.reset();
    b.eng->Frame(1.f / 60.f);
    const Seen after = SeenBy(*b.eng);
    EXPECT_EQ(after.gm, sb.gm);
    EXPECT_EQ(after.ui, sb.ui);
    EXPECT_EQ(after.wallet, sb.wallet);
    EXPECT_EQ(after.audio, sb.audio);
    EXPECT_EQ(GamePlayManager::instance.get(), gpb);
    const int before = GameManager::Data()->LevelsOf(Modes::Story)->Level;
    EventsManager::OnLevelCompleted.Invoke();
    EXPECT_EQ(GameManager::Data()->LevelsOf(Modes::Story)->Level, before + 1);
}

TEST(EngineManagers, DestroyingTheRunningEngineLeavesNoManagerBehind) {
    {
        spine_test::BootedGame g;
        EXPECT_TRUE(GameManager::instance);
    }
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_FALSE(GameManager::instance);
    EXPECT_FALSE(UIManager::instance);
    EXPECT_EQ(EventsManager::OnLevelCompleted.count(), 0);
    EventsManager::OnLevelCompleted.Invoke();  // nobody runs: nothing happens
}

// A component test needs no booted game: an engine, the two objects under test, a frame.
TEST(EngineManagers, AComponentTestBuildsOnlyTheManagersItNeeds) {
    engine::Engine eng(spine_test::Config());
    eng.world().Construct([&] {
        eng.world().CreateObject("GameManager").AddComponent<GameManager>();
        auto& sound = eng.world().CreateObject("AudioManager");
        sound.AddComponent<engine::AudioSource>();
        sound.AddComponent<AudioManager>();
    });
    eng.Frame(1.f / 60.f);
    ASSERT_TRUE(GameManager::instance);
    ASSERT_TRUE(AudioManager::instance);
    EXPECT_FALSE(UIManager::instance);  // nothing else was built

    AudioManager::instance->MusicToggle(false);
    PlayerPrefData saved;
    ASSERT_TRUE(engine::FromJsonText(eng.settings().GetString(GameManager::kSaveKey), saved));
    EXPECT_FALSE(saved.Music);
}
