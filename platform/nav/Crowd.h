#pragma once
// Agents moving over a NavMesh: path following, local avoidance and separation.
//
// Agents are addressed by AgentId; an id stays invalid once its agent is
// removed, even when the slot is reused. The NavMesh must outlive the Crowd.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::nav {

class NavMesh;

struct AgentId {
    uint32_t value = 0;  // 0 is never a valid agent

    explicit operator bool() const { return value != 0; }
    friend bool operator==(AgentId, AgentId) = default;
};

struct AgentParams {
    float radius = 0.35f;
    float height = 1.8f;
    float speed = 3.5f;            // top speed (m/s)
    float acceleration = 8.f;      // (m/s^2)
    float stoppingDistance = 0.f;  // arrive once this close to the end of the path (m)
    // Steer round nearby agents by sampling velocities (the costly part of a crowd step);
    // without it agents only keep apart by separation, which suits traffic in lanes.
    bool avoidObstacles = true;
    // Shortcut the path with a look ahead along the corridor every step (smooths corners in
    // rooms); agents whose paths run straight along roads do without.
    bool optimizeVisibility = true;
};

enum class AgentState : uint8_t {
    Idle,         // no destination
    PathPending,  // destination set, path still being searched
    Moving,       // following its path
    Arrived,      // within stopping distance of the path's end
    Failed,       // no path could be found
};

class Crowd {
    struct Impl;
    struct Key {
        explicit Key() = default;
    };

  public:
    static constexpr int kDefaultMaxAgents = 256;

    // nullptr (and *error) if the crowd cannot be set up. maxAgentRadius sizes
    // the neighbour search; agents may be smaller.
    static std::unique_ptr<Crowd> Create(const NavMesh& mesh, int maxAgents = kDefaultMaxAgents,
                                         float maxAgentRadius = 0.6f, std::string* error = nullptr);

    Crowd(Key, std::unique_ptr<Impl> impl);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // Places the agent on the mesh point nearest to `position`. Returns an
    // invalid id if the crowd is full or no mesh is near the position.
    AgentId AddAgent(const glm::vec3& position, const AgentParams& params = {});
    void RemoveAgent(AgentId id);
    bool Contains(AgentId id) const;
    int AgentCount() const;

    // False (and nothing changes) if the destination is not near the mesh.
    // A destination the agent cannot reach sends it as close as it can get
    // (PathPartial tells).
    bool SetDestination(AgentId id, const glm::vec3& destination);
    // Drops the destination; the agent brakes to a halt.
    void ResetPath(AgentId id);
    // Moves the agent straight to the mesh point nearest to `position` and
    // drops its destination. False if no mesh is near.
    bool Warp(AgentId id, const glm::vec3& position);

    void SetParams(AgentId id, const AgentParams& params);
    AgentParams Params(AgentId id) const;
    void SetSpeed(AgentId id, float speed);
    // A stopped agent keeps its path but brakes and stands until resumed.
    void Stop(AgentId id);
    void Resume(AgentId id);
    bool IsStopped(AgentId id) const;

    // Advances all agents by dt seconds.
    void Update(float dt);

    glm::vec3 Position(AgentId id) const;
    glm::vec3 Velocity(AgentId id) const;
    std::optional<glm::vec3> Destination(AgentId id) const;

    AgentState State(AgentId id) const;
    bool PathPending(AgentId id) const { return State(id) == AgentState::PathPending; }
    bool HasArrived(AgentId id) const { return State(id) == AgentState::Arrived; }
    // Moving or arrived along a path.
    bool HasPath(AgentId id) const;
    // The path ends short of the destination because it cannot be reached.
    bool PathPartial(AgentId id) const;
    // Distance along the path's corners to its end: infinity while the path
    // is pending or failed, 0 when idle.
    float RemainingDistance(AgentId id) const;
    // Corner points from the agent's position to the end of its path (empty
    // without a path), e.g. for debug drawing.
    std::vector<glm::vec3> PathCorners(AgentId id) const;

  private:
    int Slot(AgentId id) const;
    void RefreshState(int slot);
    void SetApproach(int slot, bool approaching, float maxSpeed);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::nav
