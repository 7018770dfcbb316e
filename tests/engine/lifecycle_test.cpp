// Component lifecycle, handles, destruction and scenes.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <filesystem>

#include <unistd.h>

using namespace engine;

namespace {

// Records every lifecycle call into a shared journal.
struct Probe : Component {
    SM_COMPONENT(Probe, tagName)
    std::string tagName;
    std::vector<std::string>* journal = nullptr;
    // Entries read like "a.Awake", so the tag and the journal must both be set before the first
    // callback. Without a journal the call does nothing.
    void Note(const char* what) {
        if (journal) journal->push_back(tagName + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct Fixture : ::testing::Test {
    // Members are destroyed in reverse order, so the journal must stay declared before the engine.
    std::vector<std::string> j;  // outlives the engine, whose shutdown still writes to it
    Engine eng{EngineConfig{}};
    // Setting the fields inside Construct holds Awake back until the block ends; otherwise the
    // first entries would be lost for want of a journal. The reference is good only while the
    // component lives, so tests that destroy it look through a Handle.
    Probe& Add(GameObject& go, std::string name) {
        Probe* p = nullptr;
        eng.world().Construct([&] {
            p = &go.AddComponent<Probe>();
            p->tagName = std::move(name);
            p->journal = &j;
        });
        return *p;
    }
    void Frame() { eng.Frame(1.f / 60); }
};

using Lifecycle = Fixture;

// Adding a component to an active object runs Awake and OnEnable at once, while Start waits for
// the next frame and comes just before the first Update. A destroyed object still gets its full
// last frame, and only then OnDisable followed by OnDestroy.
TEST_F(Lifecycle, OrderFromCreationToDestruction) {
    auto& go = eng.world().CreateObject("A");
    Add(go, "a");
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    j.clear();
    Frame();
    EXPECT_EQ(j, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    j.clear();
    eng.world().Destroy(&go);
    EXPECT_TRUE(j.empty()) << "destroy is deferred to the end of the frame";
    Frame();
    EXPECT_EQ(j, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    auto& parent = eng.world().CreateObject("P");
    auto& child = eng.world().CreateObject("C", &parent);
    // The parent goes inactive before the probe is added, so not even Awake may run, although the
    // child's own flag is still on.
    parent.SetActive(false);
    Add(child, "c");
    Frame();
    EXPECT_TRUE(j.empty());
    // Activation wakes the component inside the call; no frame is needed before the journal is
    // checked.
    parent.SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    j.clear();
    // The object was active for no frame at all, so OnDisable follows OnEnable with no Start or
    // Update between them.
    parent.SetActive(false);
    EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(Lifecycle, DisabledComponentAwakesButDoesNotEnableOrUpdate) {
    auto& go = eng.world().CreateObject("A");
    // Add cannot serve here: by the time it returns, the component has already been enabled.
    // Switching it off inside Construct comes before the wake-up.
    eng.world().Construct([&] {
        auto& p = go.AddComponent<Probe>();
        p.tagName = "a";
        p.journal = &j;
        p.setEnabled(false);
    });
    Frame();
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake"}));
    // Enabling later does not repeat Awake. Start has been waiting as well and runs in the first
    // frame the component is enabled.
    go.GetComponent<Probe>()->setEnabled(true);
    Frame();
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, HandlesReadNullOnceTargetIsGone) {
    auto& go = eng.world().CreateObject("A");
    auto& p = Add(go, "a");
    Handle<GameObject> hg(&go);
    Handle<Probe> hp(&p);
    // A handle to a derived component converts to a handle to its base and follows the same
    // target.
    Handle<Component> hc = hp;
    EXPECT_TRUE(hg && hp && hc);
    eng.world().Destroy(&go);
    EXPECT_TRUE(hg) << "still there until the end of the frame";
    // From here on go and p refer to destroyed objects, so only the handles may be read.
    Frame();
    EXPECT_TRUE(hg == nullptr);
    EXPECT_TRUE(hp == nullptr);
    EXPECT_EQ(hc.get(), nullptr);
}

TEST_F(Lifecycle, ComponentDestroyLeavesObject) {
    auto& go = eng.world().CreateObject("A");
    auto& p = Add(go, "a");
    Handle<Probe> hp(&p);
    // Only the component goes; the object stays, so go may still be used after the frame.
    eng.world().Destroy(&p);
    Frame();
    EXPECT_TRUE(hp == nullptr);
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    EXPECT_NE(eng.world().Find("A"), nullptr);
}

// The delay of 0.5 s is counted in frames of 1/60 s. The first 20 make 0.33 s, the 60 at time
// scale 0 add nothing, and 12 more bring it to 32/60, about 0.53 s, which is past the delay.
TEST_F(Lifecycle, DestroyAfterDelayUsesScaledTime) {
    auto& go = eng.world().CreateObject("A");
    Handle<GameObject> h(&go);
    eng.world().Destroy(&go, 0.5f);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(h);
    eng.time().timeScale = 0.f;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_TRUE(h) << "paused time does not count";
    eng.time().timeScale = 1.f;
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_FALSE(h);
}

// Two objects share the name X, so the result of a search by name shows the order of the walk:
// depth first, all of A's children before B.
TEST(Hierarchy, FindAndOrder) {
    Engine eng{EngineConfig{}};
    auto& w = eng.world();
    auto& root = w.CreateObject("Root");
    auto& a = w.CreateObject("A", &root);
    auto& b = w.CreateObject("B", &root);
    auto& a1 = w.CreateObject("X", &a);
    auto& b1 = w.CreateObject("X", &b);
    b1.tag = "Player";
    EXPECT_EQ(w.Find("X"), &a1) << "first in hierarchy order";
    a.SetActive(false);
    EXPECT_EQ(w.Find("X"), &b1) << "inactive objects are not found by name";
    EXPECT_EQ(w.FindPath("/Root/A/X"), &a1) << "paths reach inactive objects";
    EXPECT_EQ(w.FindPath("/Root/C"), nullptr);
    EXPECT_EQ(w.FindWithTag("Player"), &b1);
    // A path without a leading slash is followed from the object it is asked of.
    EXPECT_EQ(root.Find("B/X"), &b1);
    // Moving B to index 0 pushes A back one place; the children of B move with it and their paths
    // stay the same.
    b.SetSiblingIndex(0);
    EXPECT_EQ(root.child(0), &b);
    EXPECT_EQ(b1.Path(), "/Root/B/X");
}

TEST(Hierarchy, ReparentKeepsOrResetsWorldPose) {
    Engine eng{EngineConfig{}};
    auto& w = eng.world();
    auto& p = w.CreateObject("P");
    p.transform().localPosition = {10, 0, 0};
    p.transform().setEulerAngles({0, 90, 0});
    p.transform().localScale = {2, 2, 2};
    auto& c = w.CreateObject("C");
    c.transform().localPosition = {1, 2, 3};

    // Keeping the world pose means the local values are worked out anew. Under a parent scaled by
    // 2 the child needs a local scale of 0.5 for its world scale to stay 1.
    c.SetParent(&p, true);
    auto pos = c.transform().position();
    EXPECT_NEAR(pos.x, 1, 1e-4);
    EXPECT_NEAR(pos.y, 2, 1e-4);
    EXPECT_NEAR(pos.z, 3, 1e-4);
    EXPECT_NEAR(c.transform().lossyScale().x, 1, 1e-4);

    // Detaching with the world pose kept brings the local position back to (1, 2, 3), so the next
    // call starts from known local values and leaves them as they are.
    c.SetParent(nullptr, true);
    c.SetParent(&p, false);
    // Scaling gives (2, 4, 6), the turn takes (x, z) to (z, -x) and so gives (6, 4, -2), and the
    // parent's place adds 10 to x: (16, 4, -2).
    pos = c.transform().position();
    // Local (1,2,3) under a parent at x=10, turned 90 degrees about Y and scaled 2.
    EXPECT_NEAR(pos.x, 10 + 6, 1e-4);
    EXPECT_NEAR(pos.y, 4, 1e-4);
    EXPECT_NEAR(pos.z, -2, 1e-4);
}

TEST(Transform, EulerRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {0, 270, 0}, {350, 10, 5}, {89, 0, 0}};
    for (auto e : cases) {
        auto back = EulerFromQuat(QuatFromEuler(e));
        auto q1 = QuatFromEuler(e), q2 = QuatFromEuler(back);
        // Angles are not compared directly, since different triples can name one rotation, as 350
        // and -10 degrees do. A quaternion and its negative are also the same rotation, hence the
        // absolute value; a dot product of 1 means equal.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.f, 1e-4) << e.x << "," << e.y << "," << e.z;
    }
    Engine eng{EngineConfig{}};
    auto& go = eng.world().CreateObject("A");
    go.transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(go.transform().forward().x, 1.f, 1e-5) << "turning right about Y faces +X";
}

TEST(Scenes, AsyncLoadReplacesAllButKeptObjects) {
    Engine eng{EngineConfig{}};
    auto& w = eng.world();
    w.RegisterScene(0, "Menu", [](World& w) {
        auto& keep = w.CreateObject("Keeper");
        w.DontDestroyOnLoad(&keep);
        w.CreateObject("MenuThing");
    });
    w.RegisterScene(1, "Play", [](World& w) { w.CreateObject("PlayThing"); });
    // An index nobody registered gives a null operation and a log entry, so callers must check the
    // result before reading isDone.
    EXPECT_EQ(w.LoadSceneAsync(7), nullptr);
    EXPECT_TRUE(eng.log().Contains("couldn't be loaded"));
    auto op = w.LoadSceneAsync(0);
    // The call only queues the load. The switch happens during the next frame, which also sets
    // isDone.
    EXPECT_FALSE(op->isDone);
    eng.Frame(1.f / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(w.activeSceneIndex(), 0);
    auto op2 = w.LoadSceneAsync(1);
    eng.Frame(1.f / 60);
    EXPECT_TRUE(op2->isDone);
    EXPECT_EQ(w.activeSceneIndex(), 1);
    // Keeper was created by the menu scene and survives only because its builder marked it with
    // DontDestroyOnLoad; MenuThing, from the same scene, is gone.
    EXPECT_NE(w.Find("Keeper"), nullptr);
    EXPECT_NE(w.Find("PlayThing"), nullptr);
    EXPECT_EQ(w.Find("MenuThing"), nullptr);
    // Unlike the async load, this one builds its objects within the call, so MenuThing is found
    // without running a frame.
    EXPECT_TRUE(w.LoadSceneAdditive(0));
    EXPECT_NE(w.Find("MenuThing"), nullptr);
    EXPECT_EQ(w.activeSceneIndex(), 1) << "additive loads keep the active scene";
}

// A per-scene manager whose static instance must not outlive its scene.
struct SceneManagerProbe : Component {
    SM_COMPONENT(SceneManagerProbe)
    static inline Handle<SceneManagerProbe> instance;
    // The handle is static and so outlives any one engine or scene. Being a Handle, it reads null
    // once its target is destroyed, where a raw pointer would dangle.
    void Awake() override { instance = this; }
};

TEST(Scenes, PerSceneManagerInstanceDiesWithScene) {
    Engine eng{EngineConfig{}};
    auto& w = eng.world();
    w.RegisterScene(1, "Play", [](World& w) { w.CreateObject("M").AddComponent<SceneManagerProbe>(); });
    w.RegisterScene(2, "Other", [](World& w) { w.CreateObject("N"); });
    w.LoadSceneAsync(1);
    eng.Frame(1.f / 60);
    EXPECT_TRUE(SceneManagerProbe::instance);
    // Nothing clears the instance by hand; it goes null because the switch destroys M.
    w.LoadSceneAsync(2);
    eng.Frame(1.f / 60);
    EXPECT_FALSE(SceneManagerProbe::instance);
}

struct Tagged : Component {
    SM_COMPONENT(Tagged, label)
    std::string label;
    std::string* seen = nullptr;
    // Dereferences seen unchecked, so it must be set before the component wakes.
    void Awake() override { *seen = label; }
};

TEST(Templates, InstantiateWakesAfterFieldsAreSet) {
    Engine eng{EngineConfig{}};
    std::string seenInAwake;
    // The builder adds the component first and fills it in afterwards. That works because
    // Instantiate delays Awake until the builder has returned; an Awake inside AddComponent would
    // find seen still null.
    eng.resources().RegisterTemplate("Levels/One", [&](GameObject& root) {
        auto& t = root.AddComponent<Tagged>();
        t.seen = &seenInAwake;
        t.label = "authored";
        eng.world().CreateObject("Child", &root);
    });
    // The new object takes its name from the last part of the path and the given vector as its
    // position.
    auto* go = eng.world().Instantiate("Levels/One", {1, 2, 3});
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(seenInAwake, "authored");
    EXPECT_EQ(go->name(), "One");
    EXPECT_NE(go->Find("Child"), nullptr);
    EXPECT_FLOAT_EQ(go->transform().position().y, 2.f);
    // A missing template and a path that climbs out with ".." both give null, so the result needs
    // checking.
    EXPECT_EQ(eng.world().Instantiate("Levels/Missing"), nullptr);
    EXPECT_EQ(eng.world().Instantiate("../Levels/One"), nullptr);
}

}  // namespace

namespace {

// Writes a setting from its Update, as game code does in the middle of a frame.
struct Saver : Component {
    SM_COMPONENT(Saver, value)
    int value = 0;
    // The increment comes first, so the first frame stores 1 and the second stores 2.
    void Update() override { engine().settings().SetInt("saved", ++value); }
};

}  // namespace

TEST(Saves, AFrameCommitsItsChangesAtItsEndAndPausingMakesThemDurable) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("sm_saves_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        EngineConfig cfg;
        cfg.dataDir = dir;
        // The engine lives in an inner block so that it is shut down before the directory is
        // removed.
        Engine eng(cfg);
        eng.world().Construct([&] { eng.world().CreateObject("Saver").AddComponent<Saver>(); });
        eng.Frame(1.f / 60);
        // Opens a second store on the same file, which sees only what the engine has committed and
        // not what it still holds in memory.
        auto peek = [&] {
            return SettingsStore::Open(dir / "settings.db", nullptr, SettingsStore::Options{false})
                ->GetInt("saved");
        };
        EXPECT_EQ(peek(), 1) << "committed when the frame ended";
        eng.Frame(1.f / 60);
        EXPECT_EQ(peek(), 2);

        eng.app().SetPaused(true);
        std::error_code ec;
        // This overload does not throw. For a missing file it returns the largest possible value,
        // so the check demands a log file that exists and is empty.
        EXPECT_EQ(std::filesystem::file_size(dir / "settings.db-wal", ec), 0u)
            << "pausing checkpoints the log into the database";
        eng.app().SetPaused(false);
    }
    std::filesystem::remove_all(dir);
}

TEST(Transforms, WorldValuesFollowEveryWriteUpTheChain) {
    Engine eng{EngineConfig{}};
    auto& w = eng.world();
    auto& root = w.CreateObject("Root");
    auto& mid = w.CreateObject("Mid", &root);
    auto& leaf = w.CreateObject("Leaf", &mid);
    mid.transform().localPosition = {1.f, 0.f, 0.f};
    leaf.transform().localPosition = {0.f, 0.f, 2.f};
    // With no rotation or scale yet, the world position is the sum of the local ones: (1, 0, 0) +
    // (0, 0, 2).
    EXPECT_EQ(leaf.transform().position(), glm::vec3(1.f, 0.f, 2.f));
    EXPECT_EQ(leaf.transform().position(), glm::vec3(1.f, 0.f, 2.f)) << "read twice, same";

    // A plain field write two levels up shows at once.
    root.transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    // A quarter turn about Y takes (x, z) to (z, -x), so (1, 0, 2) becomes (2, 0, -1).
    const glm::vec3 turned = leaf.transform().position();
    EXPECT_NEAR(turned.x, 2.f, 1e-5f);
    EXPECT_NEAR(turned.z, -1.f, 1e-5f);
    // Exact equality holds because Mid and Leaf have no rotation of their own.
    EXPECT_EQ(leaf.transform().rotation(), root.transform().localRotation);
    root.transform().localScale = glm::vec3(2.f);
    EXPECT_NEAR(leaf.transform().position().x, 4.f, 1e-5f);

    // The world stamp names the pose: it holds while nothing up the chain changes.
    const uint64_t stamp = leaf.transform().worldStamp();
    EXPECT_EQ(leaf.transform().worldStamp(), stamp);
    mid.transform().localPosition = {1.f, 1.f, 0.f};
    EXPECT_NE(leaf.transform().worldStamp(), stamp);
    {
        // A steady pass checks each chain once: a write inside it is seen once it ends.
        Transform::SteadyScope steady;
        const uint64_t during = leaf.transform().worldStamp();
        // The write is real but goes unseen while the scope lasts, so code inside one must not
        // count on reading back its own changes up the chain.
        root.transform().localPosition = {0.f, 3.f, 0.f};
        EXPECT_EQ(leaf.transform().worldStamp(), during);
    }
    // Root's 3 plus Mid's local 1 scaled by Root's 2 gives 5.
    EXPECT_NEAR(leaf.transform().position().y, 5.f, 1e-5f);

    // Moving to another parent takes that parent's place.
    auto& other = w.CreateObject("Other");
    other.transform().localPosition = {0.f, 5.f, 0.f};
    // False keeps the local position (0, 0, 2), so the leaf lands at (0, 5, 2) and, once it has no
    // parent, at (0, 0, 2).
    leaf.SetParent(&other, false);
    EXPECT_EQ(leaf.transform().position(), glm::vec3(0.f, 5.f, 2.f));
    leaf.SetParent(nullptr, false);
    EXPECT_EQ(leaf.transform().position(), glm::vec3(0.f, 0.f, 2.f));
    eng.Shutdown();
}
