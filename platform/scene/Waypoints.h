#pragma once
// Named waypoint paths and the component that walks them.
//
// Content places WaypointPath components: each has a name and ordered points, either its own
// `points` list (local to the path's object) or, when that list is empty, the positions of its
// child objects in sibling order. An enabled path registers its name with the engine's
// PathRegistry; a later path with the same name replaces the earlier one until it goes away.
// A child point may carry a Waypoint component to make walkers wait there or to raise an event.
//
// A PathFollower is handed a path by name and walks it at `speed`, turning to face its way: first
// to the path's first point, then along the points. At the last point it raises onPathEnd; with
// `loop` it goes on from the first point again, otherwise it stops there. The follower copies
// the points when it is handed the path, so moving or removing the path later does not disturb
// a walk in progress.

#include "platform/engine/Engine.h"
#include "platform/engine/Events.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class WaypointPath;
class PathFollower;

// The engine's registry of named paths (a service without frame hooks).
class PathRegistry : public Service {
  public:
    void Register(const std::string& name, WaypointPath& path);
    void Unregister(const std::string& name, WaypointPath& path);
    WaypointPath* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;

  private:
    // Per name, the paths that claimed it; the last one is current.
    std::map<std::string, std::vector<WaypointPath*>, std::less<>> paths_;
};

// Optional marker on a child point of a path.
class Waypoint : public Component {
    SM_COMPONENT(Waypoint, waitTime, onReached)
  public:
    float waitTime = 0.f;  // seconds a follower stands here
    AuthoredEvent<> onReached;
};

class WaypointPath : public Component {
    SM_COMPONENT(WaypointPath, pathName, points)
  public:
    std::string pathName;  // empty: the object's name
    std::vector<glm::vec3> points;

    const std::string& registeredName() const { return registered_; }
    // The points in world space, in order.
    std::vector<glm::vec3> WorldPoints() const;
    // The Waypoint markers of the points (null where a point has none).
    std::vector<Waypoint*> Markers() const;
    float Length() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string registered_;
};

class PathFollower : public Component {
    SM_COMPONENT(PathFollower, pathName, speed, turnSpeed, loop, faceForward, onPathEnd)
  public:
    std::string pathName;  // a path to start walking when the follower starts (optional)
    float speed = 2.f;
    float turnSpeed = 360.f;  // degrees per second; 0 turns at once
    bool loop = false;
    bool faceForward = true;
    AuthoredEvent<> onPathEnd;

    // Hands the follower the registered path `name` and starts walking it from its first
    // point. An unknown name fails with one log line and leaves the current walk untouched.
    bool SetPath(const std::string& name);
    // Walks an explicit list of world points (for code that builds its own route).
    void SetPoints(std::vector<glm::vec3> points, std::string name = {});
    void Stop();

    const std::string& currentPath() const { return current_; }
    const std::vector<glm::vec3>& points() const { return points_; }
    int targetIndex() const { return target_; }
    bool walking() const { return target_ >= 0; }
    bool finished() const { return finished_; }

    void Start() override;
    void Update() override;

  private:
    void Arrive();
    std::string current_;
    std::vector<glm::vec3> points_;
    std::vector<Handle<Waypoint>> markers_;
    int target_ = -1;  // index of the point being walked to; -1: standing
    bool finished_ = false;
    float wait_ = 0.f;
    uint64_t generation_ = 0;  // bumped whenever the walk is replaced or stopped
};

}  // namespace engine
