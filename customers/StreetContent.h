#pragma once
// The street outside the store and the guidance line on the player.
//
// The street runs along the store's front (the entrance faces world -z): a sidewalk by the
// store, a road loop round a block of low-poly buildings and trees, and a second row of
// buildings behind it, all visible through the entrance and the two shop windows added to the
// store's front wall. Cars drive the loop (StreetLoop +
// CarMovement) and stop for the player on the road (YieldToPlayer); walkers shuttle between
// trigger points tagged "StartPoint" and "FinishPoint" (NevMeshMove). A delivery van counts down
// on the panel at "CountdownPoint" as it comes within 50 units of it. One navigation surface
// covers the store floor (racks and walls as obstacles) and the street.
//
// The guidance line "GuidePath" (NavmeshPathDraw, drawn with "material/path_mat") sits at the
// player's feet and points at the current objective: the checkout counter's spot when the store
// has one, else its checkout area. Other content retargets it with SetGuidanceTarget.

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace game::content {

struct StreetPlan {
    int cars = 10;
    int walkers = 16;
    bool countdownVan = true;
};

// Registers the path material and the crowd's pace (once per engine; RegisterCustomers).
void AddStreetTemplates(engine::Engine& eng);

// Builds the street below `store`'s parent scene, the navigation surface over the store and the
// street, and the guidance line on `player` (null: no line). Call inside the scene's
// construction, after the store is built.
void BuildStoreSurroundings(engine::World& w, engine::GameObject& store, engine::GameObject* player,
                            const StreetPlan& plan = {});

// Bakes the navigation again over the store as it stands now: its solid boxes as obstacles, and
// the floor `extraDepth` metres longer at the back than the authored `halfDepth`.
void RefreshStoreNavigation(engine::World& w, engine::GameObject& store, float halfWidth,
                            float halfDepth, float extraDepth);
// Points the player's guidance line at `target` (null: no line).
void SetGuidanceTarget(engine::World& w, engine::GameObject* target);

}  // namespace game::content
