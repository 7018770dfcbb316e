// libs: sm_physics
// Physics service budgets: a store full of goods stepped at 50 Hz, and batches of look rays.
//   Step:  300 dynamic bodies + 100 trigger zones, <= 0.5 ms per step (BM_StepSettled and
//          BM_StepWithCustomers: goods at rest asleep, as in play). BM_StepDropAndSettle and
//          BM_StepRestingAwake show the cost with every body awake, for reference.
//   Rays:  1,000 rays against 2,000 colliders, <= 1 ms per batch (all BM_Rays1000_*).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace engine::physics;

constexpr float kDt = 1.f / 50.f;

struct Store {
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    std::vector<BodyId> goods;
};

// 300 goods (boxes, spheres and capsules) dropped onto a 40 x 40 floor in a loose grid, some
// stacked two high, and 100 static trigger zones (rack zones, queue spots) covering most of it.
Store MakeStore() {
    Store s;
    PhysicsWorld& w = *s.world;
    BodyDesc floor;
    floor.shape = Shape::MakeBox({25, 0.5f, 25});
    floor.position = {0, -0.5f, 0};
    w.AddBody(floor);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.1f, 0.1f);
    for (int i = 0; i < 300; ++i) {
        BodyDesc d;
        switch (i % 3) {
            case 0:
                d.shape = Shape::MakeBox({0.2f, 0.15f, 0.1f});
                break;
            case 1:
                d.shape = Shape::MakeSphere(0.15f);
                break;
            default:
                d.shape = Shape::MakeCapsule(0.1f, 0.4f);
                break;
        }
        const int cell = i % 150;
        const float x = float(cell % 15) * 2.4f - 17.f + jitter(rng);
        const float z = float(cell / 15) * 3.6f - 17.f + jitter(rng);
        d.position = {x, 0.4f + float(i / 150) * 0.6f, z};
        d.mass = 1.f;
        d.rollingFriction = i % 3 == 0 ? 0.f : 0.02f;  // cans and bottles stop rolling
        s.goods.push_back(w.AddBody(d));
    }
    for (int i = 0; i < 100; ++i) {
        BodyDesc t;
        t.shape = Shape::MakeBox({1.5f, 1.f, 1.5f});
        t.position = {float(i % 10) * 3.8f - 17.f, 1.f, float(i / 10) * 3.8f - 17.f};
        t.isTrigger = true;
        w.AddBody(t);
    }
    return s;
}

// Steps from the drop onwards: everything falls, lands and settles (all awake, 3 s per world).
void BM_StepDropAndSettle(benchmark::State& state) {
    Store s = MakeStore();
    int steps = 0;
    size_t events = 0;
    for (auto _ : state) {
        if (steps == 150) {
            state.PauseTiming();
            s = MakeStore();
            steps = 0;
            state.ResumeTiming();
        }
        s.world->Step(kDt);
        events += s.world->Events().size();
        ++steps;
    }
    benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_StepDropAndSettle)->Unit(benchmark::kMicrosecond);

// Goods at rest on the floor and in zones, kept awake every step: resting contacts through the
// solver and trigger Stay events for every overlap.
void BM_StepRestingAwake(benchmark::State& state) {
    Store s = MakeStore();
    for (int i = 0; i < 150; ++i) s.world->Step(kDt);
    for (auto _ : state) {
        for (BodyId id : s.goods) s.world->WakeUp(id);
        s.world->Step(kDt);
        benchmark::DoNotOptimize(s.world->Events().data());
    }
    state.counters["events"] = double(s.world->Events().size());
}
BENCHMARK(BM_StepRestingAwake)->Unit(benchmark::kMicrosecond);

// The everyday case: goods have settled and sleep.
void BM_StepSettled(benchmark::State& state) {
    Store s = MakeStore();
    for (int i = 0; i < 400; ++i) s.world->Step(kDt);
    for (auto _ : state) {
        s.world->Step(kDt);
        benchmark::DoNotOptimize(s.world->Events().data());
    }
    state.counters["events"] = double(s.world->Events().size());
}
BENCHMARK(BM_StepSettled)->Unit(benchmark::kMicrosecond);

// Gameplay: the goods have settled; 20 customers (kinematic capsules) walk loops through the
// zones, nudging goods on the floor awake and raising zone events.
void BM_StepWithCustomers(benchmark::State& state) {
    Store s = MakeStore();
    for (int i = 0; i < 400; ++i) s.world->Step(kDt);
    std::vector<BodyId> customers;
    for (int i = 0; i < 20; ++i) {
        BodyDesc c;
        c.shape = Shape::MakeCapsule(0.3f, 1.8f, {0, 0.9f, 0});
        c.kinematic = true;
        c.mass = 70.f;
        customers.push_back(s.world->AddBody(c));
    }
    int step = 0;
    for (auto _ : state) {
        const float t = float(step++) * kDt;
        for (size_t i = 0; i < customers.size(); ++i) {
            const float r = 4.f + float(i % 5) * 3.f;
            const float a = t * 1.2f / r + float(i) * 0.9f;  // 1.2 m/s along the loop
            s.world->MovePose(customers[i], {{r * std::cos(a), 0, r * std::sin(a)}, {}});
        }
        s.world->Step(kDt);
        benchmark::DoNotOptimize(s.world->Events().data());
    }
}
BENCHMARK(BM_StepWithCustomers)->Unit(benchmark::kMicrosecond);

struct RayScene {
    PhysicsWorld world;
    std::vector<glm::vec3> origins, dirs;
};

// 2,000 static colliders (shelf boxes, stacked goods, pillars) in a 100 x 100 store, 1,000 rays
// from eye height in random directions.
std::unique_ptr<RayScene> MakeRayScene() {
    auto s = std::make_unique<RayScene>();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-50.f, 50.f), h(0.f, 3.f), size(0.1f, 1.f);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    for (int i = 0; i < 2000; ++i) {
        BodyDesc d;
        if (i % 4 == 3)
            d.shape = Shape::MakeSphere(size(rng) * 0.5f);
        else
            d.shape = Shape::MakeBox({size(rng), size(rng), size(rng)});
        d.position = {pos(rng), h(rng), pos(rng)};
        d.layer = i % 5 == 0 ? kIgnoreRaycastLayer : 0;
        s->world.AddBody(d);
    }
    for (int i = 0; i < 1000; ++i) {
        s->origins.push_back({pos(rng), 1.6f, pos(rng)});
        glm::vec3 d{unit(rng), unit(rng) * 0.3f, unit(rng)};
        s->dirs.push_back(glm::length(d) > 1e-3f ? d : glm::vec3(1, 0, 0));
    }
    for (int i = 0; i < 5; ++i) s->world.Step(kDt);  // as after a level load
    return s;
}

void RunRays(benchmark::State& state, float maxDistance) {
    auto s = MakeRayScene();
    size_t hits = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < s->origins.size(); ++i)
            hits += s->world.Raycast(s->origins[i], s->dirs[i], maxDistance).has_value();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hit_rate"] =
        double(hits) / double(s->origins.size()) / double(state.iterations());
}

// Look rays of the hand's reach and of a long line of sight.
void BM_Rays1000_5m(benchmark::State& state) {
    RunRays(state, 5.f);
}
void BM_Rays1000_30m(benchmark::State& state) {
    RunRays(state, 30.f);
}
void BM_Rays1000_Unlimited(benchmark::State& state) {
    RunRays(state, kUnlimited);
}
BENCHMARK(BM_Rays1000_5m)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rays1000_30m)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rays1000_Unlimited)->Unit(benchmark::kMicrosecond);

}  // namespace
