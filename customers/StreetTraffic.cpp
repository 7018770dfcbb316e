/*
 * Steers vehicles and walkers by handing goals to the navigation agent on their own object, then
 * reacting to where it has got, each frame or on a trigger. CarMovement and NevMeshMove look the
 * agent up in Start, so a destination set before that is dropped; StreetLoop looks it up when it
 * first drives. CarMovement's polling routine raises PlayerDetect, and YieldToPlayer can answer by
 * halting the agent and releasing it through a delayed call.
 */
#include "customers/StreetTraffic.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Reads the target's position once, so a target that moves later is not followed. An empty handle
// on either side gives false and leaves the agent's goal as it was.
bool DriveTo(const engine::Handle<engine::NavMeshAgent>& agent,
             const engine::Handle<engine::GameObject>& target) {
    auto* a = agent.get();
    auto* t = target.get();
    return a && t && a->SetDestination(t->transform().position());
}

}  // namespace

void SpinWheels(const std::vector<engine::Handle<engine::GameObject>>& wheels, float speed,
                float dt) {
    // At speed 5 and a dt of 0.02 this is 2 degrees.
    const float degrees = speed * 20.f * dt;
    if (degrees == 0.f) return;
    for (auto& w : wheels)
        if (auto* go = w.get()) go->transform().Rotate({degrees, 0.f, 0.f});
}

// ---------------------------------------------------------------- CarMovement

void CarMovement::Start() {
    agent_ =
        engine::Handle<engine::NavMeshAgent>(gameObject().GetComponent<engine::NavMeshAgent>());
    if (destination) DriveTo(agent_, destination);
}

void CarMovement::SetDestination(engine::Handle<engine::GameObject> target) {
    DriveTo(agent_, target);
}

void CarMovement::SetDestinationXYZ(float x, float y, float z) {
    if (auto* a = agent_.get()) a->SetDestination({x, y, z});
}

void CarMovement::RotateWheels(float speed) {
    SpinWheels(wheels, speed, engine().time().deltaTime);
}

void CarMovement::Update() {
    auto* a = agent_.get();
    if (!a) return;
    // Arrived: nothing left to drive (the straight distance to the end stands in for the path's
    // remaining length, which it equals on the last stretch).
    if (!a->pathPending()) {
        if (!a->hasPath()) return;
        const glm::vec3 left = a->destination() - gameObject().transform().position();
        if (glm::dot(left, left) < kArrived * kArrived) return;
    }
    RotateWheels(glm::length(a->velocity()));
    // timervalue is a one-shot latch: 0 arms the countdown, 1 marks it as started, and any other
    // authored value keeps it off.
    if (timervalue == 1) return;
    auto* point = Destinationpoint.get();
    if (!point || timervalue != 0) return;
    const glm::vec3 d = point->transform().position() - gameObject().transform().position();
    // Compares squares to avoid a root: an offset of (30, 0, 40) gives exactly 2500, which does
    // not start the countdown yet.
    if (glm::dot(d, d) >= kCountdownRange * kCountdownRange) return;
    timenum = kCountFrom;
    ShowNumber(timenum);
    timervalue = 1;
    if (auto* panel = TimerPanel.get()) panel->SetActive(true);
    StartCoroutine(Countdown());
}

void CarMovement::ShowNumber(int n) {
    if (auto* t = Timertext.get()) t->text = std::to_string(n);
}

// Counts down the timenum member, which Update sets before starting the routine. From 5 it takes
// five waits of 0.35 s, so "0" shows after about 1.75 s.
engine::Routine CarMovement::Countdown() {
    // "5" shows from the start; each step shows the next lower number, down to "0".
    while (timenum > 0) {
        co_await engine::WaitForSeconds(kStep);
        --timenum;
        ShowNumber(timenum);
    }
}

void CarMovement::WaitToStart() {
    Invoke(&CarMovement::StartDetectionRadius, 5.f);
}

void CarMovement::StartDetectionRadius() {
    // A second loop would raise PlayerDetect twice as often.
    if (detectRoutine_ != 0) return;
    detectRoutine_ = StartCoroutine(DetectPlayer());
}

void CarMovement::OnDisable() {
    // Routines end with the object's activity; a later start begins a fresh loop.
    detectRoutine_ = 0;
}

engine::Routine CarMovement::DetectPlayer() {
    for (;;) {
        // Waiting comes first, so the earliest check is a quarter second after the loop starts.
        co_await engine::WaitForSeconds(kDetectEvery);
        auto hits = engine::Physics::OverlapSphere(engine(), gameObject().transform().position(),
                                                   detectionRadius, playerLayer);
        // Raised once per check however many colliders overlap, and again on each later check
        // while one stays in range.
        if (!hits.empty()) PlayerDetect.Invoke();
    }
}

// ---------------------------------------------------------------- StreetLoop, YieldToPlayer

void StreetLoop::DriveOn() {
    if (corners.empty()) return;
    if (!agent_)
        agent_ =
            engine::Handle<engine::NavMeshAgent>(gameObject().GetComponent<engine::NavMeshAgent>());
    // Keeps an authored index inside the list: with 4 corners, 9 becomes 3 and -1 becomes 0.
    next = std::clamp<int32_t>(next, 0, static_cast<int32_t>(corners.size()) - 1);
    if (auto* a = agent_.get()) a->SetDestination(corners[static_cast<size_t>(next)]);
}

void StreetLoop::Update() {
    if (corners.empty()) return;
    auto* a = agent_.get();
    // Without a path, as on the first frame, the current corner is requested again and next stays
    // put.
    if (!a || !a->hasPath()) {
        DriveOn();
        return;
    }
    if (a->pathPending()) return;
    const glm::vec3 to = corners[static_cast<size_t>(next)] - gameObject().transform().position();
    // Height is ignored, so a corner above or below the road still counts as reached.
    if (to.x * to.x + to.z * to.z > turnDistance * turnDistance) return;
    next = (next + 1) % static_cast<int32_t>(corners.size());
    DriveOn();
}

void YieldToPlayer::Brake() {
    if (auto* a = gameObject().GetComponent<engine::NavMeshAgent>()) a->Stop();
    // Drops the release still waiting, so each detection restarts the hold: with 0.5 s, braking at
    // 0 and at 0.25 releases at 0.75.
    CancelInvoke(&YieldToPlayer::Release);
    Invoke(&YieldToPlayer::Release, holdSeconds);
}

void YieldToPlayer::Release() {
    if (auto* a = gameObject().GetComponent<engine::NavMeshAgent>()) a->Resume();
}

// ---------------------------------------------------------------- NevMeshMove

void NevMeshMove::Start() {
    agent_ =
        engine::Handle<engine::NavMeshAgent>(gameObject().GetComponent<engine::NavMeshAgent>());
    if (destination) DriveTo(agent_, destination);
}

void NevMeshMove::SetDestination(engine::Handle<engine::GameObject> target) {
    DriveTo(agent_, target);
}

void NevMeshMove::RotateWheels(float speed) {
    SpinWheels(wheels, speed, engine().time().deltaTime);
}

void NevMeshMove::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    // The tag alone picks the direction; StartPoint and Destinationpoint only have to be set and
    // are not compared with the object touched.
    if (tag == "StartPoint" && StartPoint)
        DriveTo(agent_, destination);
    else if (tag == "FinishPoint" && Destinationpoint)
        DriveTo(agent_, start);
}

}  // namespace game
