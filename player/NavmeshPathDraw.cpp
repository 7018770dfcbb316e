#include "player/NavmeshPathDraw.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace game {

void NavmeshPathDraw::Awake() {
    auto* line = gameObject().GetComponent<engine::LineRenderer>();
    if (!line) line = &gameObject().AddComponent<engine::LineRenderer>();
    lr = engine::Handle<engine::LineRenderer>(line);
    line->useWorldSpace = true;
    path.Clear();
    if (!line->material) line->material = engine().resources().Get<engine::Material>(kPathMaterial);
}

void NavmeshPathDraw::Start() {
    // Once the scene is built: drawn in Awake, the line would bake a mesh of half a scene.
    Draw();
}

glm::vec3 NavmeshPathDraw::OnGround(const glm::vec3& p) const {
    // The ray starts a little above the point, so a point resting on the floor finds it too.
    engine::Ray down{p + glm::vec3(0.f, 0.25f, 0.f), glm::vec3(0.f, -1.f, 0.f)};
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(engine(), down, hit, engine::kInfinity, groundLayers,
                                 engine::QueryTriggerInteraction::Ignore))
        return {p.x, hit.point.y, p.z};
    return p;
}

void NavmeshPathDraw::Draw() {
    auto* dest = destination.get();
    if (!dest) return;
    stopped = false;
    ++draws;
    const glm::vec3 end = OnGround(dest->transform().position());
    const glm::vec3 start = OnGround(gameObject().transform().position());
    // A guide redrawn ten times a second never waits for a new mesh: the one there is will do.
    engine::NavMesh::CalculatePathOnCurrentMesh(engine(), start, end, path);
    std::vector<glm::vec3> points;
    points.reserve(path.corners.size());
    for (auto& c : path.corners) points.push_back(c + glm::vec3(0.f, kLift, 0.f));
    if (auto* line = lr.get()) line->SetPositions(std::move(points));
}

void NavmeshPathDraw::Stop() {
    stopped = true;
    if (auto* line = lr.get()) line->Clear();
}

void NavmeshPathDraw::SetDestination(engine::Handle<engine::GameObject> target) {
    destination = std::move(target);
    if (!destination) {
        if (auto* line = lr.get()) line->Clear();
        path.Clear();
        return;
    }
    Draw();
}

void NavmeshPathDraw::Update() {
    if (!recalculatePath || stopped) return;
    time += engine().time().deltaTime;
    if (time >= recalculationTime) {
        time = 0.f;
        Draw();
    }
}

}  // namespace game
