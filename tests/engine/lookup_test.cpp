// Component and service lookups by type id: derived types, interfaces and odd layouts are found
// exactly as a dynamic_cast would find them; the world's live lists follow enable, disable and
// destroy and come back in hierarchy order.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

struct Shape : Component {
    SM_COMPONENT(Shape)
};
struct Box : Shape {
    SM_COMPONENT(Box)
};
struct Round : Shape {
    SM_COMPONENT(Round)
};
struct IClickable {
    virtual ~IClickable() = default;
    virtual int Click() = 0;
};
// The interface comes first, so the Component part sits at an offset inside the object.
struct Button : IClickable, Box {
    SM_COMPONENT(Button)
    int Click() override { return 7; }
    int pad[5] = {};
};
struct Other : Component {
    SM_COMPONENT(Other)
};

TEST(Lookup, FindsWhatDynamicCastFinds) {
    Engine eng{EngineConfig{}};
    auto& go = eng.world().CreateObject("Go");
    auto& other = go.AddComponent<Other>();
    auto& box = go.AddComponent<Box>();
    auto& button = go.AddComponent<Button>();
    auto& round = go.AddComponent<Round>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the learnt table
        EXPECT_EQ(go.GetComponent<Shape>(), static_cast<Shape*>(&box));
        EXPECT_EQ(go.GetComponent<Button>(), &button);
        EXPECT_EQ(go.GetComponent<IClickable>(), static_cast<IClickable*>(&button));
        EXPECT_EQ(go.GetComponent<IClickable>()->Click(), 7);
        EXPECT_EQ(go.GetComponents<Box>(), (std::vector<Box*>{&box, &button}));
        EXPECT_EQ(go.GetComponents<Shape>().size(), 3u);
        EXPECT_EQ(go.GetComponent<Component>(), static_cast<Component*>(&other));
        EXPECT_EQ(ComponentCast<Round>(button), nullptr);
        EXPECT_EQ(ComponentCast<Round>(round), &round);
        Handle<Component> h(&button);
        EXPECT_EQ(h.As<Button>().get(), &button);
        EXPECT_EQ(h.As<Other>().get(), nullptr);
        EXPECT_EQ(Handle<Component>(&other).As<Shape>().get(), nullptr);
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
    auto* a = &root1.AddComponent<Box>();
    auto* b = &child.AddComponent<Round>();
    auto* c = &early.AddComponent<Box>();
    auto* d = &root2.AddComponent<Button>();
    w.CreateObject("Plain").AddComponent<Other>();

    auto sorted = [&] {
        std::vector<GameObject*> objs;
        for (auto* s : w.LiveComponents<Shape>()) objs.push_back(&s->gameObject());
        w.SortInHierarchyOrder(objs);
        return objs;
    };
    std::vector<GameObject*> forEach;
    w.ForEach(
        [&](GameObject& g) {
            if (g.GetComponent<Shape>()) forEach.push_back(&g);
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
    EXPECT_EQ(w.LiveComponents<IClickable>().size(), 1u);
    EXPECT_EQ(w.LiveComponents<Button>().front(), d);
    (void)a;
}

// A type that has no per-frame callback of its own is not called; one that has, is.
struct Counter : Component {
    SM_COMPONENT(Counter)
    int updates = 0, lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};
struct SubCounter : Counter {
    SM_COMPONENT(SubCounter)
};

TEST(Lookup, PerFrameCallbacksOfBasesStillRun) {
    EXPECT_EQ(Component::RunsOf<Other>(), 0);
    EXPECT_EQ(Component::RunsOf<SubCounter>(), Component::kRunsUpdate | Component::kRunsLateUpdate);
    Engine eng{EngineConfig{}};
    auto& s = eng.world().CreateObject("S").AddComponent<SubCounter>();
    eng.Frame(1.f / 60);
    eng.Frame(1.f / 60);
    EXPECT_EQ(s.updates, 2);
    EXPECT_EQ(s.lates, 2);
}

}  // namespace
