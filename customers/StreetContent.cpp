#include "customers/StreetContent.h"
#include "art/Shapes.h"
#include "art/Colour.h"

#include "core/Tags.h"
#include "customers/StreetTraffic.h"
#include "player/NavmeshPathDraw.h"
#include "platform/scene/ColliderBounds.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace game::content {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

// ---- the street's plan (world units; the store's front wall stands at z = -8.2) ----
constexpr float kStreetHalfLength = 70.f;  // x extent of the front road
constexpr float kSidewalkNear = -8.2f;     // store side sidewalk: z -8.2 .. -12
constexpr float kRoadNear = -12.f;         // front road: z -12 .. -20
constexpr float kRoadFar = -20.f;
constexpr float kBlockNear = -20.f;  // the block: z -20 .. -44 (sidewalk ring 2 wide)
constexpr float kBlockFar = -44.f;
constexpr float kBackRoadFar = -52.f;   // back road: z -44 .. -52
constexpr float kSideRoadInner = 62.f;  // side roads: |x| 62 .. 70
constexpr float kFrontLane = -16.f;     // the loop's centre line
constexpr float kBackLane = -48.f;
constexpr float kTrafficStepInterval = 1.f / 15.f;  // seconds between crowd steps
constexpr float kSideLane = 66.f;
constexpr glm::vec3 kCountdownPoint{5.f, 0.f, -11.f};

const glm::vec4 kAsphalt = Rgb(72, 76, 84);
const glm::vec4 kPavement = Rgb(196, 194, 188);
const glm::vec4 kCurb = Rgb(230, 228, 222);
const glm::vec4 kGrass = Rgb(118, 178, 92);
const glm::vec4 kStripe = Rgb(250, 246, 230);

// A flat strip of ground from (x0, z0) to (x1, z1), its top `lift` above y = 0.
void Strip(GameObject& go, glm::vec4 color, float x0, float z0, float x1, float z1,
           float lift = 0.005f) {
    Draw(go, PrimitiveShape::Box, color, {(x0 + x1) * 0.5f, lift - 0.05f, (z0 + z1) * 0.5f},
         {std::abs(x1 - x0), 0.1f, std::abs(z1 - z0)}, false);
}

engine::NavBox FloorBox(float x0, float z0, float x1, float z1) {
    return {{(x0 + x1) * 0.5f, 0.f, (z0 + z1) * 0.5f}, {std::abs(x1 - x0), 0.f, std::abs(z1 - z0)}};
}

void BuildGround(GameObject& street, engine::NavMeshSurface& surface) {
    auto& w = street.world();
    const float L = kStreetHalfLength;
    auto& ground = w.CreateObject("Ground", &street);
    // One solid slab under everything outside, its top at the store floor's height.
    auto& slab = ground.AddComponent<engine::BoxCollider>();
    slab.setCenter({0.f, -0.25f, (kSidewalkNear + kBackRoadFar - 12.f) * 0.5f});
    slab.setSize({2.f * L + 30.f, 0.5f, std::abs(kBackRoadFar - 12.f - kSidewalkNear)});
    Strip(ground, kGrass, -L - 15.f, kSidewalkNear, L + 15.f, kBackRoadFar - 12.f, 0.f);
    Strip(ground, kPavement, -L, kSidewalkNear, L, kRoadNear, 0.02f);
    Strip(ground, kAsphalt, -L, kRoadNear, L, kRoadFar);
    Strip(ground, kAsphalt, -L, kBlockFar, L, kBackRoadFar);
    Strip(ground, kAsphalt, -L, kRoadFar, -kSideRoadInner, kBlockFar);
    Strip(ground, kAsphalt, kSideRoadInner, kRoadFar, L, kBlockFar);
    // The block's sidewalk ring.
    const float in = kSideRoadInner;
    Strip(ground, kPavement, -in, kBlockNear, in, kBlockNear - 2.f, 0.02f);
    Strip(ground, kPavement, -in, kBlockFar + 2.f, in, kBlockFar, 0.02f);
    Strip(ground, kPavement, -in, kBlockNear, -in + 2.f, kBlockFar, 0.02f);
    Strip(ground, kPavement, in - 2.f, kBlockNear, in, kBlockFar, 0.02f);
    // Curbs along the store side, and dashed centre lines.
    Draw(ground, PrimitiveShape::Box, kCurb, {0.f, 0.04f, kRoadNear}, {2.f * L, 0.08f, 0.25f},
         false);
    for (float x = -L + 2.f; x < L; x += 6.f) {
        Draw(ground, PrimitiveShape::Box, kStripe, {x, 0.008f, kFrontLane}, {3.f, 0.01f, 0.2f},
             false);
        Draw(ground, PrimitiveShape::Box, kStripe, {x, 0.008f, kBackLane}, {3.f, 0.01f, 0.2f},
             false);
    }
    // A zebra crossing in front of the store.
    for (int i = 0; i < 6; ++i)
        Draw(ground, PrimitiveShape::Box, kStripe,
             {-3.f + 1.2f * static_cast<float>(i), 0.008f, (kRoadNear + kRoadFar) * 0.5f},
             {0.6f, 0.01f, 7.5f}, false);

    surface.floors.push_back(FloorBox(-L, kSidewalkNear, L, kRoadFar));        // sidewalk, road
    surface.floors.push_back(FloorBox(-L, kBlockNear, L, kBlockNear - 2.f));   // block front
    surface.floors.push_back(FloorBox(-L, kBlockFar + 2.f, L, kBackRoadFar));  // back road
    surface.floors.push_back(FloorBox(-L, kRoadFar, -in + 2.f, kBlockFar));    // left road
    surface.floors.push_back(FloorBox(in - 2.f, kRoadFar, L, kBlockFar));      // right road
}

// ---- buildings and trees ----

void Building(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec3 size,
              glm::vec4 wall, glm::vec4 roof, engine::Random& rng) {
    auto& w = parent.world();
    auto& b = w.CreateObject(name, &parent);
    b.transform().setLocalPosition(at);
    Draw(b, PrimitiveShape::Box, wall, {0.f, size.y * 0.5f, 0.f}, size);
    Draw(b, PrimitiveShape::Box, roof, {0.f, size.y + 0.15f, 0.f},
         {size.x + 0.4f, 0.3f, size.z + 0.4f});
    auto& c = b.AddComponent<engine::BoxCollider>();
    c.setCenter({0.f, size.y * 0.5f, 0.f});
    c.setSize(size);
    // Rows of windows on the side facing the store (+z) and a door.
    const glm::vec4 glass = Rgb(150, 196, 232);
    const int floors = std::max(1, static_cast<int>(size.y / 3.f));
    const int cols = std::max(1, static_cast<int>(size.x / 3.f));
    for (int f = 0; f < floors; ++f)
        for (int c2 = 0; c2 < cols; ++c2) {
            if (f == 0 && c2 == cols / 2) continue;
            const float x = -size.x * 0.5f + (static_cast<float>(c2) + 0.5f) * size.x / cols;
            Draw(b, PrimitiveShape::Box, rng.Range(0, 5) == 0 ? Rgb(255, 226, 150) : glass,
                 {x, 1.6f + 3.f * static_cast<float>(f), size.z * 0.5f + 0.03f},
                 {1.4f, 1.4f, 0.06f}, false);
        }
    Draw(b, PrimitiveShape::Box, Rgb(110, 78, 56), {0.f, 1.1f, size.z * 0.5f + 0.03f},
         {1.4f, 2.2f, 0.06f}, false);
}

void Tree(GameObject& parent, glm::vec3 at, float height, engine::Random& rng) {
    auto& t = parent.world().CreateObject("Tree", &parent);
    t.transform().setLocalPosition(at);
    Draw(t, PrimitiveShape::Cylinder, Rgb(122, 86, 58), {0.f, height * 0.3f, 0.f},
         {0.35f, height * 0.6f, 0.35f});
    const glm::vec4 leaf = rng.Range(0, 2) == 0 ? Rgb(76, 156, 80) : Rgb(96, 172, 74);
    Draw(t, PrimitiveShape::Cone, leaf, {0.f, height * 0.75f, 0.f},
         {height * 0.55f, height * 0.7f, height * 0.55f});
}

void BuildBlocks(GameObject& street) {
    auto& w = street.world();
    engine::Random rng(1234);
    auto& blocks = w.CreateObject("Buildings", &street);
    const std::array<glm::vec4, 6> walls{Rgb(232, 170, 120), Rgb(240, 214, 150),
                                         Rgb(170, 196, 220), Rgb(214, 150, 150),
                                         Rgb(200, 220, 180), Rgb(226, 226, 232)};
    const std::array<glm::vec4, 3> roofs{Rgb(150, 82, 70), Rgb(90, 96, 110), Rgb(120, 120, 90)};
    // A building's wall and roof, drawn one after the other (the roof first): two draws in one
    // argument list would come in whatever order the compiler evaluates them.
    auto colours = [&] {
        const glm::vec4 roof = roofs[static_cast<size_t>(rng.Range(0, 3))];
        const glm::vec4 wall = walls[static_cast<size_t>(rng.Range(0, 6))];
        return std::pair{wall, roof};
    };
    // The block across the road: a row of shops and houses facing the store.
    int n = 0;
    for (float x = -58.f; x < 56.f; n++) {
        const float width = 7.f + static_cast<float>(rng.Range(0, 5));
        const float height = 4.f + 3.f * static_cast<float>(rng.Range(0, 4));
        const float depth = 9.f + static_cast<float>(rng.Range(0, 4));
        const auto [wall, roof] = colours();
        Building(blocks, "Building" + std::to_string(n),
                 {x + width * 0.5f, 0.f, kBlockNear - 3.f - depth * 0.5f}, {width, height, depth},
                 wall, roof, rng);
        x += width + 1.5f + static_cast<float>(rng.Range(0, 3));
    }
    // A taller row behind the back road for the skyline.
    for (float x = -66.f; x < 64.f; n++) {
        const float width = 9.f + static_cast<float>(rng.Range(0, 6));
        const float height = 10.f + 3.f * static_cast<float>(rng.Range(0, 5));
        const auto [wall, roof] = colours();
        Building(blocks, "Building" + std::to_string(n),
                 {x + width * 0.5f, 0.f, kBackRoadFar - 8.f}, {width, height, 10.f}, wall, roof,
                 rng);
        x += width + 2.f;
    }
    // Trees along the store's sidewalk (clear of the entrance) and inside the block.
    auto& trees = w.CreateObject("Trees", &street);
    for (float x = -60.f; x <= 60.f; x += 10.f) {
        if (std::abs(x) < 12.f) continue;
        Tree(trees, {x, 0.f, kRoadNear + 0.9f}, 4.f + static_cast<float>(rng.Range(0, 3)), rng);
    }
    for (float x = -54.f; x <= 54.f; x += 18.f)
        Tree(trees, {x + 4.f, 0.f, kBlockFar + 4.f}, 5.f, rng);
}

// ---- traffic ----

GameObject& Car(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec4 paint,
                bool van) {
    auto& w = parent.world();
    auto& car = w.CreateObject(name, &parent);
    car.transform().setLocalPosition(at);
    const float len = van ? 5.2f : 4.2f, high = van ? 1.5f : 0.8f;
    Draw(car, PrimitiveShape::Box, paint, {0.f, 0.55f + high * 0.5f, 0.f}, {1.9f, high, len});
    Draw(car, PrimitiveShape::Box, van ? paint : paint * glm::vec4(0.85f, 0.85f, 0.85f, 1.f),
         {0.f, 0.55f + high + 0.35f, van ? 0.6f : -0.2f}, {1.7f, 0.7f, van ? 3.6f : 2.2f});
    Draw(car, PrimitiveShape::Box, Rgb(60, 80, 110),
         {0.f, 0.55f + high + 0.35f, van ? 2.41f : 0.92f}, {1.6f, 0.55f, 0.04f}, false);
    auto& agent = car.AddComponent<engine::NavMeshAgent>();
    agent.speed = van ? 7.f : 8.f + static_cast<float>(name.size() % 3);
    agent.acceleration = 6.f;
    agent.angularSpeed = 160.f;
    agent.radius = 1.1f;
    agent.height = 1.8f;
    agent.stoppingDistance = 0.5f;
    agent.avoidObstacles = false;      // one lane, one direction: separation keeps them apart
    agent.optimizeVisibility = false;  // straight roads between the corners
    auto& move = car.AddComponent<CarMovement>();
    // Two axles, each turning its pair of wheels.
    for (int i = 0; i < 2; ++i) {
        auto& axle = w.CreateObject(i == 0 ? "FrontWheels" : "RearWheels", &car);
        axle.transform().setLocalPosition({0.f, 0.4f, (i == 0 ? 1.f : -1.f) * len * 0.32f});
        for (float side : {-0.95f, 0.95f}) {
            auto& r = Draw(axle, PrimitiveShape::Cylinder, Rgb(34, 34, 38), {side, 0.f, 0.f},
                           {0.8f, 0.3f, 0.8f}, false);
            r.rotation = {0.f, 0.f, 90.f};
        }
        move.wheels.emplace_back(&axle);
    }
    move.playerLayer = engine::LayerBit(engine::kIgnoreRaycastLayer);
    move.detectionRadius = 5.f;
    auto& yield = car.AddComponent<YieldToPlayer>();
    move.PlayerDetect.AddPersistentListener(&yield, &YieldToPlayer::Brake);
    return car;
}

// The loop's points, clockwise seen from above, starting after corner `from`.
std::vector<glm::vec3> LoopFrom(int from) {
    const std::array<glm::vec3, 4> c{
        glm::vec3{-kSideLane, 0.f, kFrontLane}, glm::vec3{kSideLane, 0.f, kFrontLane},
        glm::vec3{kSideLane, 0.f, kBackLane}, glm::vec3{-kSideLane, 0.f, kBackLane}};
    // Legs of at most kLeg units: short paths keep each agent's path corridor (searched every
    // step) short.
    constexpr float kLeg = 16.f;
    std::vector<glm::vec3> out;
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = c[static_cast<size_t>((from + i) % 4)];
        const glm::vec3 b = c[static_cast<size_t>((from + i + 1) % 4)];
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / kLeg)));
        for (int k = 1; k <= steps; ++k)
            out.push_back(glm::mix(a, b, static_cast<float>(k) / static_cast<float>(steps)));
    }
    return out;
}

// The first of the loop's points ahead of `at`, a car standing on the loop's first leg (the
// loop ends back at the corner that leg starts from).
int32_t FirstAhead(const std::vector<glm::vec3>& points, glm::vec3 at) {
    if (points.empty()) return 0;
    const glm::vec3 origin = points.back();
    const float gone = glm::length(at - origin);
    for (size_t k = 0; k < points.size(); ++k)
        if (glm::length(points[k] - origin) > gone + 1.f) return static_cast<int32_t>(k);
    return 0;
}

// Where car i of n starts on the loop, and the corner it heads for first.
std::pair<glm::vec3, int> LoopPlace(int i, int n) {
    const float w = 2.f * kSideLane, h = kFrontLane - kBackLane;
    float s = (2.f * (w + h)) * static_cast<float>(i) / static_cast<float>(std::max(1, n));
    if (s < w) return {{-kSideLane + s, 0.f, kFrontLane}, 0};
    s -= w;
    if (s < h) return {{kSideLane, 0.f, kFrontLane - s}, 1};
    s -= h;
    if (s < w) return {{kSideLane - s, 0.f, kBackLane}, 2};
    s -= w;
    return {{-kSideLane, 0.f, kBackLane + s}, 3};
}

GameObject& CountdownPanel(GameObject& street) {
    auto& w = street.world();
    auto& point = w.CreateObject("CountdownPoint", &street);
    point.transform().setLocalPosition(kCountdownPoint);
    Draw(point, PrimitiveShape::Cylinder, Rgb(90, 94, 104), {0.f, 1.3f, 0.f}, {0.12f, 2.6f, 0.12f});
    auto& panel = w.CreateObject("TimerPanel", &point);
    panel.transform().setLocalPosition({0.f, 3.1f, 0.f});
    Draw(panel, PrimitiveShape::Box, Rgb(40, 44, 60), {0.f, 0.f, 0.f}, {1.6f, 1.1f, 0.12f});
    Draw(panel, PrimitiveShape::Box, Rgb(255, 138, 61), {0.f, 0.62f, 0.f}, {1.6f, 0.14f, 0.14f});
    auto& label = w.CreateObject("Timertext", &panel);
    label.transform().setLocalPosition({0.f, 0.f, 0.1f});
    auto& text = label.AddComponent<engine::TextMesh>();
    text.characterSize = 0.8f;
    text.color = Rgb(255, 210, 80);
    panel.SetActive(false);
    return point;
}

void BuildTraffic(GameObject& street, const StreetPlan& plan) {
    auto& w = street.world();
    engine::Random rng(77);
    auto& cars = w.CreateObject("Cars", &street);
    const std::array<glm::vec4, 7> paints{Rgb(220, 60, 60),   Rgb(60, 120, 220), Rgb(250, 200, 60),
                                          Rgb(240, 240, 240), Rgb(60, 170, 110), Rgb(40, 40, 48),
                                          Rgb(160, 90, 200)};
    const int total = plan.cars + (plan.countdownVan ? 1 : 0);
    for (int i = 0; i < plan.cars; ++i) {
        auto [at, heading] = LoopPlace(i, total);
        auto& car = Car(cars, "Car" + std::to_string(i + 1), at,
                        paints[static_cast<size_t>(rng.Range(0, 7))], false);
        auto& loop = car.AddComponent<StreetLoop>();
        loop.corners = LoopFrom(heading);
        loop.next = FirstAhead(loop.corners, at);
    }
    if (plan.countdownVan) {
        // The van starts at the far corner, more than 50 units from its marked point.
        GameObject& point = CountdownPanel(street);
        auto& van =
            Car(cars, "DeliveryVan", {-kSideLane, 0.f, kBackLane + 4.f}, Rgb(255, 255, 255), true);
        Draw(van, PrimitiveShape::Box, Rgb(67, 196, 101), {0.f, 1.4f, 0.f}, {1.92f, 0.4f, 5.0f},
             false);
        auto& loop = van.AddComponent<StreetLoop>();
        loop.corners = LoopFrom(3);
        auto* move = van.GetComponent<CarMovement>();
        move->Destinationpoint = engine::Handle<GameObject>(&point);
        move->TimerPanel = engine::Handle<GameObject>(point.Find("TimerPanel"));
        move->Timertext = engine::Handle<engine::TextMesh>(
            point.Find("TimerPanel/Timertext")->GetComponent<engine::TextMesh>());
    }

    // Walkers on the two sidewalks, each shuttling between its pair of end triggers.
    auto& people = w.CreateObject("Walkers", &street);
    struct Walk {
        float z, x0, x1;
    };
    const std::array<Walk, 2> walks{{{-10.4f, -44.f, 44.f}, {kBlockNear - 1.f, -56.f, 56.f}}};
    std::array<GameObject*, 2> starts{}, finishes{};
    for (size_t k = 0; k < walks.size(); ++k) {
        auto end = [&](const char* name, const char* tag, float x) -> GameObject& {
            auto& go = w.CreateObject(std::string(name) + std::to_string(k + 1), &people);
            go.tag = tag;
            go.transform().setLocalPosition({x, 0.f, walks[k].z});
            auto& c = go.AddComponent<engine::BoxCollider>();
            c.setIsTrigger(true);
            c.setCenter({0.f, 1.f, 0.f});
            c.setSize({2.f, 2.f, 3.f});
            return go;
        };
        starts[k] = &end("StartPoint", "StartPoint", walks[k].x0);
        finishes[k] = &end("FinishPoint", "FinishPoint", walks[k].x1);
    }
    const std::array<glm::vec4, 6> shirts{Rgb(240, 110, 90),  Rgb(90, 150, 240),  Rgb(250, 200, 80),
                                          Rgb(120, 200, 120), Rgb(190, 120, 220), Rgb(80, 80, 90)};
    const std::array<glm::vec4, 4> skins{Rgb(245, 210, 180), Rgb(210, 160, 120), Rgb(160, 110, 80),
                                         Rgb(110, 75, 55)};
    for (int i = 0; i < plan.walkers; ++i) {
        const size_t k = static_cast<size_t>(i % 2);
        const float t = (static_cast<float>(i / 2) + 0.5f) /
                        static_cast<float>(std::max(1, (plan.walkers + 1) / 2));
        const float x = walks[k].x0 + 2.f + t * (walks[k].x1 - walks[k].x0 - 4.f);
        auto& p = w.CreateObject("Walker" + std::to_string(i + 1), &people);
        p.transform().setLocalPosition({x, 0.f, walks[k].z + (i % 4 < 2 ? -0.5f : 0.5f)});
        Draw(p, PrimitiveShape::Capsule, shirts[static_cast<size_t>(rng.Range(0, 6))],
             {0.f, 0.8f, 0.f}, {0.9f, 1.1f, 0.9f});
        Draw(p, PrimitiveShape::Box, Rgb(60, 64, 90), {0.f, 0.3f, 0.f}, {0.36f, 0.6f, 0.26f});
        Draw(p, PrimitiveShape::Sphere, skins[static_cast<size_t>(rng.Range(0, 4))],
             {0.f, 1.62f, 0.f}, {0.34f, 0.34f, 0.34f});
        auto& body = p.AddComponent<engine::CapsuleCollider>();
        body.setCenter({0.f, 0.9f, 0.f});
        body.setRadius(0.3f);
        body.setHeight(1.8f);
        auto& agent = p.AddComponent<engine::NavMeshAgent>();
        agent.speed = 1.1f + 0.1f * static_cast<float>(rng.Range(0, 6));
        agent.radius = 0.35f;
        agent.height = 1.8f;
        agent.angularSpeed = 360.f;
        agent.avoidObstacles = false;
        agent.optimizeVisibility = false;
        auto& walk = p.AddComponent<NevMeshMove>();
        walk.StartPoint = engine::Handle<GameObject>(starts[k]);
        walk.Destinationpoint = engine::Handle<GameObject>(finishes[k]);
        walk.start = walk.StartPoint;
        walk.destination = walk.Destinationpoint;
        // Half of them set out the other way.
        if (i % 4 >= 2) std::swap(walk.start, walk.destination);
    }
}

// Shop windows in the store's front wall, one on each side of the entrance, so the street shows
// from inside: each front wall segment becomes a sill, a lintel band, two posts and a pane.
void AddFrontWindows(GameObject& store) {
    auto& w = store.world();
    for (const char* name : {"Walls/FrontWallLeft", "Walls/FrontWallRight"}) {
        GameObject* wall = store.Find(name);
        auto* c = wall ? wall->GetComponent<engine::BoxCollider>() : nullptr;
        auto* m = wall ? wall->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!c || !m || c->size.x < 4.f || c->size.y < 2.6f) continue;
        const glm::vec3 centre = c->center, size = c->size;
        const float x0 = centre.x - size.x * 0.5f, x1 = centre.x + size.x * 0.5f;
        const float y0 = centre.y - size.y * 0.5f, y1 = centre.y + size.y * 0.5f;
        const float sill = y0 + 0.9f, lintel = std::min(y0 + 2.3f, y1 - 0.3f), post = 0.9f;
        auto piece = [&](float ax, float bx, float ay, float by) {
            const glm::vec3 at{(ax + bx) * 0.5f, (ay + by) * 0.5f, centre.z};
            const glm::vec3 extent{bx - ax, by - ay, size.z};
            Draw(*wall, PrimitiveShape::Box, m->color, at, extent);
            auto& box = wall->AddComponent<engine::BoxCollider>();
            box.setCenter(at);
            box.setSize(extent);
        };
        // The old full-height box becomes the sill.
        c->setCenter({centre.x, (y0 + sill) * 0.5f, centre.z});
        c->setSize({size.x, sill - y0, size.z});
        m->offset = c->center;
        m->scale = c->size;
        piece(x0, x1, lintel, y1);
        piece(x0, x0 + post, sill, lintel);
        piece(x1 - post, x1, sill, lintel);
        auto& pane = w.CreateObject("Window", wall);
        Draw(pane, PrimitiveShape::Box, {0.78f, 0.9f, 0.97f, 0.22f},
             {centre.x, (sill + lintel) * 0.5f, centre.z},
             {size.x - 2.f * post, lintel - sill, 0.03f}, false);
        auto& glass = pane.AddComponent<engine::BoxCollider>();
        glass.setCenter({centre.x, (sill + lintel) * 0.5f, centre.z});
        glass.setSize({size.x - 2.f * post, lintel - sill, 0.05f});
        Draw(pane, PrimitiveShape::Box, Rgb(250, 250, 250), {centre.x, sill + 0.03f, centre.z},
             {size.x - 2.f * post, 0.06f, size.z + 0.06f}, false);
    }
}

// Every collider of the store taller than the floor becomes a navigation obstacle (walls and
// racks), as its world-space box.
void AddStoreObstacles(GameObject& store, engine::NavMeshSurface& surface) {
    for (auto* c : store.GetComponentsInChildren<engine::BoxCollider>()) {
        if (c->isTrigger) continue;
        const auto [lo, hi] = engine::BoxBounds(*c, [](const glm::vec3& p) { return p; });
        if (hi.y <= 0.05f) continue;  // the floor itself
        surface.obstacles.push_back({(lo + hi) * 0.5f, hi - lo});
    }
}

// The first object of that name below `root`, depth first.
GameObject* FindBelow(GameObject& root, std::string_view name) {
    for (auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (auto* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

GameObject* GuidanceGoal(GameObject& store) {
    for (const char* name : {"CounterSpot", "CheckoutCounter", "CheckoutArea"})
        if (auto* go = FindBelow(store, name)) return go;
    return nullptr;
}

}  // namespace

void AddStreetTemplates(engine::Engine& eng) {
    auto mat = std::make_shared<engine::Material>();
    mat->name = "path_mat";
    mat->color = {0.25f, 0.85f, 0.45f, 0.9f};
    mat->width = 0.2f;
    eng.resources().Register<engine::Material>(NavmeshPathDraw::kPathMaterial, mat);
    // The street's cars and walkers are the crowd's only agents: 15 steps a second move them
    // smoothly (they glide on between steps) at a quarter of the cost of a step every frame.
    engine::AddSceneServices(eng);
    eng.GetService<engine::NavigationService>()->stepInterval = kTrafficStepInterval;
}

void BuildStoreSurroundings(engine::World& w, GameObject& store, GameObject* player,
                            const StreetPlan& plan) {
    w.Construct([&] {
        auto& street = w.CreateObject("Street");
        auto& nav = w.CreateObject("Navigation");
        auto& surface = nav.AddComponent<engine::NavMeshSurface>();
        surface.cellSize = 0.25f;
        surface.floors.push_back(FloorBox(-8.f, -8.2f, 8.f, 8.f));
        AddFrontWindows(store);
        AddStoreObstacles(store, surface);
        BuildGround(street, surface);
        BuildBlocks(street);
        BuildTraffic(street, plan);

        if (player) {
            auto& guide = w.CreateObject("GuidePath", player);
            guide.AddComponent<engine::LineRenderer>();
            auto& draw = guide.AddComponent<NavmeshPathDraw>();
            if (auto* goal = GuidanceGoal(store))
                draw.destination = engine::Handle<GameObject>(goal);
        }
    });
}

void RefreshStoreNavigation(engine::World& w, GameObject& store, float halfWidth, float halfDepth,
                            float extraDepth) {
    engine::NavMeshSurface* surface = nullptr;
    for (auto* s : w.FindObjectsOfType<engine::NavMeshSurface>()) surface = s;
    if (!surface) return;
    const float back = halfDepth + extraDepth;
    // What stood inside the store (its boxes, the bought floor) is gathered again; the street's
    // stays as it is.
    const auto inStore = [&](glm::vec3 c) {
        return std::abs(c.x) <= halfWidth + 0.5f && c.z >= -halfDepth - 0.35f && c.z <= back + 0.5f;
    };
    std::erase_if(surface->obstacles, [&](const engine::NavBox& b) { return inStore(b.center); });
    std::erase_if(surface->floors, [&](const engine::NavBox& b) {
        return b.center.z > halfDepth && inStore(b.center);
    });
    if (extraDepth > 0.f)
        surface->floors.push_back(FloorBox(-halfWidth, halfDepth, halfWidth, back));
    AddStoreObstacles(store, *surface);
    surface->Bake();
}

void SetGuidanceTarget(engine::World& w, GameObject* target) {
    auto* guide = w.Find("GuidePath");
    if (!guide) return;
    if (auto* draw = guide->GetComponent<NavmeshPathDraw>())
        draw->SetDestination(engine::Handle<GameObject>(target));
}

}  // namespace game::content
