// libs: sm_scene
// The scene layer at store scale: physics steps with component sync, look rays, walking agents.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/scene/Scene.h"

namespace {

using namespace engine;

struct Store {
    Engine eng{EngineConfig{}};
    Store() { AddSceneServices(eng); }
    PhysicsService& physics() { return *eng.GetService<PhysicsService>(); }
    NavigationService& navigation() { return *eng.GetService<NavigationService>(); }
    GameObject& Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size,
                    bool trigger = false) {
        GameObject* out = nullptr;
        eng.world().Construct([&] {
            out = &eng.world().CreateObject(name);
            out->transform().setLocalPosition(pos);
            auto& c = out->AddComponent<BoxCollider>();
            c.setSize(size);
            c.setIsTrigger(trigger);
        });
        return *out;
    }
};

// Counts trigger callbacks, so delivery does some work.
struct ZoneCounter : Component {
    SM_COMPONENT(ZoneCounter)
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// 300 goods (rigid bodies with box, sphere and capsule colliders) on a 40 x 40 m floor, some
// stacked two high, 100 trigger zones covering most of it with a counter on each, and 20
// customers (kinematic capsules moved through their transforms, as a path follower does).
struct GoodsStore : Store {
    std::vector<GameObject*> goods;
    std::vector<glm::vec3> start;
    std::vector<GameObject*> customers;
    std::vector<ZoneCounter*> zones;

    GoodsStore() {
        Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> jitter(-0.1f, 0.1f);
        for (int i = 0; i < 300; ++i) {
            const int cell = i % 150;
            const glm::vec3 p{static_cast<float>(cell % 15) * 2.4f - 17.f + jitter(rng),
                              0.4f + static_cast<float>(i / 150) * 0.6f,
                              static_cast<float>(cell / 15) * 3.6f - 17.f + jitter(rng)};
            GameObject* g = nullptr;
            eng.world().Construct([&] {
                g = &eng.world().CreateObject("Goods");
                g->transform().setLocalPosition(p);
                switch (i % 3) {
                    case 0:
                        g->AddComponent<BoxCollider>().setSize({0.4f, 0.3f, 0.2f});
                        break;
                    case 1: {  // cans and bottles stop rolling
                        auto& c = g->AddComponent<SphereCollider>();
                        c.setRadius(0.15f);
                        c.rollingFriction = 0.02f;
                        break;
                    }
                    default: {
                        auto& c = g->AddComponent<CapsuleCollider>();
                        c.setRadius(0.1f);
                        c.setHeight(0.4f);
                        c.rollingFriction = 0.02f;
                    }
                }
                g->AddComponent<Rigidbody>();
            });
            goods.push_back(g);
            start.push_back(p);
        }
        for (int i = 0; i < 100; ++i)
            zones.push_back(&Box("Zone",
                                 {static_cast<float>(i % 10) * 3.8f - 17.f, 1.f,
                                  static_cast<float>(i / 10) * 3.8f - 17.f},
                                 {3, 2, 3}, true)
                                 .AddComponent<ZoneCounter>());
    }
    void AddCustomers() {
        for (int i = 0; i < 20; ++i)
            eng.world().Construct([&] {
                GameObject& c = eng.world().CreateObject("Customer");
                auto& cap = c.AddComponent<CapsuleCollider>();
                cap.setRadius(0.3f);
                cap.setHeight(1.8f);
                cap.setCenter({0, 0.9f, 0});
                c.AddComponent<Rigidbody>().SetKinematic(true);
                customers.push_back(&c);
            });
    }
    // Customers walk loops through the zones at 1.2 m/s.
    void Walk(int step) {
        const float t = static_cast<float>(step) * 0.02f;
        for (size_t i = 0; i < customers.size(); ++i) {
            const float r = 4.f + static_cast<float>(i % 5) * 3.f;
            const float a = t * 1.2f / r + static_cast<float>(i) * 0.9f;
            customers[i]->transform().setLocalPosition({r * std::cos(a), 0.f, r * std::sin(a)});
        }
    }
    double EventsPerStep(int steps) const {
        long n = 0;
        for (auto* z : zones) n += z->enters + z->stays + z->exits;
        return static_cast<double>(n) / std::max(steps, 1);
    }
};

// Gameplay: the goods have settled and sleep; customers walk through the zones, nudging goods
// awake and raising zone events. One iteration is one fixed step of the service (component
// sync, step, read-back, trigger delivery).
void BM_PhysicsStepWithCustomers(benchmark::State& state) {
    GoodsStore s;
    PhysicsService& physics = s.physics();
    for (int i = 0; i < 400; ++i) physics.FixedStep(0.02f);
    s.AddCustomers();
    for (auto* z : s.zones) z->enters = z->stays = z->exits = 0;
    int step = 0;
    for (auto _ : state) {
        s.Walk(step++);
        physics.FixedStep(0.02f);
    }
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["events/step"] = s.EventsPerStep(step);
    int asleep = 0;
    for (auto* g : s.goods) asleep += g->GetComponent<Rigidbody>()->IsSleeping();
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_PhysicsStepWithCustomers)->Unit(benchmark::kMillisecond)->Iterations(1000);

// The same scene and walk stepped on the physics world alone (no component sync, no delivery):
// the difference to the case above is the service's own cost.
void BM_PhysicsStepWithCustomersBackendOnly(benchmark::State& state) {
    GoodsStore s;
    PhysicsService& physics = s.physics();
    for (int i = 0; i < 400; ++i) physics.FixedStep(0.02f);
    s.AddCustomers();
    physics.Flush();
    physics::PhysicsWorld& w = physics.world();
    int step = 0;
    for (auto _ : state) {
        s.Walk(step++);
        for (GameObject* c : s.customers)
            w.MovePose(c->GetComponent<Collider>()->bodyId(), {c->transform().localPosition, {}});
        w.Step(0.02f);
        benchmark::DoNotOptimize(w.Events().data());
    }
}
BENCHMARK(BM_PhysicsStepWithCustomersBackendOnly)->Unit(benchmark::kMillisecond)->Iterations(1000);

// For reference, every good awake all the time: dropped, landing and tumbling, lifted back up
// through their transforms every 2 s.
void BM_PhysicsStepAllAwake(benchmark::State& state) {
    GoodsStore s;
    PhysicsService& physics = s.physics();
    int step = 0;
    for (auto _ : state) {
        if (++step % 100 == 0)
            for (size_t i = 0; i < s.goods.size(); ++i)
                s.goods[i]->transform().setLocalPosition(s.start[i]);
        physics.FixedStep(0.02f);
    }
    state.counters["events/step"] = s.EventsPerStep(step);
}
BENCHMARK(BM_PhysicsStepAllAwake)->Unit(benchmark::kMillisecond);

// The service's own share: pushing 420 colliders' fields and poses when nothing moved.
void BM_PhysicsSyncOnly(benchmark::State& state) {
    GoodsStore s;
    s.AddCustomers();
    PhysicsService& physics = s.physics();
    for (int i = 0; i < 400; ++i) physics.FixedStep(0.02f);
    for (auto _ : state) physics.SyncTransforms();
}
BENCHMARK(BM_PhysicsSyncOnly)->Unit(benchmark::kMicrosecond);

// A store of 2,000 colliders: racks of shelves holding goods. Each iteration casts 1,000 look
// rays (10 m, default layers) from eye height in random directions through the query calls.
void BM_LookRays1000Against2000Colliders(benchmark::State& state) {
    Store s;
    s.Box("Floor", {20, -0.5f, 15}, {40, 1, 30});
    int count = 1;
    // 8 racks x 5 shelves, and 49 goods on each shelf.
    for (int r = 0; r < 8 && count < 2000; ++r) {
        const float x0 = 3.f + 9.f * static_cast<float>(r % 4);
        const float z0 = 8.f + 12.f * static_cast<float>(r / 4);
        for (int shelf = 0; shelf < 5 && count < 2000; ++shelf) {
            const float y = 0.3f + 0.45f * static_cast<float>(shelf);
            s.Box("Shelf", {x0 + 3.5f, y, z0}, {7.f, 0.04f, 1.f});
            ++count;
            for (int k = 0; k < 49 && count < 2000; ++k, ++count)
                s.Box("Goods", {x0 + 0.14f * static_cast<float>(k) + 0.1f, y + 0.12f, z0},
                      {0.1f, 0.2f, 0.1f});
        }
    }
    while (count < 2000) {  // the rest: crates on the floor
        s.Box("Crate", {1.f + 0.5f * static_cast<float>(count % 70), 0.25f, 28.f}, glm::vec3(0.4f));
        ++count;
    }
    s.eng.Frame(1.f / 60.f);  // colliders join the world
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(1.f, 39.f), z(1.f, 29.f), d(-1.f, 1.f);
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i)
        rays.push_back({{x(rng), 1.6f, z(rng)}, glm::normalize(glm::vec3(d(rng), -0.3f, d(rng)))});
    long hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(s.eng, ray, hit, 10.f);
        }
    }
    state.counters["colliders"] = static_cast<double>(s.physics().colliderCount());
    state.counters["hit%"] =
        100.0 * static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LookRays1000Against2000Colliders)->Unit(benchmark::kMillisecond);

// 100 shoppers walking between random spots of a 40 x 30 m store with two rows of four racks;
// each picks a new spot on arrival. One iteration is one frame of the navigation service (crowd
// update and transform sync) plus the shoppers' arrival checks.
void BM_NavAgents100InAStore(benchmark::State& state) {
    Store s;
    NavMeshSurface* surface = nullptr;
    s.eng.world().Construct([&] {
        surface = &s.eng.world().CreateObject("Store").AddComponent<NavMeshSurface>();
        surface->floors = {NavBox{{20, 0, 15}, {40, 0, 30}}};
        for (float zc : {9.6f, 19.6f})
            for (float xc : {6.5f, 15.5f, 24.5f, 33.5f})
                surface->obstacles.push_back(NavBox{{xc, 1, zc}, {7, 2, 1.2f}});
    });
    if (!surface->Bake()) {
        state.SkipWithError("store did not bake");
        return;
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(0.5f, 39.5f), z(0.5f, 29.5f);
    auto spot = [&] {
        for (;;)
            if (auto p = NavMesh::SamplePosition(s.eng, {x(rng), 0.f, z(rng)}, 0.5f)) return *p;
    };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        NavMeshAgent* a = nullptr;
        const glm::vec3 at = spot();
        s.eng.world().Construct([&] {
            GameObject& go = s.eng.world().CreateObject("Shopper");
            go.transform().setLocalPosition(at);
            a = &go.AddComponent<NavMeshAgent>();
            a->radius = 0.35f;
        });
        a->SetDestination(spot());
        agents.push_back(a);
    }
    NavigationService& nav = s.navigation();
    long arrivals = 0;
    for (auto _ : state) {
        nav.Step(1.f / 60.f);
        for (NavMeshAgent* a : agents)
            if (a->hasArrived()) {
                a->SetDestination(spot());
                ++arrivals;
            }
    }
    state.counters["agents"] = static_cast<double>(nav.agentCount());
    state.counters["arrivals"] = static_cast<double>(arrivals);
}
BENCHMARK(BM_NavAgents100InAStore)->Unit(benchmark::kMillisecond);

}  // namespace
