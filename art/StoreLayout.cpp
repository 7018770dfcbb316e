/*
 * Holds three fixed store plans, one each for story, sniper and tank, and picks one by mode. Each
 * plan is a function-local static filled by a lambda, so it is built once and then shared
 * read-only. A field that a lambda leaves alone keeps its StorePlan default, which is how the
 * story store gets its 16 by 16 room with walls 3 high.
 */
#include "art/StoreLayout.h"

#include "art/Colour.h"
#include "core/LevelManager.h"

namespace game::store {

using content::Rgb;

// The first call builds all three plans, whichever mode is asked for.
const StorePlan& PlanFor(Modes mode) {
    static const StorePlan story = [] {
        StorePlan p;
        p.floor = Rgb(214, 210, 200);
        p.wall = Rgb(236, 228, 210);
        p.trim = Rgb(60, 130, 90);
        p.pallet = {-4.5f, 0.f, -5.6f};
        p.checkout = {5.f, 0.f, -4.5f};
        p.checkoutSize = {6.f, 5.f};
        // These points are shared by several routes. The entrance point lies 0.8 inside the front
        // wall (z = -8), and the aisle's x of 0.75 is midway between the two shelves at -2.5 and
        // 4, so moving a shelf means moving the aisle too.
        const glm::vec3 in{0.f, 0.f, -7.2f}, aisle{0.75f, 0.f, -2.f};
        p.racks = {
            {kFridge, 3, 6, {-4.f, 0.f, 7.3f}, {in, aisle, {0.75f, 0.f, 5.6f}}},
            {kProduce, 2, 5, {-5.5f, 0.f, -1.2f}, {in, {-1.f, 0.f, -3.f}}},
            {kShelf, 3, 8, {-2.5f, 0.f, 3.0f}, {in, aisle}},
            {kShelf, 3, 8, {4.f, 0.f, 3.0f}, {in, aisle}},
        };
        return p;
    }();
    // A longer hall with a second produce stand.
    static const StorePlan sniper = [] {
        StorePlan p;
        // Only the width grows, to 18 units; depth and wall height keep their defaults.
        p.halfWidth = 9.f;
        p.floor = Rgb(190, 196, 204);
        p.wall = Rgb(220, 226, 236);
        p.trim = Rgb(50, 80, 150);
        p.pallet = {-5.f, 0.f, -5.6f};
        p.checkout = {5.5f, 0.f, -4.5f};
        p.checkoutSize = {6.f, 5.f};
        const glm::vec3 in{0.f, 0.f, -7.2f}, aisle{0.f, 0.f, -1.5f};
        // The fridge and the second produce stand share the back wall, so both routes pass between
        // the shelves to the same point at z = 5.6.
        p.racks = {
            {kFridge, 3, 7, {-4.5f, 0.f, 7.3f}, {in, aisle, {0.f, 0.f, 5.6f}}},
            {kProduce, 2, 6, {-6.f, 0.f, -1.2f}, {in, {-1.f, 0.f, -3.f}}},
            {kShelf, 3, 8, {-3.5f, 0.f, 3.0f}, {in, aisle}},
            {kShelf, 2, 8, {3.5f, 0.f, 3.0f}, {in, aisle}},
            {kProduce, 2, 4, {4.5f, 0.f, 7.3f}, {in, aisle, {0.f, 0.f, 5.6f}}},
        };
        return p;
    }();
    // A warehouse store: big fridges and tall shelves.
    static const StorePlan tank = [] {
        StorePlan p;
        p.halfWidth = 9.f;
        // The front wall is now at z = -9, so the pallet, checkout and entrance point sit one unit
        // further forward than in the other plans, and the fridge one unit further back.
        p.halfDepth = 9.f;
        p.wallHeight = 3.5f;
        p.floor = Rgb(150, 150, 146);
        p.wall = Rgb(200, 196, 186);
        p.trim = Rgb(200, 120, 30);
        p.pallet = {-5.f, 0.f, -6.6f};
        p.checkout = {5.5f, 0.f, -5.5f};
        p.checkoutSize = {6.f, 5.f};
        const glm::vec3 in{0.f, 0.f, -8.2f}, aisle{0.5f, 0.f, -2.5f};
        p.racks = {
            {kFridge, 3, 8, {-4.f, 0.f, 8.3f}, {in, aisle, {0.5f, 0.f, 6.6f}}},
            {kShelf, 3, 8, {-3.f, 0.f, 3.5f}, {in, aisle}},
            {kShelf, 3, 8, {4.f, 0.f, 3.5f}, {in, aisle}},
            {kProduce, 2, 6, {-6.f, 0.f, -1.5f}, {in, {-1.f, 0.f, -3.5f}}},
        };
        return p;
    }();
    return ByMode(mode, story, sniper, tank);
}

}  // namespace game::store
