// libs: sm_nav
// Navigation in a store-sized level: 40 x 30 m floor with two rows of four racks.

#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/nav/Crowd.h"
#include "platform/nav/NavMesh.h"

namespace {

using engine::nav::AgentId;
using engine::nav::Box;
using engine::nav::Crowd;
using engine::nav::NavMesh;

std::vector<Box> Racks() {
    std::vector<Box> racks;
    for (float z : {9.f, 19.f})
        for (float x : {3.f, 12.f, 21.f, 30.f})
            racks.push_back({{x, 0.f, z}, {x + 7.f, 2.f, z + 1.2f}});
    return racks;
}

std::unique_ptr<NavMesh> BuildStore() {
    return NavMesh::BuildFromBoxes({{{0.f, 0.f, 0.f}, {40.f, 0.f, 30.f}}}, Racks());
}

// A random point on the store's walkable floor.
glm::vec3 RandomSpot(const NavMesh& mesh, std::mt19937& rng) {
    std::uniform_real_distribution<float> x(0.5f, 39.5f);
    std::uniform_real_distribution<float> z(0.5f, 29.5f);
    for (;;) {
        if (auto p = mesh.NearestPoint({x(rng), 0.f, z(rng)})) return *p;
    }
}

void BM_BuildStoreNavMesh(benchmark::State& state) {
    for (auto _ : state) {
        auto mesh = BuildStore();
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_BuildStoreNavMesh)->Unit(benchmark::kMillisecond);

void BM_FindPath(benchmark::State& state) {
    auto mesh = BuildStore();
    std::mt19937 rng(7);
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
    for (int i = 0; i < 256; ++i)
        pairs.emplace_back(RandomSpot(*mesh, rng), RandomSpot(*mesh, rng));
    size_t i = 0;
    size_t corners = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        auto path = mesh->FindPath(from, to);
        corners += path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(i);
    state.counters["polys"] = mesh->PolygonCount();
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);

// One crowd update at 60 Hz with `range(0)` shoppers walking to random spots,
// each picking a new one on arrival.
void BM_CrowdUpdate(benchmark::State& state) {
    auto mesh = BuildStore();
    auto crowd = Crowd::Create(*mesh);
    std::mt19937 rng(11);
    std::vector<AgentId> agents;
    for (int i = 0; i < state.range(0); ++i) {
        const AgentId id = crowd->AddAgent(RandomSpot(*mesh, rng));
        crowd->SetDestination(id, RandomSpot(*mesh, rng));
        agents.push_back(id);
    }
    int arrivals = 0;
    const auto step = [&] {
        crowd->Update(1.f / 60.f);
        for (AgentId id : agents) {
            if (crowd->HasArrived(id) || crowd->State(id) == engine::nav::AgentState::Failed) {
                ++arrivals;
                crowd->SetDestination(id, RandomSpot(*mesh, rng));
            }
        }
    };
    for (int i = 0; i < 120; ++i) step();  // past the initial burst of path searches
    arrivals = 0;
    for (auto _ : state) step();
    // Sanity figure: arrivals per simulated second, i.e. the shoppers really walk.
    state.counters["arrivals_per_s"] =
        static_cast<double>(arrivals) * 60.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
