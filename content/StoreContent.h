#pragma once
// The store room, its racks, paths and market manager, the goods catalogue's object templates
// and icons, and the goods each level lays out.
//
// How the gameplay scenes use it:
//  - content::RegisterScenes calls AddStoreTemplates(eng) once, before any scene is built
//    (goods templates "Goods/<Name>", icons "ItemsImage/<Name>", the store content's own types).
//  - Each gameplay scene builder (inside its World::Construct) creates one root object, e.g.
//    "Store", and calls BuildStoreVariant(storeRoot, mode) on it (BuildStoryStore for
//    Modes::Story). It builds the room (floor, walls, entrance, racks, paths, the
//    "MarketManager" with ShopOpenClose set, and an empty, inactive "Npcs" object:
//    see MarketManager::Npcs).
//  - Each level template under "Levels/" calls LayOutLevelGoods(levelRoot, levelIndex, mode):
//    it places the level's goods on a delivery pallet by the entrance, each with MoveOnStart,
//    so they register with the market manager and fly into their cells 1.0-1.5 s after the
//    level starts. Racks belong to the scene, not to the level.
//
// Store layout (world units, the store root at the origin): floor x -8..8, z -8..8; the
// entrance is a gap in the front wall (z = -8) around x = 0; the area x 2..8, z -7..-2 is
// left free; racks stand in the back half (z > 0) and along the left wall.
// Paths (registered in the waypoint registry, all starting at the entrance): each rack's
// RackPathName ("Rack1" .. "RackN") and the fallback "Rack3" (the third rack's path).

#include "core/GameEnums.h"
#include "data/ShopItem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace game {

// The goods templates' folder: a good's ItemObject is kGoodsFolder + its Name. Each record's
// ItemObject template is the shelf piece: look, Item, BoxCollider, kinematic Rigidbody,
// CurvedMotion, PickableObjectBehaviour (RackID = the goods' rack class), CheckClickTrigger
// wired as a carryable (WireCarryable), an Outline (off). ItemObject + kCounterSuffix is the
// same goods for display on the checkout counter: look, Item, BoxCollider and Outline only, not
// carryable; the checkout adds its own tap behaviour there.
inline constexpr std::string_view kGoodsFolder = "Goods/";
inline constexpr const char* kCounterSuffix = "/Counter";

namespace store {
enum class GoodsUse { Shelf, Counter };
}  // namespace store

// Builds a piece of goods below `root` with the look authored for `lookName` (a generic
// carton in a colour of its own for names without an authored look).
void BuildGoodsPiece(engine::GameObject& root, const ShopItem::Item& record,
                     const std::string& lookName, store::GoodsUse use);

// Registers goods templates, icons and the store's own component types.
void AddStoreTemplates(engine::Engine& eng);

// The story store below `sceneRoot`.
void BuildStoryStore(engine::GameObject& sceneRoot);
// The store of a mode's scene (Story: BuildStoryStore; Sniper and Tank: their variants).
void BuildStoreVariant(engine::GameObject& sceneRoot, Modes mode);

// A rack of a bought kind below the store's "Racks", named `name`, not yet placed (null when
// the store has no racks object).
class RackSystem;
struct RackKind;
RackSystem* BuildPlacedRack(engine::GameObject& storeRoot, const RackKind& kind,
                            const std::string& name);

// The goods a level lays out, below `levelRoot` (levelIndex zero-based).
void LayOutLevelGoods(engine::GameObject& levelRoot, int levelIndex, Modes mode = Modes::Story);

}  // namespace game
