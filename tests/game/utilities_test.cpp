// The small scene behaviours: timed removal, facing the camera, additive loads, switching the
// player off, and the showcase walk.
#include "content/Game.h"
#include "content/Scenes.h"
#include "core/Utilities.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

using namespace game;

namespace {

// A bare headless engine without the game's content, so each test supplies the scenes, camera or
// player it needs. The configuration has to be filled in first, which is why the engine is built
// in the constructor.
struct Utilities : ::testing::Test {
    std::unique_ptr<engine::Engine> eng;
    engine::World* w = nullptr;

    Utilities() {
        engine::EngineConfig cfg;
        cfg.headless = true;
        eng = std::make_unique<engine::Engine>(cfg);
        w = &eng->world();
    }
    ~Utilities() override { eng->Shutdown(); }

    // Rounds to the nearest whole frame and runs at least one: 0.7 s gives 42 frames, and even 0
    // gives 1.
    void Advance(float seconds) {
        int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < std::max(1, frames); ++i) eng->Frame(1.f / 60.f);
    }
    // The object is placed before the component is added, so a behaviour that notes its starting
    // position sees the right one.
    template <class T>
    T& Make(const std::string& name, glm::vec3 at = {}) {
        T* c = nullptr;
        w->Construct([&] {
            auto& go = w->CreateObject(name);
            go.transform().setLocalPosition(at);
            c = &go.AddComponent<T>();
        });
        return *c;
    }
};

}  // namespace

TEST_F(Utilities, DestroyAfterRemovesOnTimeAndADisabledOneSurvives) {
    auto& gone = Make<DestroyAfter>("Gone");
    gone.Delay = 1.f;
    gone.setEnabled(false);  // restart the wait with the delay in place
    gone.setEnabled(true);
    // A handle reads empty once its object is destroyed, so it can be tested afterwards, when the
    // component reference can no longer be used.
    engine::Handle<engine::GameObject> goneObj(&gone.gameObject());

    auto& kept = Make<DestroyAfter>("Kept");
    kept.Delay = 1.f;
    kept.setEnabled(false);
    kept.setEnabled(true);
    engine::Handle<engine::GameObject> keptObj(&kept.gameObject());
    Advance(0.5f);
    keptObj->SetActive(false);  // switched off before its time is up
    Advance(2.f);
    EXPECT_FALSE(goneObj);
    ASSERT_TRUE(keptObj);

    // Shown again, it waits the full delay anew.
    keptObj->SetActive(true);
    // With the 0.5 s waited before it was hidden, this would make 1.2 s, so a resumed wait would
    // already have removed the object. Only after the next 0.5 s has the new wait passed its full
    // second.
    Advance(0.7f);
    EXPECT_TRUE(keptObj);
    Advance(0.5f);
    EXPECT_FALSE(keptObj);
}

// With HideOnly the object is switched off instead of destroyed, and showing it again starts a new
// wait. The second round proves that the timer works more than once.
TEST_F(Utilities, DestroyAfterHideOnlyHidesAndTimesOutAgain) {
    auto& hide = Make<DestroyAfter>("Bubble");
    hide.Delay = 1.f;
    hide.HideOnly = true;
    hide.setEnabled(false);
    hide.setEnabled(true);
    engine::Handle<engine::GameObject> obj(&hide.gameObject());
    Advance(1.2f);
    ASSERT_TRUE(obj);
    EXPECT_FALSE(obj->activeSelf());
    obj->SetActive(true);
    Advance(1.2f);
    ASSERT_TRUE(obj);
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(Utilities, LookAtCameraFacesTheCameraFromEverySide) {
    auto& label = Make<LookAtCamera>("Label", {1.f, 2.f, 3.f});
    engine::GameObject* cam = nullptr;
    w->Construct([&] {
        cam = &w->CreateObject("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
    });
    const glm::vec3 at = label.transform().position();
    // The last two put the camera straight above and below, where the view direction is parallel
    // to the up axis and a plain look-at has no sideways direction to work from.
    const std::vector<glm::vec3> sides = {{5, 0, 0},  {-5, 0, 0}, {0, 0, 5}, {0, 0, -5},
                                          {3, 4, -3}, {0, 6, 0},  {0, -6, 0}};
    for (const glm::vec3& side : sides) {
        SCOPED_TRACE(testing::Message() << side.x << "," << side.y << "," << side.z);
        cam->transform().setLocalPosition(at + side);
        Advance(1.f / 60.f);
        const glm::vec3 f = label.transform().forward();
        // Both vectors have length one, so their dot product is 1 only when forward points at the
        // camera; facing away would give -1.
        EXPECT_NEAR(glm::dot(f, glm::normalize(side)), 1.f, 1e-4f);
    }
}

TEST_F(Utilities, LookAtCameraWithoutACameraLeavesTheObjectAlone) {
    auto& label = Make<LookAtCamera>("Label");
    Advance(0.1f);
    EXPECT_NEAR(glm::dot(label.transform().forward(), glm::vec3(0, 0, 1)), 1.f, 1e-6f);
}

TEST_F(Utilities, LoadSceneAdditivlyOpensTheSceneOnceAndNeverAnOpenOne) {
    int built = 0;
    w->RegisterScene(0, "Base", [](engine::World&) {});
    w->RegisterScene(7, "Extra", [&](engine::World& world) {
        ++built;
        world.CreateObject("ExtraRoot");
    });
    w->LoadSceneAsync(0);
    Advance(1.f / 60.f);
    // The index is set after the component is made, so the load must wait for the frame that
    // follows and not happen during construction.
    Make<LoadSceneAdditivly>("LoaderA").SceneIDtoLoad = 7;
    Advance(1.f / 60.f);
    EXPECT_EQ(built, 1);
    EXPECT_NE(w->Find("ExtraRoot"), nullptr);
    Make<LoadSceneAdditivly>("LoaderB").SceneIDtoLoad = 7;  // the scene is open already
    Advance(1.f / 60.f);
    EXPECT_EQ(built, 1);
    // A scene index nobody registered is only logged.
    Make<LoadSceneAdditivly>("LoaderC").SceneIDtoLoad = 42;
    // Nothing is asserted here: the test passes if the frame runs through with the unknown index.
    Advance(1.f / 60.f);
}

TEST_F(Utilities, DisabePlayerSwitchesThePlayerOffAndWithoutOneDoesNothing) {
    auto& none = Make<DisabePlayer>("NoPlayerHere");
    Advance(1.f / 60.f);
    EXPECT_FALSE(none.player);

    engine::GameObject* player = nullptr;
    // Only the name is set, which is enough for the player to be found.
    w->Construct([&] { player = &w->CreateObject("Player"); });
    auto& off = Make<DisabePlayer>("Switch");
    Advance(1.f / 60.f);
    EXPECT_EQ(off.player.get(), player);
    EXPECT_FALSE(player->activeSelf());
}

TEST_F(Utilities, PresentationWalksOutTurnsWalksBackAndStands) {
    auto& walk = Make<Presentation>("Showcase", {30.f, 1.f, 0.f});
    // Facing -Z, its left axis is +X: it walks out to 35.5.
    walk.transform().setEulerAngles({0.f, 180.f, 0.f});
    // 5.5 / 0.75 is about 7.33 s, or 440 frames, and this runs 441. The margin is a single frame,
    // so a change of speed or distance needs a new figure here.
    Advance(7.35f);  // 5.5 units at 0.75 a second, and the half turn
    EXPECT_TRUE(walk.rotated);
    EXPECT_FALSE(walk.left);
    EXPECT_NEAR(walk.transform().position().x, 35.5f, 0.05f);
    // The way back from 35.5 to 20 is 15.5 units, about 20.7 s at the same speed, so the walk ends
    // within this wait.
    Advance(25.f);
    EXPECT_TRUE(walk.move);
    const glm::vec3 stood = walk.transform().position();
    EXPECT_NEAR(stood.x, 20.f, 0.05f);
    Advance(2.f);
    // Compared exactly, without a tolerance, because a standing object must not drift at all.
    EXPECT_EQ(walk.transform().position(), stood);
}

TEST(Showcase, TheCameraWalksTheStoreAndStandsAtTheEnd) {
    engine::EngineConfig cfg;
    cfg.headless = true;
    engine::Engine eng(cfg);
    game::BootShowcase(eng);
    engine::Engine::Scope running(eng);
    for (int i = 0; i < 60; ++i) eng.Frame(1.f / 60.f);
    ASSERT_EQ(eng.world().activeSceneIndex(), game::content::kShowcaseScene);
    auto* walk = eng.world().FindObjectOfType<Presentation>();
    ASSERT_NE(walk, nullptr);
    auto* cam = engine::Camera::main(eng.world());
    ASSERT_NE(cam, nullptr);
    // The camera hangs directly under the walking object, so moving that object is what carries
    // the view through the store.
    EXPECT_EQ(&cam->gameObject().transform().parent()->gameObject(), &walk->gameObject());
    // Still beyond 21 after the first second, so the 20 checked at the end was reached by walking
    // and is not where it began.
    EXPECT_GT(walk->transform().position().x, 21.f);
    for (int i = 0; i < 60 * 45; ++i) eng.Frame(1.f / 60.f);
    EXPECT_TRUE(walk->rotated);
    EXPECT_TRUE(walk->move);
    EXPECT_NEAR(walk->transform().position().x, 20.f, 0.05f);
    eng.Shutdown();
}
