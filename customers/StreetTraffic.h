#pragma once
// The street outside: vehicles and walkers that move on their own with a navigation agent.
// CarMovement drives a vehicle to a destination, spins its wheels with its speed, shows a short
// countdown when it comes near its marked point and can watch for the player around itself.
// NevMeshMove shuttles an agent between two trigger points tagged "StartPoint" and "FinishPoint".

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/Navigation.h"
#include "platform/scene/Physics.h"

#include <vector>

namespace game {

// Spins each wheel about its own right axis by speed x 20 degrees per second.
void SpinWheels(const std::vector<engine::Handle<engine::GameObject>>& wheels, float speed,
                float dt);

class CarMovement : public engine::Component {
    SM_COMPONENT(CarMovement, destination, wheels, PlayerDetect, detectionRadius, playerLayer,
                 Destinationpoint, TimerPanel, timervalue, timenum, Timertext)
  public:
    // The countdown starts this near the marked point and steps every kStep seconds.
    static constexpr float kCountdownRange = 50.f;
    static constexpr float kStep = 0.35f;
    static constexpr int kCountFrom = 5;
    static constexpr float kDetectEvery = 0.25f;
    static constexpr float kArrived = 0.1f;

    engine::Handle<engine::GameObject> destination;
    std::vector<engine::Handle<engine::GameObject>> wheels;
    engine::AuthoredEvent<> PlayerDetect;
    float detectionRadius = 5.f;
    engine::LayerMask playerLayer = 0;
    engine::Handle<engine::GameObject> Destinationpoint;
    engine::Handle<engine::GameObject> TimerPanel;
    int32_t timervalue = 0;
    int32_t timenum = 0;
    engine::Handle<engine::TextMesh> Timertext;

    void SetDestination(engine::Handle<engine::GameObject> target);
    void SetDestinationXYZ(float x, float y, float z);
    // Starts the player check 5 seconds from now.
    void WaitToStart();
    // Starts the player check loop; a vehicle runs at most one.
    void StartDetectionRadius();
    void RotateWheels(float speed);
    bool detecting() const { return detectRoutine_ != 0; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Routine Countdown();
    engine::Routine DetectPlayer();
    void ShowNumber(int n);
    engine::Handle<engine::NavMeshAgent> agent_;
    int detectRoutine_ = 0;
};

// Drives its vehicle round a loop of corner points, on to the next corner as each is reached.
class StreetLoop : public engine::Component {
    SM_COMPONENT(StreetLoop, corners, next, turnDistance)
  public:
    std::vector<glm::vec3> corners;
    int32_t next = 0;
    float turnDistance = 3.f;  // how near a corner counts as reached

    void Update() override;
    // Heads for corners[next] now.
    void DriveOn();

  private:
    engine::Handle<engine::NavMeshAgent> agent_;
};

// A PlayerDetect listener: the vehicle halts while the player is close and drives on half a
// second after the last detection.
class YieldToPlayer : public engine::Component {
    SM_COMPONENT(YieldToPlayer, holdSeconds)
  public:
    float holdSeconds = 0.5f;
    void Brake();
    void Release();
};

class NevMeshMove : public engine::Component {
    SM_COMPONENT(NevMeshMove, destination, start, Destinationpoint, StartPoint, wheels)
  public:
    engine::Handle<engine::GameObject> destination;
    engine::Handle<engine::GameObject> start;
    engine::Handle<engine::GameObject> Destinationpoint;
    engine::Handle<engine::GameObject> StartPoint;
    std::vector<engine::Handle<engine::GameObject>> wheels;

    void SetDestination(engine::Handle<engine::GameObject> target);
    void SetNewDestination(engine::Handle<engine::GameObject> target) {
        SetDestination(std::move(target));
    }
    void RotateWheels(float speed);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Handle<engine::NavMeshAgent> agent_;
};

}  // namespace game
