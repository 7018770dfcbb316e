#pragma once
// Navigation mesh built from a level's static geometry, and path queries on it.
//
// The whole walkable area is one tile, which is plenty for a store (a few
// hundred polygons for 60 x 60 m). Queries are not thread-safe: one NavMesh is
// used from the game thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class dtNavMesh;

namespace engine::nav {

struct BuildSettings {
    float cellSize = 0.2f;      // horizontal voxel size (m)
    float cellHeight = 0.1f;    // vertical voxel size (m)
    float agentRadius = 0.35f;  // clearance kept from walls and obstacles (m)
    float agentHeight = 1.8f;   // headroom an agent needs (m)
    float maxClimb = 0.4f;      // highest step an agent walks up (m)
    float maxSlopeDeg = 45.f;   // steepest walkable slope (degrees)
};

struct Box {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
};

// Static geometry to build from. Triangles whose upward face is flat enough
// are walkable; triangles flagged in `blocking` only block. Boxes are solid
// volumes: a floor box's top is walkable (a box with min.y == max.y is a flat
// floor quad), an obstacle box is never walked on, not even on top.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    std::vector<uint8_t> blocking;  // empty, or one per triangle (nonzero = never walkable)
    std::vector<Box> floors;
    std::vector<Box> obstacles;
};

class NavMesh {
    struct Impl;
    struct Key {
        explicit Key() = default;
    };

  public:
    // Each returns nullptr and fills *error (when given) if the input is bad
    // or nothing in it is walkable.
    static std::unique_ptr<NavMesh> Build(const std::vector<glm::vec3>& vertices,
                                          const std::vector<uint32_t>& indices,
                                          const BuildSettings& settings = {},
                                          std::string* error = nullptr);
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry,
                                          const BuildSettings& settings = {},
                                          std::string* error = nullptr);
    static std::unique_ptr<NavMesh> BuildFromBoxes(const std::vector<Box>& floors,
                                                   const std::vector<Box>& obstacles,
                                                   const BuildSettings& settings = {},
                                                   std::string* error = nullptr);

    NavMesh(Key, std::unique_ptr<Impl> impl, const BuildSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Corner points of the shortest path, first the start and last the end
    // (both moved onto the mesh). Empty when either point is farther from the
    // mesh than the search extents or the end cannot be reached from the start.
    std::vector<glm::vec3> FindPath(const glm::vec3& start, const glm::vec3& end) const;

    // Closest point on the mesh within the search extents.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& point) const;

    // Half size of the box around a query point in which the mesh is looked for.
    glm::vec3 SearchExtents() const { return searchExtents_; }
    void SetSearchExtents(const glm::vec3& halfExtents) { searchExtents_ = halfExtents; }

    const BuildSettings& Settings() const { return settings_; }
    int PolygonCount() const;

  private:
    friend class Crowd;
    dtNavMesh* DetourMesh() const;

    std::unique_ptr<Impl> impl_;
    BuildSettings settings_;
    glm::vec3 searchExtents_{1.f, 2.f, 1.f};
};

// Length of a polyline such as a path from FindPath.
float PathLength(const std::vector<glm::vec3>& points);

}  // namespace engine::nav
