// Customers walk their paths through the store without passing through any fitting: every leg
// of every walk (in at the door, to a rack and back to the aisle, down the queue, out) keeps a
// customer's width clear of every solid box in the store, the desk, the counter, the racks,
// the pallet, the walls and the fittings the main store sells (bought or not).

#include "spine_fixture.h"

#include "customers/NpcBehviour.h"
#include "data/GameEnums.h"
#include "market/Item.h"
#include "platform/engine/World.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Waypoints.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace {

using spine_test::BootedGame;
using spine_test::PlayLevel;

constexpr float kCustomerRadius = 0.25f;
constexpr float kCustomerHeight = 1.7f;

struct Leg {
    std::string walk;
    glm::vec3 a, b;
};

std::vector<glm::vec3> PointsOf(engine::World& w, const std::string& name) {
    for (auto* path : w.FindObjectsOfType<engine::WaypointPath>())
        if (path->pathName == name) return path->WorldPoints();
    return {};
}

// Every leg customers walk, as NpcBehviour strings its paths together.
std::vector<Leg> Walks(engine::World& w) {
    std::vector<Leg> legs;
    auto add = [&](const std::string& walk, const std::vector<glm::vec3>& pts) {
        for (size_t i = 1; i < pts.size(); ++i) legs.push_back({walk, pts[i - 1], pts[i]});
    };
    engine::GameObject* start = w.FindPath("/Store/CustomerStart");
    std::vector<std::vector<glm::vec3>> queue;
    for (int i = 1; !PointsOf(w, "Que" + std::to_string(i)).empty(); ++i)
        queue.push_back(PointsOf(w, "Que" + std::to_string(i)));
    for (int r = 1; !PointsOf(w, "Rack" + std::to_string(r)).empty(); ++r) {
        const std::string name = "Rack" + std::to_string(r);
        std::vector<glm::vec3> in = PointsOf(w, name);
        if (start) in.insert(in.begin(), start->transform().position());
        add("to " + name, in);
        // Back the way it came as far as the aisle, then into every queue place.
        std::vector<glm::vec3> back(in.rbegin(), in.rend());
        back.resize(back.size() - (start ? 2 : 1));
        for (size_t q = 0; q < queue.size(); ++q) {
            std::vector<glm::vec3> walk = back;
            walk.insert(walk.end(), queue[q].begin(), queue[q].end());
            add("from " + name + " to Que" + std::to_string(q + 1), walk);
        }
    }
    // Moving up the line, then out.
    for (size_t q = 1; q < queue.size(); ++q)
        add("up the queue", {queue[q].back(), queue[q - 1].back()});
    std::vector<glm::vec3> out = PointsOf(w, "Exit");
    if (!queue.empty()) out.insert(out.begin(), queue.front().back());
    add("out", out);
    return legs;
}

// Whether the leg, widened by the customer's radius, crosses the box (in its own space).
bool Crosses(const Leg& leg, const engine::BoxCollider& box) {
    const engine::Transform& t = box.gameObject().transform();
    const glm::vec3 lo = box.center - box.size * 0.5f, hi = box.center + box.size * 0.5f;
    // Boxes under the feet or over the head are walked over or under.
    const float bottom = t.TransformPoint(lo).y, top = t.TransformPoint(hi).y;
    if (std::max(bottom, top) < 0.05f || std::min(bottom, top) > kCustomerHeight) return false;
    const glm::vec3 a = t.InverseTransformPoint(leg.a), b = t.InverseTransformPoint(leg.b);
    // The segment against the widened rectangle on the floor plane (x, z), slab by slab.
    float t0 = 0.f, t1 = 1.f;
    for (int axis : {0, 2}) {
        const float from = a[axis], d = b[axis] - a[axis];
        const float mn = lo[axis] - kCustomerRadius, mx = hi[axis] + kCustomerRadius;
        if (std::abs(d) < 1e-6f) {
            if (from < mn || from > mx) return false;
            continue;
        }
        float e0 = (mn - from) / d, e1 = (mx - from) / d;
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
        if (t0 > t1) return false;
    }
    return true;
}

std::string PathOf(const engine::GameObject& go) {
    std::string p = go.name();
    for (const engine::GameObject* g = go.parent(); g; g = g->parent()) p = g->name() + "/" + p;
    return "/" + p;
}

class StorePaths : public ::testing::TestWithParam<game::Modes> {};

TEST_P(StorePaths, NoCustomerWalksThroughAFitting) {
    BootedGame g;
    ASSERT_TRUE(PlayLevel(*g.eng, GetParam(), 0));
    engine::World& w = *&g.eng->world();
    engine::GameObject* store = w.FindPath("/Store");
    ASSERT_NE(store, nullptr);
    const std::vector<Leg> legs = Walks(w);
    ASSERT_GT(legs.size(), 10u);

    int crossings = 0;
    for (auto* box : store->GetComponentsInChildren<engine::BoxCollider>(true)) {
        const engine::GameObject& go = box->gameObject();
        if (box->isTrigger || go.name() == "Floor" || go.GetComponentInParent<game::Item>() ||
            go.GetComponentInParent<game::NpcBehviour>())
            continue;
        for (const Leg& leg : legs)
            if (Crosses(leg, *box)) {
                ++crossings;
                ADD_FAILURE() << "walk " << leg.walk << " (" << leg.a.x << "," << leg.a.z << ")->("
                              << leg.b.x << "," << leg.b.z << ") crosses " << PathOf(go);
            }
    }
    EXPECT_EQ(crossings, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStore, StorePaths,
                         ::testing::Values(game::Modes::Story, game::Modes::Sniper,
                                           game::Modes::Tank),
                         [](const ::testing::TestParamInfo<game::Modes>& info) {
                             return game::ModeName(info.param);
                         });

}  // namespace
