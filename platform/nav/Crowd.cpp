/*
 * Wraps a Detour crowd in generation-checked ids and adds its own arrival and braking logic. Each
 * agent has a SlotData at the same index as its Detour agent, and ToDetour derives Detour's
 * parameters from it, so a change to a slot's parameters or flags takes effect only once they are
 * pushed again. Update steps Detour first and then lets RefreshState move each used slot from
 * PathPending to Moving and on to Arrived or Failed. Calls that take an id resolve it through
 * Slot, and an unknown id changes nothing and reads as a default value.
 */
#include "platform/nav/Crowd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/nav/Handles.h"
#include "platform/nav/NavMesh.h"

namespace engine::nav {

namespace {

// Ids store the index plus one, so the highest slot, 65534, is stored as 0xffff and still fits,
// and no id is ever 0.
constexpr int kMaxSlots = 0xffff;  // slot index lives in the low 16 bits of an AgentId
constexpr int kCrowdMaxCorners = 256;
constexpr int kCrowdQueryNodes = 128;
// This close to the stopping point counts as arrived.
constexpr float kArrivalTolerance = 0.05f;

struct SlotData {
    bool used = false;
    bool stopped = false;
    bool partial = false;  // the arrived-at path ended short of the destination
    // Bumped when the slot's agent is removed, so ids handed out before then stop matching.
    uint16_t generation = 0;
    AgentState state = AgentState::Idle;
    AgentParams params;
    // Close to the end of the path: Detour's top speed replaced to brake
    // evenly, and no velocity sampling (it keeps agents off a goal on the
    // mesh's edge).
    bool approaching = false;
    // Read by ToDetour only while `approaching` is set and the agent is not stopped.
    float approachSpeed = 0.f;
    // The point as the caller gave it, not the mesh point it was snapped to.
    glm::vec3 destination{0.f};
    glm::vec3 pathEnd{0.f};
};

glm::vec3 ToVec(const float* v) {
    return glm::vec3(v[0], v[1], v[2]);
}

// Negative values become 0, while NaN and infinity become the fallback, so no non-finite number
// from a caller reaches Detour.
float NonNegative(float v, float fallback) {
    return std::isfinite(v) ? std::max(v, 0.f) : fallback;
}

AgentParams Sanitized(const AgentParams& p) {
    const AgentParams defaults;
    AgentParams out;
    out.radius = NonNegative(p.radius, defaults.radius);
    out.height = std::max(NonNegative(p.height, defaults.height), 0.01f);
    out.speed = NonNegative(p.speed, defaults.speed);
    out.acceleration = NonNegative(p.acceleration, defaults.acceleration);
    out.stoppingDistance = NonNegative(p.stoppingDistance, defaults.stoppingDistance);
    out.avoidObstacles = p.avoidObstacles;
    out.optimizeVisibility = p.optimizeVisibility;
    return out;
}

// Builds the full parameter set from the slot each time, so the callers need not know which flags
// are in force. Both ranges grow with the radius: 0.35 gives a query range of 4.2 and an
// optimization range of 10.5, and the 0.1 floor keeps them above zero for an agent of radius 0.
dtCrowdAgentParams ToDetour(const SlotData& s) {
    const AgentParams& p = s.params;
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    // Stopped wins over approaching, so an agent halted while braking stands still and takes up
    // its approach speed again when resumed.
    d.maxSpeed = s.stopped ? 0.f : s.approaching ? s.approachSpeed : p.speed;
    d.collisionQueryRange = std::max(p.radius * 12.f, 0.1f);
    d.pathOptimizationRange = std::max(p.radius * 30.f, 0.1f);
    d.separationWeight = 2.f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (p.optimizeVisibility) d.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    if (!s.approaching && p.avoidObstacles) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    return d;
}

// Length through the corners Detour keeps per agent (the next few of the path).
// `complete` tells whether they reach the end of the path.
float CornerDistance(const dtCrowdAgent& ag, bool* complete) {
    // Sums the legs from the agent's position through its corners: from (0,0,0) by (3,0,0) to
    // (3,0,4) is 3 + 4 = 7. When `complete` comes out false the sum is only a part of the path.
    float distance = 0.f;
    glm::vec3 at = ToVec(ag.npos);
    for (int k = 0; k < ag.ncorners; ++k) {
        const glm::vec3 corner = ToVec(&ag.cornerVerts[k * 3]);
        distance += glm::distance(at, corner);
        at = corner;
    }
    // No corners left means Detour already dropped the end as reached.
    *complete = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    return distance;
}

}  // namespace

struct Crowd::Impl {
    const NavMesh* mesh = nullptr;
    detail::DetourCrowdPtr crowd;
    detail::QueryPtr query;
    // Indexed by Detour's agent index and sized once in Create, so references into it stay valid
    // while agents come and go.
    std::vector<SlotData> slots;
    int count = 0;
    // Scratch space that each CorridorCorners call overwrites, even when reached through the const
    // PathCorners, so those calls must not overlap.
    std::vector<float> corners = std::vector<float>(kCrowdMaxCorners * 3);

    // Filter 0 is also the one ToDetour assigns to agents, so points snapped by Nearest lie on
    // polygons the agents may walk.
    const dtQueryFilter* Filter() const { return crowd->getFilter(0); }

    bool Nearest(const glm::vec3& p, dtPolyRef* ref, glm::vec3* nearest) const {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
        const glm::vec3 extents = mesh->SearchExtents();
        *ref = 0;
        const dtStatus status =
            query->findNearestPoly(&p.x, &extents.x, Filter(), ref, &nearest->x);
        // Detour reports success with a zero reference when no polygon lies within the search
        // extents, so the status alone is not enough.
        return dtStatusSucceed(status) && *ref != 0;
    }

    // Straight path from the agent's position to the end of its corridor.
    std::vector<glm::vec3> CorridorCorners(int slot) {
        const dtCrowdAgent* ag = crowd->getAgent(slot);
        const dtPathCorridor& corridor = ag->corridor;
        const glm::vec3 position = ToVec(ag->npos);
        int n = 0;
        if (corridor.getPathCount() == 0 ||
            dtStatusFailed(query->findStraightPath(
                corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                corridor.getPathCount(), corners.data(), nullptr, nullptr, &n, kCrowdMaxCorners)))
            n = 0;
        std::vector<glm::vec3> out;
        out.reserve(static_cast<size_t>(n) + 1);
        // The agent's position always comes first, so the result has one point even when the
        // corridor is empty or the query fails.
        out.push_back(position);
        for (int k = 0; k < n; ++k) {
            const glm::vec3 corner = ToVec(&corners[static_cast<size_t>(k) * 3]);
            // Detour's straight path begins with its own start point, which usually coincides with
            // the position just added; near-duplicates like that are skipped.
            if (glm::distance(corner, out.back()) > 1e-4f) out.push_back(corner);
        }
        return out;
    }
};

std::unique_ptr<Crowd> Crowd::Create(const NavMesh& mesh, int maxAgents, float maxAgentRadius,
                                     std::string* error) {
    const auto fail = [error](const char* message) {
        if (error) *error = message;
        return nullptr;
    };
    if (maxAgents < 1 || maxAgents > kMaxSlots) return fail("crowd size out of range");
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(maxAgentRadius > 0.f) || !std::isfinite(maxAgentRadius))
        return fail("crowd agent radius must be positive");

    auto impl = std::make_unique<Impl>();
    impl->mesh = &mesh;
    impl->crowd.reset(dtAllocCrowd());
    if (!impl->crowd || !impl->crowd->init(maxAgents, maxAgentRadius, mesh.DetourMesh()))
        return fail("crowd could not be initialised");
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(mesh.DetourMesh(), kCrowdQueryNodes)))
        return fail("crowd query could not be initialised");

    dtQueryFilter* filter = impl->crowd->getEditableFilter(0);
    filter->setIncludeFlags(detail::kWalkFlag);
    filter->setExcludeFlags(0);

    // Mid-quality velocity sampling: smooth enough for shoppers, cheap enough for a full store.
    dtObstacleAvoidanceParams avoidance = *impl->crowd->getObstacleAvoidanceParams(0);
    // The edited copy goes back into set 0, the one ToDetour selects through
    // obstacleAvoidanceType.
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    impl->crowd->setObstacleAvoidanceParams(0, &avoidance);

    // One slot for each agent Detour can hold, so the index addAgent returns can be used here
    // directly.
    impl->slots.resize(static_cast<size_t>(maxAgents));
    return std::make_unique<Crowd>(Key{}, std::move(impl));
}

Crowd::Crowd(Key, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is a complete type, because destroying the unique_ptr needs that.
Crowd::~Crowd() = default;

// Splits an id into index and generation: 0x00020005 means slot 4 in generation 2. Returns -1 if
// the slot is free or has moved on to another generation.
int Crowd::Slot(AgentId id) const {
    if (!id) return -1;
    const int index = static_cast<int>(id.value & 0xffffu) - 1;
    if (index < 0 || index >= static_cast<int>(impl_->slots.size())) return -1;
    const SlotData& s = impl_->slots[static_cast<size_t>(index)];
    return s.used && s.generation == (id.value >> 16) ? index : -1;
}

bool Crowd::Contains(AgentId id) const {
    return Slot(id) >= 0;
}

int Crowd::AgentCount() const {
    return impl_->count;
}

// The agent starts at the snapped mesh point, and the slot is written only after Detour has
// accepted the agent, so a failure leaves the crowd as it was.
AgentId Crowd::AddAgent(const glm::vec3& position, const AgentParams& params) {
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.f);
    if (!impl_->Nearest(position, &ref, &nearest)) return {};
    SlotData fresh;
    fresh.used = true;
    fresh.params = Sanitized(params);
    const dtCrowdAgentParams dp = ToDetour(fresh);
    const int index = impl_->crowd->addAgent(&nearest.x, &dp);
    if (index < 0) return {};
    SlotData& s = impl_->slots[static_cast<size_t>(index)];
    // Saved across the assignment, which would otherwise reset it to 0 and let ids of earlier
    // agents in this slot match again.
    const uint16_t generation = s.generation;
    s = fresh;
    s.generation = generation;
    ++impl_->count;
    return AgentId{(static_cast<uint32_t>(generation) << 16) | static_cast<uint32_t>(index + 1)};
}

void Crowd::RemoveAgent(AgentId id) {
    const int index = Slot(id);
    if (index < 0) return;
    impl_->crowd->removeAgent(index);
    SlotData& s = impl_->slots[static_cast<size_t>(index)];
    s.used = false;
    ++s.generation;
    --impl_->count;
}

// Works from any state, so an arrived or failed agent can be sent off again. Both checks that can
// fail come before the slot is touched, and the stopped flag is left alone: a stopped agent gets
// its path but stands until Resume.
bool Crowd::SetDestination(AgentId id, const glm::vec3& destination) {
    const int index = Slot(id);
    if (index < 0) return false;
    dtPolyRef ref = 0;
    glm::vec3 target(0.f);
    if (!impl_->Nearest(destination, &ref, &target)) return false;
    if (!impl_->crowd->requestMoveTarget(index, ref, &target.x)) return false;
    SlotData& s = impl_->slots[static_cast<size_t>(index)];
    s.state = AgentState::PathPending;
    s.destination = destination;
    s.partial = false;
    // Clears the braking of an earlier path, so the agent sets off at its normal top speed with
    // avoidance back on if its parameters ask for it.
    SetApproach(index, false, 0.f);
    return true;
}

void Crowd::ResetPath(AgentId id) {
    const int index = Slot(id);
    if (index < 0) return;
    impl_->crowd->resetMoveTarget(index);
    impl_->slots[static_cast<size_t>(index)].state = AgentState::Idle;
    SetApproach(index, false, 0.f);
}

// Rewrites the Detour agent's internal state by hand. The position is snapped first, so a failed
// lookup leaves both the agent and its destination unchanged.
bool Crowd::Warp(AgentId id, const glm::vec3& position) {
    const int index = Slot(id);
    if (index < 0) return false;
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.f);
    if (!impl_->Nearest(position, &ref, &nearest)) return false;
    impl_->crowd->resetMoveTarget(index);
    // Detour has no teleport; put the agent back the way it places a new one.
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(index);
    // Shrinks the corridor to the one polygon under the new position; the old one would still lead
    // from where the agent was.
    ag->corridor.reset(ref, &nearest.x);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0.f;
    ag->targetReplanTime = 0.f;
    // Neighbours and corners were gathered at the old place and would steer the agent wrongly if
    // they were kept.
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->desiredSpeed = 0.f;
    // With all three velocities zeroed the agent starts from rest instead of carrying its old
    // motion along.
    std::fill(std::begin(ag->dvel), std::end(ag->dvel), 0.f);
    std::fill(std::begin(ag->nvel), std::end(ag->nvel), 0.f);
    std::fill(std::begin(ag->vel), std::end(ag->vel), 0.f);
    std::copy(&nearest.x, &nearest.x + 3, ag->npos);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    impl_->slots[static_cast<size_t>(index)].state = AgentState::Idle;
    SetApproach(index, false, 0.f);
    return true;
}

// ToDetour also reads the stopped and approaching flags, so new parameters neither release a
// stopped agent nor cancel braking; the next Update works out the approach speed afresh.
void Crowd::SetParams(AgentId id, const AgentParams& params) {
    const int index = Slot(id);
    if (index < 0) return;
    SlotData& s = impl_->slots[static_cast<size_t>(index)];
    s.params = Sanitized(params);
    const dtCrowdAgentParams dp = ToDetour(s);
    impl_->crowd->updateAgentParameters(index, &dp);
}

// RefreshState calls this on nearly every step, so unchanged values return early and Detour is
// updated only on a real change. With `approaching` false the speed is not used, and callers pass
// 0 so that the comparison matches.
void Crowd::SetApproach(int index, bool approaching, float maxSpeed) {
    SlotData& s = impl_->slots[static_cast<size_t>(index)];
    if (s.approaching == approaching && s.approachSpeed == maxSpeed) return;
    s.approaching = approaching;
    s.approachSpeed = maxSpeed;
    const dtCrowdAgentParams dp = ToDetour(s);
    impl_->crowd->updateAgentParameters(index, &dp);
}

AgentParams Crowd::Params(AgentId id) const {
    const int index = Slot(id);
    return index < 0 ? AgentParams{} : impl_->slots[static_cast<size_t>(index)].params;
}

// For an unknown id Params returns defaults and SetParams then ignores them, so no check is needed
// here.
void Crowd::SetSpeed(AgentId id, float speed) {
    AgentParams p = Params(id);
    p.speed = speed;
    SetParams(id, p);
}

void Crowd::Stop(AgentId id) {
    const int index = Slot(id);
    if (index < 0) return;
    impl_->slots[static_cast<size_t>(index)].stopped = true;
    // Pushes the stored parameters again so that ToDetour sees the new flag and sends a top speed
    // of 0; the stored speed is kept for Resume.
    SetParams(id, Params(id));
}

void Crowd::Resume(AgentId id) {
    const int index = Slot(id);
    if (index < 0) return;
    impl_->slots[static_cast<size_t>(index)].stopped = false;
    SetParams(id, Params(id));
}

bool Crowd::IsStopped(AgentId id) const {
    const int index = Slot(id);
    return index >= 0 && impl_->slots[static_cast<size_t>(index)].stopped;
}

void Crowd::Update(float dt) {
    // The negated comparison also turns away NaN, which would otherwise spread into the agents'
    // positions.
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    impl_->crowd->update(dt, nullptr);
    for (int i = 0; i < static_cast<int>(impl_->slots.size()); ++i)
        if (impl_->slots[static_cast<size_t>(i)].used) RefreshState(i);
}

// Advances one agent's state after a Detour step and picks its speed near the path's end. Idle,
// Arrived and Failed are left only through a new destination, a reset or a warp, so they return at
// once.
void Crowd::RefreshState(int index) {
    SlotData& s = impl_->slots[static_cast<size_t>(index)];
    if (s.state != AgentState::PathPending && s.state != AgentState::Moving) return;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(index);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        impl_->crowd->resetMoveTarget(index);
        s.state = AgentState::Failed;
        return;
    }
    // Anything else but a valid target is a search in progress (first one or a replan).
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    s.state = AgentState::Moving;

    // Brake so the agent comes to rest at the stopping distance, and walk
    // the last stretch straight. Far from the end the corners Detour keeps
    // are enough to tell.
    const AgentParams& p = s.params;
    // Distance needed to stop from top speed, v * v / (2a). The default speed 3.5 and acceleration
    // 8 give 12.25 / 16, about 0.77 m, just above the 0.7 m that twice the default radius gives as
    // a minimum.
    const float brakingDistance =
        p.acceleration > 0.f ? p.speed * p.speed / (2.f * p.acceleration) : 0.f;
    const float approachDistance = std::max(brakingDistance, 2.f * p.radius);
    bool complete = false;
    float remaining = CornerDistance(*ag, &complete);
    // A sum over only some of the corners can never exceed the whole path, so passing the limit
    // here is conclusive even when `complete` is false.
    if (remaining > p.stoppingDistance + approachDistance) {
        SetApproach(index, false, 0.f);
        return;
    }
    // A tight bend packs more corners than Detour keeps; measure the whole path.
    if (!complete) remaining = PathLength(impl_->CorridorCorners(index));

    const float toStop = remaining - p.stoppingDistance;
    if (toStop <= kArrivalTolerance) {
        // PathCorners and PathPartial answer from these copies once the agent has arrived, because
        // its target is dropped just below.
        s.pathEnd = ToVec(ag->corridor.getTarget());
        s.partial = ag->partial;
        s.state = AgentState::Arrived;
        impl_->crowd->resetMoveTarget(index);
        SetApproach(index, false, 0.f);
        return;
    }
    // Only the full measurement above can lead here: the few corners looked short, but the whole
    // path is still longer than the approach.
    if (toStop > approachDistance) {
        SetApproach(index, false, 0.f);
        return;
    }
    // Slow to a halt at the stopping point with the agent's own deceleration.
    const float braking = p.acceleration > 0.f ? std::sqrt(2.f * p.acceleration * toStop) : p.speed;
    // Detour scales its speed down by the straight distance to the path's end
    // over twice the radius; divide that back out or agents creep in.
    float detourScale = 1.f;
    // The last corner is the path's end only when `complete` is true; otherwise no correction is
    // applied.
    if (complete && ag->ncorners > 0 && p.radius > 0.f) {
        const float* end = &ag->cornerVerts[(ag->ncorners - 1) * 3];
        const float toEnd = std::hypot(end[0] - ag->npos[0], end[2] - ag->npos[2]);
        // The lower bound keeps the division below from blowing up right at the end, limiting the
        // correction to a factor of 100.
        detourScale = std::clamp(toEnd / (2.f * p.radius), 0.01f, 1.f);
    }
    // With 0.25 m to go and an acceleration of 8, braking is sqrt(2 * 8 * 0.25) = 2 m/s. If the
    // path ends 0.25 m straight ahead and the radius is 0.35, detourScale is 0.25 / 0.7, about
    // 0.36, so 5.6 is requested and Detour scales it back to 2.
    SetApproach(index, true, std::min(p.speed, braking) / detourScale);
}

glm::vec3 Crowd::Position(AgentId id) const {
    const int index = Slot(id);
    return index < 0 ? glm::vec3(0.f) : ToVec(impl_->crowd->getAgent(index)->npos);
}

glm::vec3 Crowd::Velocity(AgentId id) const {
    const int index = Slot(id);
    return index < 0 ? glm::vec3(0.f) : ToVec(impl_->crowd->getAgent(index)->vel);
}

std::optional<glm::vec3> Crowd::Destination(AgentId id) const {
    const int index = Slot(id);
    if (index < 0) return std::nullopt;
    const SlotData& s = impl_->slots[static_cast<size_t>(index)];
    // The stored point outlives ResetPath and Warp, so the state decides whether it still counts.
    // Pending, failed and arrived agents all report theirs.
    if (s.state == AgentState::Idle) return std::nullopt;
    return s.destination;
}

AgentState Crowd::State(AgentId id) const {
    const int index = Slot(id);
    return index < 0 ? AgentState::Idle : impl_->slots[static_cast<size_t>(index)].state;
}

bool Crowd::HasPath(AgentId id) const {
    const AgentState state = State(id);
    return state == AgentState::Moving || state == AgentState::Arrived;
}

// While moving, the flag is read live from Detour, since a replan may change it.
bool Crowd::PathPartial(AgentId id) const {
    const int index = Slot(id);
    if (index < 0) return false;
    const SlotData& s = impl_->slots[static_cast<size_t>(index)];
    if (s.state == AgentState::Arrived) return s.partial;
    return s.state == AgentState::Moving && impl_->crowd->getAgent(index)->partial;
}

// An arrived agent gives its position and the saved end even if the two coincide, while pending,
// failed and idle agents give an empty list.
std::vector<glm::vec3> Crowd::PathCorners(AgentId id) const {
    const int index = Slot(id);
    if (index < 0) return {};
    const SlotData& s = impl_->slots[static_cast<size_t>(index)];
    const glm::vec3 position = ToVec(impl_->crowd->getAgent(index)->npos);
    if (s.state == AgentState::Arrived) return {position, s.pathEnd};
    if (s.state != AgentState::Moving) return {};
    return impl_->CorridorCorners(index);
}

float Crowd::RemainingDistance(AgentId id) const {
    switch (State(id)) {
        case AgentState::Idle:
            return 0.f;
        case AgentState::PathPending:
        case AgentState::Failed:
            return std::numeric_limits<float>::infinity();
        case AgentState::Arrived:
        case AgentState::Moving:
            break;
    }
    // Measured to the path's end, not to the stopping point, so an agent that arrived with a
    // stoppingDistance of 1 may still report about 1.
    return PathLength(PathCorners(id));
}

}  // namespace engine::nav
