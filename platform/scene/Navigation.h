#pragma once
// Navigation for the game's components: walkable areas, agents and path queries.
//
// Walkable ground is authored: NavMeshSurface components list floor boxes (their tops are
// walked on) and obstacle boxes, and NavMeshObstacle components mark further blocking boxes (or
// take the box of a BoxCollider on their object). The NavigationService bakes one navigation mesh
// from every enabled surface and obstacle: lazily, the first time an agent or a path query needs
// it after a surface was enabled or disabled (so a scene's surfaces are baked once the scene has
// loaded), or at once through NavMeshSurface::Bake(). Obstacles count at bake time; moving one
// afterwards changes nothing until the next bake.
//
// Agents move in the service's Update (after the components' Update): the crowd steps by the
// frame's scaled time, then each agent's transform takes the crowd position (plus baseOffset)
// and turns towards its velocity at angularSpeed. Moving an agent's transform by code warps it
// there. Agents keep their destinations across a re-bake.

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine::nav {
class NavMesh;
class Crowd;
}  // namespace engine::nav

namespace engine {

class NavigationService;

// A box in the owner's local space: centre and full size. A floor box's top face is walkable
// (size.y may be 0 for a flat floor quad).
struct NavBox {
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};
    SM_RECORD(NavBox, center, size)
};

class NavMeshSurface : public Component {
    SM_COMPONENT(NavMeshSurface, floors, obstacles, agentRadius, agentHeight, maxClimb, maxSlope,
                 cellSize, cellHeight)
  public:
    std::vector<NavBox> floors;
    std::vector<NavBox> obstacles;
    // Bake settings (the first enabled surface's are used).
    float agentRadius = 0.35f;
    float agentHeight = 1.8f;
    float maxClimb = 0.4f;
    float maxSlope = 45.f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;

    // Rebuilds the navigation mesh now from every enabled surface and obstacle. False (and one
    // log line) when nothing walkable came out.
    bool Bake();

    void OnEnable() override;
    void OnDisable() override;
};

// A blocking box, counted when the mesh is baked. With useCollider the box is the BoxCollider on
// the same object (center and size), otherwise this component's own.
class NavMeshObstacle : public Component {
    SM_COMPONENT(NavMeshObstacle, center, size, useCollider)
  public:
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};
    bool useCollider = false;

    void OnEnable() override;
    void OnDisable() override;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };
SM_ENUM(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid)

struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

class NavMeshAgent : public Component {
    SM_COMPONENT(NavMeshAgent, speed, angularSpeed, acceleration, stoppingDistance, radius, height,
                 baseOffset, updatePosition, updateRotation, avoidObstacles, optimizeVisibility)
  public:
    float speed = 3.5f;
    float angularSpeed = 120.f;  // degrees per second
    float acceleration = 8.f;
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    float baseOffset = 0.f;  // the transform sits this far above the mesh
    bool updatePosition = true;
    bool updateRotation = true;
    // Steer round other agents (see nav::AgentParams::avoidObstacles); separation stays on.
    bool avoidObstacles = true;
    // Shortcut the path by looking ahead every step (see nav::AgentParams::optimizeVisibility).
    bool optimizeVisibility = true;

    // Asks for a path to the point. False when the agent is not on a mesh or the point is not
    // near one; an unreachable point sends the agent as close as it can get.
    bool SetDestination(const glm::vec3& target);
    bool SetDestinationXYZ(float x, float y, float z) { return SetDestination({x, y, z}); }
    // Where the agent is heading (its own position when it has no destination).
    glm::vec3 destination() const;
    bool pathPending() const;
    bool hasPath() const;
    // The path ends short of the destination.
    bool pathPartial() const;
    // Distance along the path to its end: infinity while the path is pending, 0 without a path.
    // (Walks the path's corners: prefer hasArrived() for a per-frame check.)
    float remainingDistance() const;
    // Within stoppingDistance of the end of its path.
    bool hasArrived() const;
    glm::vec3 velocity() const;
    bool isStopped() const;
    void setIsStopped(bool stopped);
    void Stop() { setIsStopped(true); }
    void Resume() { setIsStopped(false); }
    // Places the agent on the mesh point nearest to `position`; drops its destination.
    bool Warp(const glm::vec3& position);
    void ResetPath();
    bool isOnNavMesh() const;
    // The corners from the agent to the end of its path.
    std::vector<glm::vec3> pathCorners() const;
    bool CalculatePath(const glm::vec3& target, NavMeshPath& path) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavigationService;
    NavigationService* service_ = nullptr;
    uint32_t agent_ = 0;  // crowd agent id (0: not on a mesh)
    size_t index_ = SIZE_MAX;
    std::optional<glm::vec3> wanted_;  // destination to re-issue after a re-bake
    bool stopped_ = false;
    glm::vec3 lastPos_{0.f};  // where the service last put the transform
    // The crowd's place it was last put at, the local position that gave and the parent's
    // world stamp then.
    static constexpr uint64_t kNeverPlaced = UINT64_MAX;
    glm::vec3 placedAt_{0.f};
    glm::vec3 placedLocal_{0.f};
    uint64_t placedParentStamp_ = kNeverPlaced;
    // Parameters last given to the crowd.
    float lastSpeed_ = -1.f, lastAccel_ = -1.f, lastStop_ = -1.f, lastRadius_ = -1.f,
          lastHeight_ = -1.f;
    bool lastAvoid_ = true, lastOptimize_ = true;
};

// Path queries on the engine's navigation mesh (empty results without a NavigationService).
struct NavMesh {
    // Corner points of the walkable path between two points, first the start and last the end
    // (both moved onto the mesh); empty when either is off the mesh or the end is unreachable.
    static std::vector<glm::vec3> CalculatePath(Engine& e, const glm::vec3& from,
                                                const glm::vec3& to);
    static bool CalculatePath(Engine& e, const glm::vec3& from, const glm::vec3& to,
                              NavMeshPath& path);
    // The same on the mesh as it stands: never bakes again for a surface or obstacle that
    // changed since (only when there is no mesh at all). For guides redrawn all the time.
    static bool CalculatePathOnCurrentMesh(Engine& e, const glm::vec3& from, const glm::vec3& to,
                                           NavMeshPath& path);
    // The mesh point nearest to `p` within maxDistance.
    static std::optional<glm::vec3> SamplePosition(Engine& e, const glm::vec3& p,
                                                   float maxDistance = 2.f);
};

class NavigationService : public Service {
  public:
    NavigationService();
    ~NavigationService() override;
    NavigationService(const NavigationService&) = delete;
    NavigationService& operator=(const NavigationService&) = delete;

    void Update() override;
    // Advances the agents by dt seconds (Update uses the frame's scaled time).
    void Step(float dt);

    // Seconds between crowd steps in Update (0: every frame). Between steps the agents glide
    // on at their last velocity, so a crowd stepped 30 times a second still moves smoothly at
    // any frame rate; code that moves an agent's transform is seen at the next frame either way.
    float stepInterval = 0.f;

    // Bakes now from the enabled surfaces and obstacles (nullopt on success, else the reason).
    std::optional<std::string> Bake();
    // Bakes if a surface or obstacle changed since the last bake; true when a mesh exists.
    bool EnsureBaked();
    bool hasMesh() const { return mesh_ != nullptr; }
    int bakes() const { return bakes_; }  // meshes built so far (a reused one not counted)
    const nav::NavMesh* mesh() const { return mesh_.get(); }
    int polygonCount() const;

    std::vector<glm::vec3> CalculatePath(const glm::vec3& from, const glm::vec3& to);
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    bool CalculatePathOnCurrentMesh(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float maxDistance = 2.f);

    size_t agentCount() const { return agents_.size(); }

    // ---- called by the components ----
    void Enable(NavMeshSurface& s);
    void Disable(NavMeshSurface& s);
    void Enable(NavMeshObstacle& o);
    void Disable(NavMeshObstacle& o);
    void Enable(NavMeshAgent& a);
    void Disable(NavMeshAgent& a);
    // Puts the agent on the mesh if it is not yet (baking first when needed).
    bool Attach(NavMeshAgent& a);
    nav::Crowd* crowd() const { return crowd_.get(); }

  private:
    void Detach(NavMeshAgent& a);
    void PushParams(NavMeshAgent& a);
    bool Ready();
    // Agents join the crowd, take new parameters, and jump where code put their transforms.
    void TakeChanges();
    // Transforms to the crowd's positions, `ahead` seconds along their velocities; rotations
    // turn for dt seconds.
    void PlaceAgents(float ahead, float dt);
    Engine* engine_ = nullptr;            // taken from the first component that enables
    std::unique_ptr<nav::NavMesh> mesh_;  // before crowd_: the crowd goes first
    std::unique_ptr<nav::Crowd> crowd_;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavMeshAgent*> agents_;
    // What mesh_ was built from: a bake of the same surfaces and obstacles (a store loaded
    // again) keeps the mesh and only makes a new crowd.
    struct BuiltFrom;
    std::unique_ptr<BuiltFrom> builtFrom_;
    bool dirty_ = false;
    int bakes_ = 0;
    double sinceStep_ = 0.0;  // scaled seconds since the crowd last stepped in Update
};

}  // namespace engine
