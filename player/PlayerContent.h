#pragma once
// The first-person player: object template, spawning, and the hooks scripts use to aim and
// move it.
//
// The template "Player" is one object tree:
//   Player               tag "Player", layer "Ignore Raycast"; CapsuleCollider (feet at the
//                        origin), kinematic Rigidbody, FirstPersonController, PlayerHand
//     PlayerCamera       at eye height, tag "MainCamera"; Camera, PlayerCameraRayHitSystem
//       HandCell         RackCells: the cell that stands for the hand (lower right of the view)
//     PlayerControls     screen canvas with ActionButton, PlaceButton, DropButton (hidden
//                        until the look ray shows them) and a crosshair; the buttons press the
//                        virtual buttons "Action", "Place" and "Drop"
//   and what the features above the player fit to it (AddPlayerFitting): the chosen character's
//   body and arm (inventory/), the speech bubble and the Talk button (conversation/).
//
// What a gameplay scene builder must do:
//   * call AddPlayerTemplate(engine) once at registration time (RegisterPlayer does); it
//     registers the template and adds the scene services (physics and the rest,
//     engine::AddSceneServices) when the engine has none yet;
//   * in the scene builder call SpawnPlayer(world, feetPosition, yawDegrees) once, and not
//     create another camera tagged "MainCamera" (the player's camera is the main camera; the
//     look ray and taps on 3D objects go through it);
//   * give the scene a floor with a collider under the spawn point (the player falls
//     otherwise) and colliders on the objects the ray must find: a rack's RackSystem object
//     needs a collider of its own (the ray tests the object of the collider it hits), goods
//     need one on the object that carries CheckClickTrigger.
// Goods templates wire their events with WireCarryable (player/PickableObjectBehaviour.h).

#include "player/PlayerControls.h"

#include "platform/engine/Engine.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace game {

class FirstPersonController;

inline constexpr const char* kPlayerTemplate = "Player";
// Eye height above the feet and the hand cell's place in the camera's space.
inline constexpr float kPlayerEyeHeight = 1.6f;
// Low at the right, far enough that the biggest good keeps to a corner of the view.
inline constexpr glm::vec3 kHandOffset{0.42f, -0.52f, 0.95f};
// How far in front of an object `goto` puts the player.
inline constexpr float kGoToDistance = 1.5f;

// What a fitting is given: the new player's root, its camera and its on-screen controls.
struct PlayerParts {
    engine::GameObject& root;
    engine::GameObject& camera;
    const content::PlayerControls& controls;
};
using PlayerFitting = std::function<void(const PlayerParts&)>;
// Adds a part to every player this engine spawns from now on, after the player's own parts and
// the fittings added before it; a fitting of the same name is replaced.
void AddPlayerFitting(engine::Engine& eng, const std::string& name, PlayerFitting fitting);

// Registers the template "Player" and, when missing, the scene services (the player's
// component types are registered by RegisterPlayer, player/RegisterPlayer.h).
void AddPlayerTemplate(engine::Engine& eng);

// Places the player with its feet at `pos`, facing `yawDeg` degrees about the vertical axis
// (0 looks along +Z). Registers the template first if needed.
engine::GameObject& SpawnPlayer(engine::World& world, glm::vec3 pos, float yawDeg);

// The live player's controller (the object tagged "Player" that has one), or null.
FirstPersonController* FindPlayer(engine::World& world);

// Script hook `look`: turns the player's view so that the centre of the screen aims at `point`.
bool LookAt(engine::Engine& eng, const glm::vec3& point, std::string& err);
// Script hook `goto`: puts the player kGoToDistance in front of the object (along the
// object's own forward axis, +Z, on the player's current floor height) and turns it to face
// the object: the screen centre aims at the middle of the object's collider (its position when
// it has none).
bool GoTo(engine::Engine& eng, engine::GameObject& target, std::string& err);

// The point `goto` aims at: the world centre of the object's first collider, else its position.
glm::vec3 AimPointOf(const engine::GameObject& target);

}  // namespace game
