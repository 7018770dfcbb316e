/*
 * Gives each scene test its own engine and world, and records what trigger callbacks report. The
 * fixture's constructor adds the services and registers the types, so the builders can be used
 * from SetUp onwards. The test moves time on by running frames of one fixed length. A log
 * component on an object collects its callbacks in order during those frames, and the test then
 * checks the sequence.
 */
#pragma once
// A headless engine with the scene services, and small scene builders for the scene tests.

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::scenetest {

constexpr float kFrame = 1.f / 60.f;

struct SceneFixture : ::testing::Test {
    Engine eng{EngineConfig{}};
    // Done in the constructor, not in SetUp, so that a derived fixture can override SetUp without
    // calling a base version.
    SceneFixture() {
        AddSceneServices(eng);
        RegisterSceneTypes(eng.types());
    }
    World& world() { return eng.world(); }
    PhysicsService& physics() { return *eng.GetService<PhysicsService>(); }
    NavigationService& navigation() { return *eng.GetService<NavigationService>(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame; the cast alone would turn 239.99 frames into 239.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    GameObject& Object(const std::string& name, const glm::vec3& pos = {},
                       GameObject* parent = nullptr) {
        GameObject& go = world().CreateObject(name, parent);
        go.transform().setLocalPosition(pos);
        return go;
    }
    // A box collider object, built in one construction so it wakes with its fields set.
    GameObject& Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size,
                    bool trigger = false, int layer = 0) {
        // Set inside the callback, which has to run before Construct returns for the dereference
        // below to be valid.
        GameObject* out = nullptr;
        world().Construct([&] {
            out = &Object(name, pos);
            out->setLayer(layer);
            auto& c = out->AddComponent<BoxCollider>();
            c.setSize(size);
            c.setIsTrigger(trigger);
        });
        return *out;
    }
    // Sizes are full extents, so a height of 1 centred at y = -0.5 puts the top face at 0.
    GameObject& Floor(float half = 50.f) {
        return Box("Floor", {0.f, -0.5f, 0.f}, {2.f * half, 1.f, 2.f * half});
    }
};

// Writes every trigger callback its object receives, as "Enter:Other" and so on.
struct TriggerLog : Component {
    SM_COMPONENT(TriggerLog)
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& o) override {
        events.push_back("Enter:" + o.gameObject().name());
    }
    void OnTriggerStay(Collider& o) override { events.push_back("Stay:" + o.gameObject().name()); }
    void OnTriggerExit(Collider& o) override { events.push_back("Exit:" + o.gameObject().name()); }

    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
    // Enter, then only Stays, then Exit (when `closed`), all about `other`.
    ::testing::AssertionResult OneVisit(const std::string& other, bool closed) const {
        if (events.empty() || events.front() != "Enter:" + other)
            return ::testing::AssertionFailure() << "no Enter first: " << Joined();
        // End of the stretch that may hold only Stays. For Enter, Stay, Stay, Exit it is 3, so
        // entries 1 and 2 are checked. An open visit is checked to its last entry, so an Exit
        // there fails.
        const size_t last = closed ? events.size() - 1 : events.size();
        if (closed && (events.size() < 2 || events.back() != "Exit:" + other))
            return ::testing::AssertionFailure() << "no Exit last: " << Joined();
        for (size_t i = 1; i < last; ++i)
            if (events[i] != "Stay:" + other)
                return ::testing::AssertionFailure()
                       << "unexpected " << events[i] << ": " << Joined();
        return ::testing::AssertionSuccess();
    }
    std::string Joined() const {
        std::string s;
        for (auto& e : events) s += e + " ";
        return s;
    }
};

}  // namespace engine::scenetest
