#pragma once
// The player's character in the game's low-poly style, male and female, with switchable part
// groups per outfit tab (Hair, Shirts, Pants, Shoes, Accessories, Bags) and several variants
// each. Shirts and trousers are textures on the shared materials "Materials/Shirt" and
// "Materials/Pants", so the preview, the player's body in the store and its first-person arm
// always wear the same.
//
// Wiring:
//  - AddCharacterArt(engine) once at registration: materials, outfit textures and the
//    outfit icons ("ItemsImage/<item ID>", "ItemsImage/Tab<tab>").
//  - The main-menu scene builder calls BuildCharacterPreview(world, camera) after the UI shell:
//    a stage with both models on a turntable, shown while the character store is open; the
//    camera becomes the store's preview camera and the kept character store screen is wired to
//    the new models (try-ons, the male / female buttons, the joystick's turntable).
//  - The player template calls AddPlayerBody(player, camera): the chosen character, wearing the
//    saved outfit, with a first-person arm under the camera.

#include "platform/engine/Engine.h"

namespace game::content {

inline constexpr const char* kShirtMaterial = "Materials/Shirt";
inline constexpr const char* kPantsMaterial = "Materials/Pants";
// Settings key of the chosen character: 0 male, 1 female.
inline constexpr const char* kCharacterSelectedKey = "CharacterSelected";

void AddCharacterArt(engine::Engine& eng);

// A character model below `parent`, feet at its origin, facing +Z, with its CharacterStore.
engine::GameObject& BuildCharacterModel(engine::GameObject& parent, bool female, bool isPlayer);

// The preview stage of the main-menu scene (see above).
void BuildCharacterPreview(engine::World& world, engine::GameObject& camera);

// The player's own body and arm in the store.
void AddPlayerBody(engine::GameObject& player, engine::GameObject& camera);

}  // namespace game::content
