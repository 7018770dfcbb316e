// Wheel colliders and the drivable car.

#include "platform/scene/Vehicle.h"

#include "platform/scene/PhysicsService.h"

#include <algorithm>

namespace engine {

// ---- wheels ----
void WheelCollider::OnEnable() {
    if (auto* s = engine().GetService<PhysicsService>()) s->Enable(*this);
}

void WheelCollider::OnDisable() {
    // service_ starts null, so a wheel that no service has taken on has nothing to leave.
    if (service_) service_->Disable(*this);
}

// The order of the tests matters: chassis_ is checked before its vehicle_ is read. GetWorldPose
// relies on this result before it passes the vehicle and wheel index to the world.
bool WheelCollider::attached() const {
    return service_ && chassis_ && chassis_->vehicle_ != physics::kNoVehicle && wheelIndex_ >= 0;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    if (attached()) {
        const physics::Pose p = service_->world().GetWheelPose(chassis_->vehicle_, wheelIndex_);
        position = p.position;
        rotation = p.rotation;
        return;
    }
    position = transform().position();
    rotation = transform().rotation();
}

bool WheelCollider::isFront() const {
    if (attached()) return front_;
    const Rigidbody* rb = gameObject().GetComponentInParent<Rigidbody>();
    if (!rb) return false;
    // The sign of z in the rigid body's own space decides: a wheel at z = 1.3 is front, while one
    // at -1.3 or exactly 0 is rear.
    return rb->transform().InverseTransformPoint(transform().position()).z > 0.f;
}

// ---- the drivable car ----
void VehicleController::StartDriving() {
    if (!doNotControl) return;
    // The flag changes before the event is raised, so listeners already see isDriving() as true.
    doNotControl = false;
    onStartDriving.Invoke();
}

void VehicleController::StopDriving() {
    if (doNotControl) return;
    doNotControl = true;
    throttle = steering = 0.f;
    onStopDriving.Invoke();
}

std::vector<WheelCollider*> VehicleController::wheels() const {
    return gameObject().GetComponentsInChildren<WheelCollider>();
}

// The index counts through wheels(), which searches the children again on each call; it is not the
// wheel's wheelIndex_. The outputs stay untouched when it returns false.
bool VehicleController::GetWheelPose(int index, glm::vec3& position, glm::quat& rotation) const {
    const auto ws = wheels();
    if (index < 0 || index >= static_cast<int>(ws.size())) return false;
    ws[static_cast<size_t>(index)]->GetWorldPose(position, rotation);
    return true;
}

float VehicleController::forwardSpeed() const {
    const auto* rb = gameObject().GetComponent<Rigidbody>();
    return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.f;
}

// With useInput off, the values set by code are kept, and only brake is clamped before use.
void VehicleController::FixedUpdate() {
    if (doNotControl) {
        throttle = steering = 0.f;
        brake = parkingBrake ? 1.f : 0.f;
    } else if (useInput) {
        const Input& in = engine().input();
        throttle = std::clamp(in.GetAxis(verticalAxis), -1.f, 1.f);
        steering = std::clamp(in.GetAxis(horizontalAxis), -1.f, 1.f);
        brake = in.GetButton(brakeButton) ? 1.f : 0.f;
    }
    for (WheelCollider* w : wheels()) {
        const bool front = w->isFront();
        // With Rear, the inner comparison is false, which equals front only for rear wheels; with
        // Front it is true and picks the front ones.
        const bool driven =
            driveWheels == DriveWheels::All || (driveWheels == DriveWheels::Front) == front;
        w->motorTorque = driven ? throttle * maxMotorTorque : 0.f;
        w->brakeTorque = std::clamp(brake, 0.f, 1.f) * maxBrakeTorque;
        // Half steering with the default 30 degree limit gives 15 degrees on front wheels.
        w->steerAngle = front ? steering * maxSteerAngle : 0.f;
    }
}

}  // namespace engine
