#pragma once
// The guidance line: the walkable path from this object to `destination`, drawn on the floor by
// the line renderer on the same object and redrawn every `recalculationTime` seconds until
// Stop(). The path's ends sit on the ground below the two points (the point a ray straight down
// hits on `groundLayers`).

#include "platform/engine/Object.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Navigation.h"
#include "platform/scene/Physics.h"

namespace game {

class NavmeshPathDraw : public engine::Component {
    SM_COMPONENT(NavmeshPathDraw, destination, recalculatePath, recalculationTime, groundLayers,
                 path, lr, time, stopped)
  public:
    // The material the line is drawn with when its renderer has none.
    static constexpr const char* kPathMaterial = "material/path_mat";
    // The line floats this far above the ground so the floor does not cover it.
    static constexpr float kLift = 0.03f;

    engine::Handle<engine::GameObject> destination;
    bool recalculatePath = true;
    float recalculationTime = 0.1f;
    engine::LayerMask groundLayers = engine::kDefaultRaycastLayers;
    engine::NavMeshPath path;
    engine::Handle<engine::LineRenderer> lr;
    float time = 0.f;
    bool stopped = false;
    // Times Draw ran (a counter for tests and scripts; not authored).
    int draws = 0;

    void Draw();
    void Stop();
    // Points the guide at another object (none: nothing is drawn) and draws at once.
    void SetDestination(engine::Handle<engine::GameObject> target);

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    glm::vec3 OnGround(const glm::vec3& p) const;
};

}  // namespace game

namespace engine {
template <>
struct JsonCodec<NavMeshPath> {
    static Json Write(const NavMeshPath& p) {
        Json corners = Json::array();
        for (auto& c : p.corners) corners.push_back(Json{c.x, c.y, c.z});
        return Json{{"corners", corners}, {"status", std::string(EnumName(p.status))}};
    }
    static bool Read(const Json&, NavMeshPath&, const ReadContext&) { return false; }
};
}  // namespace engine
