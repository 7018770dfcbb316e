// Named waypoint paths and the path follower.

#include "platform/scene/Waypoints.h"

#include "platform/scene/SceneMath.h"

#include <algorithm>

namespace engine {

// ---- registry ----
void PathRegistry::Register(const std::string& name, WaypointPath& path) {
    // Registering the same path again moves it to the back instead of adding it twice, so it
    // becomes the one Find returns. With A then B under one name Find gives B; after A registers
    // again it gives A.
    auto& list = paths_[name];
    std::erase(list, &path);
    list.push_back(&path);
}

void PathRegistry::Unregister(const std::string& name, WaypointPath& path) {
    auto it = paths_.find(name);
    if (it == paths_.end()) return;
    std::erase(it->second, &path);
    // Dropping the emptied entry keeps Names() to names that still have a path. If others remain,
    // the one registered before becomes current again.
    if (it->second.empty()) paths_.erase(it);
}

WaypointPath* PathRegistry::Find(const std::string& name) const {
    auto it = paths_.find(name);
    return it == paths_.end() || it->second.empty() ? nullptr : it->second.back();
}

std::vector<std::string> PathRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, list] : paths_) out.push_back(name);
    return out;
}

// ---- paths ----
void WaypointPath::OnEnable() {
    auto* reg = engine().GetService<PathRegistry>();
    if (!reg) return;
    // Keep the name actually used: pathName or the object's name may change before OnDisable,
    // which has to remove the entry under the same key.
    registered_ = pathName.empty() ? gameObject().name() : pathName;
    reg->Register(registered_, *this);
}

void WaypointPath::OnDisable() {
    if (registered_.empty()) return;
    if (auto* reg = engine().GetService<PathRegistry>()) reg->Unregister(registered_, *this);
    registered_.clear();
}

std::vector<glm::vec3> WaypointPath::WorldPoints() const {
    std::vector<glm::vec3> out;
    if (!points.empty()) {
        const glm::mat4 m = transform().localToWorldMatrix();
        // The w of 1 makes the matrix apply its translation as well as rotation and scale.
        for (const glm::vec3& p : points) out.push_back(glm::vec3(m * glm::vec4(p, 1.f)));
        return out;
    }
    for (const auto& child : gameObject().children())
        out.push_back(scene::WorldPoseOf(child->transform()).position);
    return out;
}

std::vector<Waypoint*> WaypointPath::Markers() const {
    // The result matches WorldPoints() index for index. Points from the list have no child object,
    // so their markers are all null.
    if (!points.empty()) return std::vector<Waypoint*>(points.size(), nullptr);
    std::vector<Waypoint*> out;
    for (const auto& child : gameObject().children())
        out.push_back(child->GetComponent<Waypoint>());
    return out;
}

float WaypointPath::Length() const {
    const auto pts = WorldPoints();
    float len = 0.f;
    // Sums the open line without the leg a looping follower walks back to the start. Points
    // (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; fewer than two give 0.
    for (size_t i = 1; i < pts.size(); ++i) len += glm::distance(pts[i - 1], pts[i]);
    return len;
}

// ---- follower ----
bool PathFollower::SetPath(const std::string& name) {
    auto* reg = engine().GetService<PathRegistry>();
    WaypointPath* path = reg ? reg->Find(name) : nullptr;
    if (!path) {
        engine().log().Info("PathFollower on '{}': no path named \"{}\"", gameObject().name(),
                            name);
        return false;
    }
    SetPoints(path->WorldPoints(), name);
    // This has to follow SetPoints, which fills markers_ with empty handles.
    markers_.clear();
    for (Waypoint* w : path->Markers()) markers_.emplace_back(w);
    return true;
}

void PathFollower::SetPoints(std::vector<glm::vec3> pts, std::string name) {
    points_ = std::move(pts);
    markers_.assign(points_.size(), Handle<Waypoint>());
    current_ = std::move(name);
    // An empty list leaves the follower standing, with finished_ still false.
    target_ = points_.empty() ? -1 : 0;
    finished_ = false;
    wait_ = 0.f;
    ++generation_;
}

void PathFollower::Stop() {
    target_ = -1;
    wait_ = 0.f;
    ++generation_;
}

void PathFollower::Start() {
    // A path handed over before Start wins over pathName.
    if (!pathName.empty() && current_.empty() && target_ < 0) SetPath(pathName);
}

// Reached points_[target_]: pick the next target, then raise what the point and the path ask.
void PathFollower::Arrive() {
    const int reached = target_;
    const uint64_t gen = generation_;
    Waypoint* marker = static_cast<size_t>(reached) < markers_.size()
                           ? markers_[static_cast<size_t>(reached)].get()
                           : nullptr;
    const bool atEnd = static_cast<size_t>(reached) + 1 >= points_.size();
    if (!atEnd) {
        // The next target is set before any event is raised, so a listener that calls SetPath or
        // Stop is not overwritten afterwards.
        target_ = reached + 1;
    } else if (loop && points_.size() > 1) {
        target_ = 0;
    } else {
        target_ = -1;
        finished_ = true;
    }
    if (marker) {
        wait_ = std::max(marker->waitTime, 0.f);
        marker->onReached.Invoke();
        if (gen != generation_) return;  // a listener handed over a new path
    }
    // With a marker on the last point, onReached comes first and onPathEnd second, without waiting
    // out the marker's time.
    if (atEnd) onPathEnd.Invoke();
}

void PathFollower::Update() {
    if (target_ < 0) return;
    float dt = engine().time().deltaTime;
    if (wait_ > 0.f) {
        wait_ -= dt;
        if (wait_ > 0.f) return;
        // The wait overshot into this frame, and the surplus is walked. With 0.010 s left and a
        // 0.016 s frame, 0.006 s remains.
        dt = -wait_;
        wait_ = 0.f;
    }
    Transform& t = transform();
    glm::vec3 pos = t.position();
    float step = std::max(speed, 0.f) * dt;
    const uint64_t gen = generation_;
    // Each point is reached at most once per frame, so a loop of coincident points ends.
    for (size_t guard = 0; target_ >= 0 && step > 0.f && guard <= points_.size(); ++guard) {
        const glm::vec3 to = points_[static_cast<size_t>(target_)] - pos;
        const float d = glm::length(to);
        // Here d is greater than a positive step, so the division below cannot be by zero.
        if (d > step) {
            pos += to * (step / d);
            break;
        }
        pos = points_[static_cast<size_t>(target_)];
        // Unused distance carries over to the next leg: a step of 0.5 with the point 0.2 away
        // leaves 0.3.
        step -= d;
        // Move onto the point first, so listeners called by Arrive see the follower standing
        // there.
        t.setPosition(pos);
        Arrive();
        if (gen != generation_ || wait_ > 0.f) {
            // A listener may have moved the object, so read its position back or the final
            // setPosition would undo that.
            pos = t.position();
            break;
        }
    }
    t.setPosition(pos);
    if (!faceForward || target_ < 0) return;
    const glm::vec3 ahead = points_[static_cast<size_t>(target_)] - pos;
    const glm::vec3 flat(ahead.x, 0.f, ahead.z);
    // Closer than 0.0001 units on the ground plane there is no usable direction, so the present
    // heading stays.
    if (glm::dot(flat, flat) < 1e-8f) return;
    const glm::quat look = scene::YawLookRotation(flat);
    t.setRotation(turnSpeed > 0.f ? scene::RotateTowards(t.rotation(), look, turnSpeed * dt)
                                  : look);
}

}  // namespace engine
