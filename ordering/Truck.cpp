/*
 * Drives the truck, spins tyres and moves the player between walking and driving.
 * TruckDriver::GetIn checks the distance to the door, and Sit then switches controls, cameras and
 * colliders in either direction. Sit also sets listensToKeys, which lets TruckController::Update
 * turn the input axes into torque and steering. While the player is seated, LateUpdate keeps their
 * position and view on the truck. Frame numbers stop the key press that seated the player from
 * also acting inside the cab.
 */
#include "ordering/Truck.h"

#include "core/Tags.h"
#include "player/Cameras.h"
#include "player/FirstPersonController.h"
#include "player/PlayerCameraRayHitSystem.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/scene/Physics.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {

namespace {

// Several objects may carry the player tag; the first one with a walking controller counts, and
// callers must handle null.
FirstPersonController* LivePlayer(engine::World& w) {
    for (engine::GameObject* go : w.FindGameObjectsWithTag(Tags::Player))
        if (auto* c = go->GetComponent<FirstPersonController>()) return c;
    return nullptr;
}

// Moves a visible wheel to where physics has its wheel, including suspension, steering and roll. A
// missing wheel or visual is skipped.
void CopyPose(const engine::Handle<engine::WheelCollider>& wheel,
              const engine::Handle<engine::GameObject>& visual) {
    auto* w = wheel.get();
    auto* v = visual.get();
    if (!w || !v) return;
    glm::vec3 p;
    glm::quat r;
    w->GetWorldPose(p, r);
    v->transform().setPosition(p);
    v->transform().setRotation(r);
}

}  // namespace

// ---- driving ----

void TruckController::IgnoreKeysThisFrame() {
    // A frame number expires by itself on the next frame, so no flag has to be cleared.
    ignoreFrame_ = engine().time().frameCount;
}

void TruckController::SwitchEngine() {
    engineOn = !engineOn;
    engine().log().Info("{}", engineOn ? kStarted : kStopped);
}

void TruckController::Update() {
    const engine::Input& in = engine().input();
    if (listensToKeys && in.GetKeyDown("E") && engine().time().frameCount != ignoreFrame_)
        SwitchEngine();

    engine::WheelCollider* all[4] = {wheelFL.get(), wheelFR.get(), wheelRL.get(), wheelRR.get()};
    // With the engine off the brakes hold the wheels and the axes are not read at all.
    if (!engineOn) {
        for (auto* w : all)
            if (w) w->brakeTorque = brakeTorque;
        return;
    }
    for (auto* w : all)
        if (w) w->brakeTorque = 0.f;
    // The torque compared here was written by the previous Update, so the log line comes one frame
    // after the change.
    if (auto* rl = wheelRL.get(); rl && rl->motorTorque != lastMotorTorque_) {
        // Written when the torque changes rather than every frame.
        lastMotorTorque_ = rl->motorTorque;
        engine().log().Info("Motor torque {}", lastMotorTorque_);
    }
    // Nobody at the wheel: no throttle, no steering (the axes walk the player then).
    const float vertical = listensToKeys ? std::clamp(in.GetAxis("Vertical"), -1.f, 1.f) : 0.f;
    const float horizontal = listensToKeys ? std::clamp(in.GetAxis("Horizontal"), -1.f, 1.f) : 0.f;
    // Drive goes to the rear wheels and steering to the front ones. With the defaults, a vertical
    // axis of 0.5 gives 750 of torque, and a horizontal axis of -1 gives -30 degrees.
    for (auto* w : {wheelRL.get(), wheelRR.get()})
        if (w) w->motorTorque = maxMotorTorque * vertical;
    for (auto* w : {wheelFL.get(), wheelFR.get()})
        if (w) w->steerAngle = maxSteeringAngle * horizontal;
    CopyPose(wheelFL, wheelFLTransform);
    CopyPose(wheelFR, wheelFRTransform);
    CopyPose(wheelRL, wheelRLTransform);
    CopyPose(wheelRR, wheelRRTransform);
}

// ---- tyres ----

void MoveCarTires::Update() {
    if (!isMoving) return;
    // Scaling by the frame time keeps the speed independent of the frame rate: 360 degrees per
    // second at 60 frames per second is 6 degrees a frame.
    const float step = glm::radians(rotationSpeed * engine().time().deltaTime);
    // The spin is multiplied on the right below, so it turns about the tyre's own x axis however
    // the tyre is mounted.
    const glm::quat spin = glm::angleAxis(step, glm::vec3(1.f, 0.f, 0.f));
    for (const auto& t : tires)
        if (auto* go = t.get())
            go->transform().localRotation = go->transform().localRotation * spin;
}

// ---- the driver ----

void TruckDriver::Awake() {
    engine::SetActive(DriverControls, false);
    engine::SetActive(ChaseCamera, false);
}

void TruckDriver::GetIn() {
    if (isInside) return;
    FirstPersonController* player = LivePlayer(world());
    if (!player) return;
    const auto* door = ExitPoint.get();
    const glm::vec3 at = door ? door->transform().position() : transform().position();
    glm::vec3 d = player->transform().position() - at;
    // Only the distance along the ground counts. A player 3 units aside and 3 below the door
    // measures 3 and is within the default reach of 4; with height included it would be about 4.24
    // and too far.
    d.y = 0.f;
    if (glm::length(d) > reach) {
        engine().log().Info("Too far from the driver's door to get in");
        return;
    }
    // The press that seats the player can still read as down in this frame's Update. Without these
    // two marks it could start the engine or put the player straight back out.
    enteredFrame_ = engine().time().frameCount;
    if (auto* truck = gameObject().GetComponent<TruckController>()) truck->IgnoreKeysThisFrame();
    Sit(true);
    engine().log().Info("Got into the truck");
}

void TruckDriver::GetOut() {
    if (!isInside) return;
    Sit(false);
    engine().log().Info("Got out of the truck");
}

void TruckDriver::Sit(bool inside) {
    FirstPersonController* player = LivePlayer(world());
    isInside = inside;
    if (auto* truck = gameObject().GetComponent<TruckController>()) truck->listensToKeys = inside;
    engine::SetActive(DriverControls, inside);
    engine::GameObject* chase = ChaseCamera.get();
    if (chase) {
        chase->SetActive(inside);
        if (auto* follow = chase->GetComponent<CameraFollow>(); follow && inside) follow->Snap();
    }
    if (!player) return;
    player->controlEnabled = !inside;
    engine::GameObject& body = player->gameObject();
    // With a chase camera the player's own camera rests while driving, so the chase camera is
    // the main one, and the walking controls (crosshair, Action, Place, Drop) step aside.
    if (chase) {
        for (auto* cam : body.GetComponentsInChildren<engine::Camera>(true))
            cam->setEnabled(!inside);
        if (auto* controls = body.Find("PlayerControls")) controls->SetActive(!inside);
    }
    // The seated player is inside the truck's body, so their colliders are off during the ride to
    // keep the two from pushing each other.
    for (auto* c : body.GetComponentsInChildren<engine::Collider>()) c->setEnabled(!inside);
    for (auto* ray : body.GetComponentsInChildren<PlayerCameraRayHitSystem>()) {
        if (inside) {
            engine::SetActive(ray->ActionButton, false);
            engine::SetActive(ray->PlaceButton, false);
        }
        ray->setEnabled(!inside);
    }
    if (!inside) {
        const auto* door = ExitPoint.get();
        glm::vec3 out = door ? door->transform().position() : transform().position();
        // The exit point may sit above the ground, so the player is put down at height 0, which
        // takes the ground there to be level with 0.
        out.y = 0.f;
        player->Teleport(out);
    }
}

void TruckDriver::Update() {
    if (!isInside) return;
    const engine::Input& in = engine().input();
    // E is the keyboard's Action key too: in the cab it switches the engine only.
    if (in.GetButtonDown("Action") && !in.GetKeyDown("E") &&
        engine().time().frameCount != enteredFrame_)
        GetOut();
}

void TruckDriver::LateUpdate() {
    if (!isInside) return;
    FirstPersonController* player = LivePlayer(world());
    if (!player) return;
    const auto* seat = Seat.get();
    // Repeated each frame because the player is not a child of the seat and would otherwise be
    // left behind as the truck moves.
    player->Teleport(seat ? seat->transform().position() : transform().position());
    const glm::vec3 f = transform().forward();
    // The heading is measured from the z axis towards x: a forward of (0, 0, 1) gives 0 degrees
    // and (1, 0, 0) gives 90.
    player->SetView(glm::degrees(std::atan2(f.x, f.z)), 8.f);
}

}  // namespace game
