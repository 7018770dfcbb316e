/*
 * Builds the player's object tree and offers the calls that spawn, find, aim and move it.
 * BuildPlayer is registered as a template; SpawnPlayer instantiates it, registering it first if
 * needed, and then sets the controller's view. Fittings are kept per engine and run at the end of
 * each build, so one added later does not reach players already spawned. The script hooks look the
 * player up anew on every call and report a missing one through their error text.
 */
#include "player/PlayerContent.h"

#include "player/PlayerControls.h"
#include "core/Tags.h"
#include "market/RackSystem.h"
#include "player/CheckClickTrigger.h"
#include "player/FirstPersonController.h"
#include "player/PickableObjectBehaviour.h"
#include "player/PlayerCameraRayHitSystem.h"
#include "player/PlayerHand.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineLocal.h"
#include "platform/scene/Physics.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <utility>
#include <vector>

namespace game {

namespace {

// The fittings added to this engine's player template, by name.
struct PlayerFittings {
    // A vector, not a map: fittings run in the order they were first added.
    std::vector<std::pair<std::string, PlayerFitting>> list;
};

void BuildPlayer(engine::GameObject& root) {
    engine::World& w = root.world();
    root.tag = Tags::Player;
    // Keeps the look ray, which starts inside this capsule at eye height, from hitting the
    // player's own body.
    root.setLayer(engine::kIgnoreRaycastLayer);

    auto& controller = root.AddComponent<FirstPersonController>();
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.setRadius(controller.radius);
    capsule.setHeight(controller.height);
    // A centre at half the height puts the capsule's bottom at the root's origin, so the root's
    // position is where the feet are.
    capsule.setCenter({0.f, controller.height * 0.5f, 0.f});
    capsule.friction = 0.f;
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.setUseGravity(false);

    auto& eye = w.CreateObject("PlayerCamera", &root);
    eye.tag = "MainCamera";
    eye.setLayer(engine::kIgnoreRaycastLayer);
    eye.transform().setLocalPosition({0.f, kPlayerEyeHeight, 0.f});
    auto& cam = eye.AddComponent<engine::Camera>();
    cam.nearClipPlane = 0.05f;
    cam.farClipPlane = 200.f;
    auto& ray = eye.AddComponent<PlayerCameraRayHitSystem>();
    controller.cameraPivot = engine::Handle<engine::GameObject>(&eye);

    // Child of the camera, so whatever is held here follows the view up and down as well as
    // sideways.
    auto& handCell = w.CreateObject("HandCell", &eye);
    handCell.setLayer(engine::kIgnoreRaycastLayer);
    handCell.transform().setLocalPosition(kHandOffset);
    auto& cell = handCell.AddComponent<RackCells>();
    auto& hand = root.AddComponent<PlayerHand>();
    hand.ObjectInHandParentPosition = engine::Handle<RackCells>(&cell);

    content::PlayerControls controls = content::BuildPlayerControls(root);
    ray.ActionButton = engine::Handle<engine::GameObject>(controls.actionButton);
    ray.PlaceButton = engine::Handle<engine::GameObject>(controls.placeButton);
    ray.DropButton = engine::Handle<engine::GameObject>(controls.dropButton);

    // Built last, so a fitting finds the whole tree and the buttons in place. The parts hold
    // references, and controls is a local of this function: a fitting may copy the pointers out
    // but must not keep the reference after it returns.
    const PlayerParts parts{root, eye, controls};
    if (auto* fittings = engine::LocalsOf(w.engine()).Find<PlayerFittings>())
        for (const auto& [name, fit] : fittings->list) fit(parts);
}

}  // namespace

void AddPlayerFitting(engine::Engine& eng, const std::string& name, PlayerFitting fitting) {
    auto& list = engine::LocalsOf(eng).Get<PlayerFittings>().list;
    for (auto& [have, fit] : list)
        if (have == name) {
            // Replaced in place: the fitting keeps its old position in the order.
            fit = std::move(fitting);
            return;
        }
    list.emplace_back(name, std::move(fitting));
}

void AddPlayerTemplate(engine::Engine& eng) {
    engine::AddSceneServices(eng);
    eng.resources().RegisterTemplate(kPlayerTemplate, BuildPlayer);
    eng.types().Type<content::TouchButtonsGiveWay>();
}

engine::GameObject& SpawnPlayer(engine::World& world, glm::vec3 pos, float yawDeg) {
    engine::Resources& res = world.engine().resources();
    if (!res.FindTemplate(kPlayerTemplate)) res.RegisterTemplate(kPlayerTemplate, BuildPlayer);
    // A yaw of 90 turns +Z to +X.
    const glm::quat facing = glm::angleAxis(glm::radians(yawDeg), glm::vec3(0.f, 1.f, 0.f));
    engine::GameObject* player = world.Instantiate(kPlayerTemplate, pos, facing);
    // The controller is given the same yaw, with level pitch, so its view agrees with the rotation
    // the object was created with.
    if (auto* controller = player->GetComponent<FirstPersonController>())
        controller->SetView(yawDeg, 0.f);
    return *player;
}

FirstPersonController* FindPlayer(engine::World& world) {
    // Objects that carry the tag without an active, enabled controller are passed over; the first
    // match wins.
    for (engine::GameObject* go : world.FindGameObjectsWithTag(Tags::Player))
        if (auto* c = go->GetComponent<FirstPersonController>(); c && c->isActiveAndEnabled())
            return c;
    return nullptr;
}

glm::vec3 AimPointOf(const engine::GameObject& target) {
    // The collider's centre is in local space. For an unrotated, unscaled object at (2, 0, 0) with
    // centre (0, 0.5, 0) the result is (2, 0.5, 0).
    if (auto* c = target.GetComponent<engine::Collider>())
        return target.transform().TransformPoint(c->center);
    return target.transform().position();
}

bool LookAt(engine::Engine& eng, const glm::vec3& point, std::string& err) {
    FirstPersonController* player = FindPlayer(eng.world());
    if (!player) {
        err = "no player in the scene";
        return false;
    }
    player->AimAt(point);
    return true;
}

bool GoTo(engine::Engine& eng, engine::GameObject& target, std::string& err) {
    FirstPersonController* player = FindPlayer(eng.world());
    if (!player) {
        err = "no player in the scene";
        return false;
    }
    if (&target == &player->gameObject()) {
        err = "goto needs an object other than the player";
        return false;
    }
    const glm::vec3 at = target.transform().position();
    glm::vec3 front = target.transform().forward();
    // Flattened so the distance is measured along the floor, whatever the object's tilt.
    front.y = 0.f;
    if (glm::length(front) < 1e-4f) {
        // An object facing straight up or down: approach from where the player stands.
        front = player->transform().position() - at;
        front.y = 0.f;
        // The player stands right above or below the object, so no direction is left; normalizing
        // a zero vector would give NaN.
        if (glm::length(front) < 1e-4f) front = {0.f, 0.f, 1.f};
    }
    front = glm::normalize(front);
    // Target at (4, 1, 2) facing +Z, player's feet at height 0: (4, 1, 3.5), then lowered to (4,
    // 0, 3.5).
    glm::vec3 feet = at + front * kGoToDistance;
    feet.y = player->transform().position().y;
    player->Teleport(feet);
    // Aimed after the move, because the angles to the target depend on where the player stands.
    player->AimAt(AimPointOf(target));
    return true;
}

}  // namespace game
