// Component and service lookups by type id: derived types, interfaces and odd layouts are found
// exactly as a dynamic_cast would find them; the world's live lists follow enable, disable and
// destroy and come back in hierarchy order.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

struct TestShape : Component {
    SM_COMPONENT(TestShape)
};
struct TestBox : TestShape {
    SM_COMPONENT(TestBox)
};
struct TestRound : TestShape {
    SM_COMPONENT(TestRound)
};
struct ITestClickable {
    virtual ~ITestClickable() = default;
    virtual int Click() = 0;
};
// The interface comes first, so the Component part sits at an offset inside the object.
struct TestButton : ITestClickable, TestBox {
    SM_COMPONENT(TestButton)
    int Click() override { return 7; }
    int pad[5] = {};
};
struct TestOther : Component {
    SM_COMPONENT(TestOther)
};

TEST(Lookup, FindsWhatDynamicCastFinds) {
    Engine eng{EngineConfig{}};
    auto& go = eng.world().CreateObject("Go");
    auto& other = go.AddComponent<TestOther>();
    auto& box = go.AddComponent<TestBox>();
    auto& button = go.AddComponent<TestButton>();
    auto& round = go.AddComponent<TestRound>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the learnt table
        EXPECT_EQ(go.GetComponent<TestShape>(), static_cast<TestShape*>(&box));
        EXPECT_EQ(go.GetComponent<TestButton>(), &button);
        EXPECT_EQ(go.GetComponent<ITestClickable>(), static_cast<ITestClickable*>(&button));
        EXPECT_EQ(go.GetComponent<ITestClickable>()->Click(), 7);
        EXPECT_EQ(go.GetComponents<TestBox>(), (std::vector<TestBox*>{&box, &button}));
        EXPECT_EQ(go.GetComponents<TestShape>().size(), 3u);
        EXPECT_EQ(go.GetComponent<Component>(), static_cast<Component*>(&other));
        EXPECT_EQ(ComponentCast<TestRound>(button), nullptr);
        EXPECT_EQ(ComponentCast<TestRound>(round), &round);
        Handle<Component> h(&button);
        EXPECT_EQ(h.As<TestButton>().get(), &button);
        EXPECT_EQ(h.As<TestOther>().get(), nullptr);
        EXPECT_EQ(Handle<Component>(&other).As<TestShape>().get(), nullptr);
    }
}

struct ServiceA : Service {};
struct ServiceB : ServiceA {};

TEST(Lookup, ServicesAreRememberedUntilOneIsAdded) {
    Engine eng{EngineConfig{}};
    EXPECT_EQ(eng.GetService<ServiceA>(), nullptr);
    auto& b = eng.AddService<ServiceB>();
    EXPECT_EQ(eng.GetService<ServiceA>(), &b);  // a derived service answers for its base
    EXPECT_EQ(eng.GetService<ServiceB>(), &b);
    auto& a = eng.AddService<ServiceA>();
    EXPECT_EQ(eng.GetService<ServiceA>(), &b);  // still the first one added
    EXPECT_NE(static_cast<ServiceA*>(&a), static_cast<ServiceA*>(&b));
}

TEST(Lookup, LiveComponentsFollowTheLifecycleInHierarchyOrder) {
    Engine eng{EngineConfig{}};
    World& w = eng.world();
    auto& root2 = w.CreateObject("Root2");
    auto& root1 = w.CreateObject("Root1");
    root1.SetSiblingIndex(0);
    auto& child = w.CreateObject("Child", &root2);
    auto& early = w.CreateObject("Early", &root2);
    early.SetAsFirstSibling();
    auto* a = &root1.AddComponent<TestBox>();
    auto* b = &child.AddComponent<TestRound>();
    auto* c = &early.AddComponent<TestBox>();
    auto* d = &root2.AddComponent<TestButton>();
    w.CreateObject("Plain").AddComponent<TestOther>();

    auto sorted = [&] {
        std::vector<GameObject*> objs;
        for (auto* s : w.LiveComponents<TestShape>()) objs.push_back(&s->gameObject());
        w.SortInHierarchyOrder(objs);
        return objs;
    };
    std::vector<GameObject*> forEach;
    w.ForEach(
        [&](GameObject& g) {
            if (g.GetComponent<TestShape>()) forEach.push_back(&g);
        },
        false);
    EXPECT_EQ(sorted(), forEach);
    EXPECT_EQ(sorted(), (std::vector<GameObject*>{&root1, &root2, &early, &child}));

    c->setEnabled(false);
    EXPECT_EQ(sorted(), (std::vector<GameObject*>{&root1, &root2, &child}));
    root2.SetActive(false);  // takes its children along
    EXPECT_EQ(sorted(), (std::vector<GameObject*>{&root1}));
    root2.SetActive(true);
    c->setEnabled(true);
    w.Destroy(b);
    eng.Frame(1.f / 60);
    EXPECT_EQ(sorted(), (std::vector<GameObject*>{&root1, &root2, &early}));
    EXPECT_EQ(w.LiveComponents<ITestClickable>().size(), 1u);
    EXPECT_EQ(w.LiveComponents<TestButton>().front(), d);
    (void)a;
}

// A type that has no per-frame callback of its own is not called; one that has, is.
struct FrameCounter : Component {
    SM_COMPONENT(FrameCounter)
    int updates = 0, lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};
struct SubFrameCounter : FrameCounter {
    SM_COMPONENT(SubFrameCounter)
};

TEST(Lookup, PerFrameCallbacksOfBasesStillRun) {
    EXPECT_EQ(Component::RunsOf<TestOther>(), 0);
    EXPECT_EQ(Component::RunsOf<SubFrameCounter>(),
              Component::kRunsUpdate | Component::kRunsLateUpdate);
    Engine eng{EngineConfig{}};
    auto& s = eng.world().CreateObject("S").AddComponent<SubFrameCounter>();
    eng.Frame(1.f / 60);
    eng.Frame(1.f / 60);
    EXPECT_EQ(s.updates, 2);
    EXPECT_EQ(s.lates, 2);
}

}  // namespace
