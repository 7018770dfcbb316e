// Navigation: baking the authored walkable areas, agents on the crowd, path queries.

#include "platform/scene/Navigation.h"

#include <cstring>

#include "platform/nav/Crowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Physics.h"
#include "platform/scene/SceneMath.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Keeps one navigation mesh and one crowd in step with the enabled surfaces, obstacles and agents.
// Components register with the service as they are enabled; surfaces and obstacles only mark the
// mesh dirty, and the next query or agent that needs it bakes. Each update takes changes made by
// code into the crowd, steps it, then writes the crowd's positions back to the transforms. A bake
// replaces the crowd, so agent ids die with it and each agent component keeps what is needed to
// join again: its destination, stopped flag and parameters.
constexpr int kMaxAgents = 512;
// Floor for the agent radius the crowd is created with, so a crowd made with no agents or only
// small ones still takes agents up to this size.
constexpr float kMinCrowdRadius = 0.6f;

nav::AgentId IdOf(uint32_t v) {
    return nav::AgentId{v};
}

// World-space bounds of a local box.
nav::Box WorldBox(const Transform& t, const glm::vec3& center, const glm::vec3& size) {
    // A turned box is widened to its axis-aligned bounds: a 1x1 footprint yawed by 45 degrees
    // becomes about 1.41x1.41. Such a box therefore covers more ground than its own outline.
    const glm::mat4 m = t.localToWorldMatrix();
    // A negative size counts as its absolute value; a zero one gives a flat box.
    const glm::vec3 h = glm::abs(size) * 0.5f;
    nav::Box b{glm::vec3(std::numeric_limits<float>::max()),
               glm::vec3(std::numeric_limits<float>::lowest())};
    // The three low bits of i choose the sign on each axis: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.f));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

nav::AgentParams ParamsOf(const NavMeshAgent& a) {
    // Lower limits keep zero or negative authored values from reaching the crowd: a radius of 0
    // goes in as 0.05. The component's own fields are left as they are.
    nav::AgentParams p;
    p.radius = std::max(a.radius, 0.05f);
    p.height = std::max(a.height, 0.1f);
    p.speed = std::max(a.speed, 0.f);
    p.acceleration = std::max(a.acceleration, 0.01f);
    p.stoppingDistance = std::max(a.stoppingDistance, 0.f);
    p.avoidObstacles = a.avoidObstacles;
    p.optimizeVisibility = a.optimizeVisibility;
    return p;
}

glm::vec3 Up(float d) {
    return {0.f, d, 0.f};
}

}  // namespace

// ---- components ----
void NavMeshSurface::OnEnable() {
    if (auto* s = engine().GetService<NavigationService>()) s->Enable(*this);
}
void NavMeshSurface::OnDisable() {
    if (auto* s = engine().GetService<NavigationService>()) s->Disable(*this);
}
bool NavMeshSurface::Bake() {
    auto* s = engine().GetService<NavigationService>();
    if (!s) return false;
    // Makes sure this surface is on the list even if its OnEnable has not registered it yet;
    // Enable ignores a duplicate. An inactive surface is not added, but the bake still runs for
    // the others.
    if (isActiveAndEnabled()) s->Enable(*this);
    return !s->Bake().has_value();
}

void NavMeshObstacle::OnEnable() {
    if (auto* s = engine().GetService<NavigationService>()) s->Enable(*this);
}
void NavMeshObstacle::OnDisable() {
    if (auto* s = engine().GetService<NavigationService>()) s->Disable(*this);
}

void NavMeshAgent::OnEnable() {
    if (auto* s = engine().GetService<NavigationService>()) s->Enable(*this);
}
void NavMeshAgent::OnDisable() {
    // Uses the service remembered at enabling; it is null if the agent never registered.
    if (service_) service_->Disable(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // Attach comes before agent_ is read: it may bake, and a bake gives the agent a new id.
    if (!service_ || !service_->Attach(*this)) return false;
    if (!service_->crowd()->SetDestination(IdOf(agent_), target)) return false;
    // Remembered only once the crowd has accepted it, so Attach can issue it again in a new crowd.
    wanted_ = target;
    return true;
}

glm::vec3 NavMeshAgent::destination() const {
    // The crowd's answer comes first, then the remembered destination, then the agent's own place
    // at mesh level: with baseOffset 1 and the transform at y = 1 that is y = 0.
    if (agent_ && service_)
        if (auto d = service_->crowd()->Destination(IdOf(agent_))) return *d;
    return wanted_ ? *wanted_ : transform().position() - Up(baseOffset);
}

bool NavMeshAgent::pathPending() const {
    // agent_ is set only by Attach, which requires a registered agent and a crowd, and Bake zeroes
    // it before dropping the crowd. A nonzero id therefore means service_ and its crowd can be
    // used, here and in the getters below.
    return agent_ && service_->crowd()->PathPending(IdOf(agent_));
}

bool NavMeshAgent::hasPath() const {
    return agent_ && service_->crowd()->HasPath(IdOf(agent_));
}

bool NavMeshAgent::pathPartial() const {
    return agent_ && service_->crowd()->PathPartial(IdOf(agent_));
}

float NavMeshAgent::remainingDistance() const {
    return agent_ ? service_->crowd()->RemainingDistance(IdOf(agent_)) : 0.f;
}

bool NavMeshAgent::hasArrived() const {
    return agent_ && service_->crowd()->HasArrived(IdOf(agent_));
}

glm::vec3 NavMeshAgent::velocity() const {
    return agent_ ? service_->crowd()->Velocity(IdOf(agent_)) : glm::vec3(0.f);
}

bool NavMeshAgent::isStopped() const {
    return stopped_;
}

void NavMeshAgent::setIsStopped(bool stopped) {
    // Kept on the component even without a crowd agent, so that Attach can apply it on joining.
    stopped_ = stopped;
    if (!agent_) return;
    if (stopped)
        service_->crowd()->Stop(IdOf(agent_));
    else
        service_->crowd()->Resume(IdOf(agent_));
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    // Cleared before anything else, or the Attach below would send the agent off to its old
    // destination.
    wanted_.reset();
    if (!service_) return false;
    if (!agent_) {
        // Attach adds the agent where its transform stands, so the transform has to move first.
        transform().setPosition(position + Up(baseOffset));
        return service_->Attach(*this);
    }
    if (!service_->crowd()->Warp(IdOf(agent_), position)) return false;
    if (updatePosition) {
        transform().setPosition(service_->crowd()->Position(IdOf(agent_)) + Up(baseOffset));
        // Records the new place as the service's own doing; otherwise TakeChanges would take it
        // for a move by code and warp again.
        lastPos_ = scene::WorldPoseOf(transform()).position;
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    wanted_.reset();
    if (agent_) service_->crowd()->ResetPath(IdOf(agent_));
}

bool NavMeshAgent::isOnNavMesh() const {
    return agent_ != 0;
}

std::vector<glm::vec3> NavMeshAgent::pathCorners() const {
    return agent_ ? service_->crowd()->PathCorners(IdOf(agent_)) : std::vector<glm::vec3>{};
}

bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavMeshPath& path) const {
    // Cleared first so that a missing service leaves an invalid path, not the corners of an
    // earlier query.
    path.Clear();
    return service_ &&
           service_->CalculatePath(transform().position() - Up(baseOffset), target, path);
}

// ---- queries ----
std::vector<glm::vec3> NavMesh::CalculatePath(Engine& e, const glm::vec3& from,
                                              const glm::vec3& to) {
    auto* s = e.GetService<NavigationService>();
    return s ? s->CalculatePath(from, to) : std::vector<glm::vec3>{};
}

bool NavMesh::CalculatePath(Engine& e, const glm::vec3& from, const glm::vec3& to,
                            NavMeshPath& path) {
    path.Clear();
    auto* s = e.GetService<NavigationService>();
    return s && s->CalculatePath(from, to, path);
}

bool NavMesh::CalculatePathOnCurrentMesh(Engine& e, const glm::vec3& from, const glm::vec3& to,
                                         NavMeshPath& path) {
    path.Clear();
    auto* s = e.GetService<NavigationService>();
    return s && s->CalculatePathOnCurrentMesh(from, to, path);
}

std::optional<glm::vec3> NavMesh::SamplePosition(Engine& e, const glm::vec3& p, float maxDistance) {
    auto* s = e.GetService<NavigationService>();
    return s ? s->SamplePosition(p, maxDistance) : std::nullopt;
}

// ---- service ----
namespace {
// Bit for bit, so a reused mesh is the very mesh a new bake would make.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The empty case is split off because data() may then be null, which memcmp must not be given.
    // Comparing bytes is strict: 0.0 and -0.0 differ, which costs no more than a new build.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

struct NavigationService::BuiltFrom {
    nav::NavGeometry geometry;
    nav::BuildSettings settings;
    bool Same(const nav::NavGeometry& g, const nav::BuildSettings& s) const {
        const nav::NavGeometry& a = geometry;
        return std::memcmp(&s, &settings, sizeof s) == 0 && SameBytes(a.vertices, g.vertices) &&
               SameBytes(a.indices, g.indices) && SameBytes(a.blocking, g.blocking) &&
               SameBytes(a.floors, g.floors) && SameBytes(a.obstacles, g.obstacles);
    }
};

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptrs own, and deleting them needs the full definitions.
NavigationService::NavigationService() = default;
NavigationService::~NavigationService() {
    crowd_.reset();
    mesh_.reset();
}

void NavigationService::Enable(NavMeshSurface& s) {
    engine_ = &s.engine();
    // NavMeshSurface::Bake enables a surface that may already be listed; a second entry would put
    // its boxes into the geometry twice.
    if (std::find(surfaces_.begin(), surfaces_.end(), &s) == surfaces_.end())
        surfaces_.push_back(&s);
    dirty_ = true;
}
void NavigationService::Disable(NavMeshSurface& s) {
    std::erase(surfaces_, &s);
    dirty_ = true;
}
void NavigationService::Enable(NavMeshObstacle& o) {
    engine_ = &o.engine();
    if (std::find(obstacles_.begin(), obstacles_.end(), &o) == obstacles_.end())
        obstacles_.push_back(&o);
    dirty_ = true;
}
void NavigationService::Disable(NavMeshObstacle& o) {
    std::erase(obstacles_, &o);
    // Only marked here: the present mesh and crowd stay in use until something calls EnsureBaked
    // or Bake.
    dirty_ = true;
}

void NavigationService::Enable(NavMeshAgent& a) {
    // index_ is the agent's slot in agents_, SIZE_MAX while unregistered, so enabling twice is
    // harmless.
    if (a.index_ != SIZE_MAX) return;
    engine_ = &a.engine();
    a.service_ = this;
    a.index_ = agents_.size();
    agents_.push_back(&a);
}

void NavigationService::Disable(NavMeshAgent& a) {
    if (a.index_ == SIZE_MAX) return;
    // Leaves the crowd while the id is still known.
    Detach(a);
    const size_t i = a.index_;
    // Removal in constant time: the last agent fills the gap and learns its new slot. With A, B, C
    // listed, disabling A leaves C, B with C at index 0. When the agent is itself the last one
    // these lines write it onto itself, so its index_ may only be cleared afterwards.
    agents_[i] = agents_.back();
    agents_[i]->index_ = i;
    agents_.pop_back();
    a.index_ = SIZE_MAX;
    // A disabled agent forgets its destination; stopped_ is kept and applies again when it next
    // joins.
    a.wanted_.reset();
}

void NavigationService::Detach(NavMeshAgent& a) {
    if (a.agent_ && crowd_) crowd_->RemoveAgent(IdOf(a.agent_));
    a.agent_ = 0;
}

bool NavigationService::Attach(NavMeshAgent& a) {
    if (a.index_ == SIZE_MAX) return false;
    // Runs before the agent_ test because a bake clears every id and rejoins the agents itself;
    // after one, this agent may already be attached.
    if (!EnsureBaked()) return false;
    if (a.agent_) return true;
    if (!crowd_) return false;
    const glm::vec3 at = scene::WorldPoseOf(a.transform()).position;
    // The crowd works at mesh level, the transform baseOffset above it.
    const nav::AgentId id = crowd_->AddAgent(at - Up(a.baseOffset), ParamsOf(a));
    if (!id) return false;
    a.agent_ = id.value;
    // Where the transform stands, not where the crowd put the agent, so TakeChanges sees no move
    // in the first frame.
    a.lastPos_ = at;
    // The authored values are stored, not the limited ones from ParamsOf, since PushParams
    // compares with the component's fields.
    a.lastSpeed_ = a.speed;
    a.lastAccel_ = a.acceleration;
    a.lastStop_ = a.stoppingDistance;
    a.lastRadius_ = a.radius;
    a.lastHeight_ = a.height;
    a.lastAvoid_ = a.avoidObstacles;
    a.lastOptimize_ = a.optimizeVisibility;
    if (a.stopped_) crowd_->Stop(id);
    // A destination the new crowd refuses is dropped, so it is not tried again at each rejoin.
    if (a.wanted_ && !crowd_->SetDestination(id, *a.wanted_)) a.wanted_.reset();
    return true;
}

void NavigationService::PushParams(NavMeshAgent& a) {
    // Exact comparison is enough, as the stored values are plain copies. One changed field sends
    // the whole set.
    if (a.speed == a.lastSpeed_ && a.acceleration == a.lastAccel_ &&
        a.stoppingDistance == a.lastStop_ && a.radius == a.lastRadius_ &&
        a.height == a.lastHeight_ && a.avoidObstacles == a.lastAvoid_ &&
        a.optimizeVisibility == a.lastOptimize_)
        return;
    crowd_->SetParams(IdOf(a.agent_), ParamsOf(a));
    a.lastSpeed_ = a.speed;
    a.lastAccel_ = a.acceleration;
    a.lastStop_ = a.stoppingDistance;
    a.lastRadius_ = a.radius;
    a.lastHeight_ = a.height;
}

bool NavigationService::EnsureBaked() {
    if (dirty_) Bake();
    return mesh_ != nullptr;
}

std::optional<std::string> NavigationService::Bake() {
    // Cleared up front: the Attach calls at the end come back through EnsureBaked and would
    // otherwise bake again without end. It also means a failed bake is not retried until a surface
    // or obstacle changes or Bake is called directly.
    dirty_ = false;
    nav::NavGeometry geo;
    nav::BuildSettings settings;
    bool first = true;
    for (NavMeshSurface* s : surfaces_) {
        // surfaces_ is in order of enabling, so if the first surface is disabled, the next one's
        // settings take over.
        if (first) {
            settings.agentRadius = s->agentRadius;
            settings.agentHeight = s->agentHeight;
            settings.maxClimb = s->maxClimb;
            settings.maxSlopeDeg = s->maxSlope;
            settings.cellSize = s->cellSize;
            settings.cellHeight = s->cellHeight;
            first = false;
        }
        for (const NavBox& b : s->floors)
            geo.floors.push_back(WorldBox(s->transform(), b.center, b.size));
        for (const NavBox& b : s->obstacles)
            geo.obstacles.push_back(WorldBox(s->transform(), b.center, b.size));
    }
    for (NavMeshObstacle* o : obstacles_) {
        glm::vec3 c = o->center, size = o->size;
        // Without a BoxCollider on the object, the component's own box is used after all.
        if (o->useCollider)
            if (auto* box = o->gameObject().GetComponent<BoxCollider>()) {
                c = box->center;
                size = box->size;
            }
        geo.obstacles.push_back(WorldBox(o->transform(), c, size));
    }

    // Agents leave the old crowd; they rejoin the new one where they stand.
    for (NavMeshAgent* a : agents_) a->agent_ = 0;
    // The crowd was created on the mesh, so it goes before the mesh may be released.
    crowd_.reset();
    // mesh_ is tested as well because builtFrom_ outlives a failed bake and may describe a mesh
    // that is gone.
    const bool same = mesh_ && builtFrom_ && builtFrom_->Same(geo, settings);
    if (!same) mesh_.reset();

    std::string error;
    std::optional<std::string> result;
    if (same) {
        // The store came back as it was: the mesh it had stands.
    } else if (geo.floors.empty()) {
        result = "no walkable floor";
    } else {
        ++bakes_;
        mesh_ = nav::NavMesh::Build(geo, settings, &error);
        if (!mesh_) result = error.empty() ? std::string("nothing walkable") : error;
        // Stored only after a successful build, and after Build has read geo, since the move
        // empties it.
        if (mesh_) builtFrom_ = std::make_unique<BuiltFrom>(BuiltFrom{std::move(geo), settings});
    }
    // On failure there is no crowd and every agent_ is 0, so the agent getters fall back to their
    // off-mesh answers.
    if (result) {
        if (engine_) engine_->log().Info("Navigation mesh not built: {}", *result);
        return result;
    }
    // Sized for the widest registered agent: radii of 0.5 and 0.8 give 0.8, while 0.5 alone gives
    // the minimum of 0.6.
    float radius = kMinCrowdRadius;
    for (NavMeshAgent* a : agents_) radius = std::max(radius, a->radius);
    crowd_ = nav::Crowd::Create(*mesh_, kMaxAgents, radius, &error);
    if (!crowd_) {
        if (engine_) engine_->log().Info("Navigation crowd not created: {}", error);
        return error;
    }
    // Each agent gets a new id, its stopped state and its remembered destination. One that cannot
    // be placed stays at 0 and is tried again in TakeChanges.
    for (NavMeshAgent* a : agents_) Attach(*a);
    return std::nullopt;
}

int NavigationService::polygonCount() const {
    return mesh_ ? mesh_->PolygonCount() : 0;
}

std::vector<glm::vec3> NavigationService::CalculatePath(const glm::vec3& from,
                                                        const glm::vec3& to) {
    if (!EnsureBaked()) return {};
    return mesh_->FindPath(from, to);
}

bool NavigationService::CalculatePath(const glm::vec3& from, const glm::vec3& to,
                                      NavMeshPath& path) {
    path.Clear();
    path.corners = CalculatePath(from, to);
    if (path.corners.empty()) return false;
    // A path here is either complete or, with no corners, left invalid by Clear; PathPartial is
    // not produced.
    path.status = NavMeshPathStatus::PathComplete;
    return true;
}

bool NavigationService::CalculatePathOnCurrentMesh(const glm::vec3& from, const glm::vec3& to,
                                                   NavMeshPath& path) {
    // Ignores dirty_ as long as a mesh exists, so the answer may be from before the latest change.
    if (!mesh_) return CalculatePath(from, to, path);
    path.Clear();
    path.corners = mesh_->FindPath(from, to);
    if (path.corners.empty()) return false;
    path.status = NavMeshPathStatus::PathComplete;
    return true;
}

std::optional<glm::vec3> NavigationService::SamplePosition(const glm::vec3& p, float maxDistance) {
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!EnsureBaked() || !(maxDistance >= 0.f)) return std::nullopt;
    const glm::vec3 old = mesh_->SearchExtents();
    // The extents belong to the shared mesh, so they are widened for this one search and put back
    // before any return; left changed, they would alter later queries.
    mesh_->SetSearchExtents(glm::vec3(maxDistance));
    auto found = mesh_->NearestPoint(p);
    mesh_->SetSearchExtents(old);
    // The extents span a box, not a sphere: with maxDistance 2, a point 1.8 away on both x and z
    // lies inside them but is about 2.55 away, and is refused.
    if (found && glm::distance(*found, p) > maxDistance) return std::nullopt;
    return found;
}

void NavigationService::Update() {
    const float dt = engine_ ? engine_->time().deltaTime : 0.f;
    if (!(stepInterval > 0.f)) {
        Step(dt);
        return;
    }
    if (!Ready()) return;
    // Runs every frame, also between crowd steps, so moves and new parameters are taken without
    // waiting for the next step.
    TakeChanges();
    sinceStep_ += dt;
    // The small margin absorbs rounding in the summed frame times. At 60 frames a second with an
    // interval of 1/30, the first frame only glides and the second steps the crowd. The step
    // covers all the time gathered, so a slow frame of 0.05 s is one step of 0.05 and nothing is
    // carried over.
    if (sinceStep_ + 1e-6 >= stepInterval) {
        crowd_->Update(static_cast<float>(sinceStep_));
        sinceStep_ = 0.0;
    }
    // After a step sinceStep_ is 0, so agents are placed exactly at the crowd's positions;
    // otherwise they are moved ahead by the time not yet stepped.
    PlaceAgents(static_cast<float>(sinceStep_), dt);
}

void NavigationService::Step(float dt) {
    if (!Ready()) return;
    TakeChanges();
    // With time paused the crowd stands still, but changes made by code are still taken and
    // placed.
    if (dt > 0.f) crowd_->Update(dt);
    sinceStep_ = 0.0;
    PlaceAgents(0.f, dt);
}

bool NavigationService::Ready() {
    // Order matters: without agents no bake is started just for the update. crowd_ is tested too,
    // since a mesh can exist when creating the crowd failed.
    return !agents_.empty() && EnsureBaked() && crowd_;
}

void NavigationService::TakeChanges() {
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (!a.agent_ && !Attach(a)) continue;
        PushParams(a);
        if (a.updatePosition) {
            // Moved by code since the last frame: put the agent where the transform is.
            const glm::vec3 at = scene::WorldPoseOf(a.transform()).position;
            // World positions are compared, so an agent carried along by a moving parent also
            // counts as moved by code.
            if (at != a.lastPos_) {
                const auto wanted = a.wanted_;
                crowd_->Warp(IdOf(a.agent_), at - Up(a.baseOffset));
                // Issued again after the warp so that being moved does not end the agent's trip.
                if (wanted && crowd_->SetDestination(IdOf(a.agent_), *wanted)) a.wanted_ = wanted;
                a.lastPos_ = at;
            }
        }
    }
}

void NavigationService::PlaceAgents(float ahead, float dt) {
    for (NavMeshAgent* ap : agents_) {
        NavMeshAgent& a = *ap;
        if (!a.agent_) continue;
        const nav::AgentId id = IdOf(a.agent_);
        Transform& t = a.transform();
        // Nothing to write: the position is left to other code and no turn is due.
        if (!a.updatePosition && !(a.updateRotation && dt > 0.f)) continue;
        const glm::vec3 v = crowd_->Velocity(id);
        // The turn is worked out before the transform moves: a world rotation does not depend
        // on the object's own position, and read now it comes from the pose the frame already
        // worked out instead of a new one.
        std::optional<glm::quat> turn;
        if (a.updateRotation && dt > 0.f) {
            // Height is dropped so that walking up a slope turns the agent without tilting it.
            // Below about 0.01 units per second the direction means little and the rotation is
            // kept.
            const glm::vec3 flat(v.x, 0.f, v.z);
            if (glm::dot(flat, flat) > 1e-4f)
                turn = scene::RotateTowards(t.rotation(), scene::YawLookRotation(flat),
                                            a.angularSpeed * dt);
        }
        if (a.updatePosition) {
            glm::vec3 at = crowd_->Position(id) + Up(a.baseOffset);
            // Glides on level ground only; height waits for the next step. At 3 units per second
            // and 1/60 s ahead this adds 0.05.
            if (ahead > 0.f) at += glm::vec3(v.x, 0.f, v.z) * ahead;
            // An agent standing where it was put last frame under a parent that stood still:
            // the write would give the very same local position, so it is not made and the
            // transform stays off the moved list.
            const Transform* p = t.parent();
            const uint64_t parentStamp = p ? p->worldStamp() : 0;
            // The local position catches writes by other code, the stamp a parent that moved;
            // kNeverPlaced forces the first write.
            if (at != a.placedAt_ || t.localPosition != a.placedLocal_ ||
                parentStamp != a.placedParentStamp_ ||
                a.placedParentStamp_ == NavMeshAgent::kNeverPlaced) {
                t.setPosition(at);
                // Read back rather than copied from `at`: going through the parent's transform can
                // round the value, and TakeChanges would take the difference for a move.
                a.lastPos_ = scene::WorldPoseOf(t).position;
                a.placedAt_ = at;
                a.placedLocal_ = t.localPosition;
                a.placedParentStamp_ = parentStamp;
            }
        }
        if (turn) t.setRotation(*turn);
    }
}

}  // namespace engine
