/*
 * Lays out a deterministic scene in a world: positions, colours and shapes all come from loop
 * counters, so the same two counts give the same picture on each run. Everything is an object
 * placed at a point, with one or more mesh renderers hung on it at local offsets. The floor refers
 * to its picture by name only, and building the store does not register that picture. A caller
 * that wants the tiles drawn from memory therefore registers the tile with the engine as well.
 */
#pragma once
// A store-like scene built from mesh renderers, for window tests and the client benchmark: a
// tiled floor, painted walls, shelves stocked with goods of several shapes, a counter and a
// crowd of customers, seen by a main camera at eye height near the entrance.

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiSprite.h"
#include "platform/scene/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace store_fixture {

using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveShape;

// Each call adds a further renderer to the same object, so a shelf or a person is one object with
// several parts. The returned reference lets the caller set what the parameters leave out, such as
// the floor's texture and tiling.
inline MeshRenderer& Part(GameObject& go, PrimitiveShape shape, glm::vec4 color, glm::vec3 offset,
                          glm::vec3 scale) {
    auto& mr = go.AddComponent<MeshRenderer>();
    mr.shape = shape;
    mr.color = color;
    mr.offset = offset;
    mr.scale = scale;
    return mr;
}

// The position is local, so it is relative to `parent` when one is given. The store passes none,
// and its positions are world positions.
inline GameObject& Object(engine::World& w, std::string name, glm::vec3 pos,
                          GameObject* parent = nullptr) {
    GameObject& go = w.CreateObject(std::move(name), parent);
    go.transform().setLocalPosition(pos);
    return go;
}

// A light two-tone floor tile, registered as a picture for mesh renderers.
inline void RegisterFloorTile(engine::Engine& eng) {
    auto tile = std::make_shared<engine::ui::Sprite>();
    tile->name = "Textures/FloorTile";
    tile->width = tile->height = 64;
    tile->rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Grout runs along two edges only. When the tile repeats, the next tile supplies the
            // other edge, so the lines stay 2 texels wide rather than 4.
            const bool grout = x < 2 || y < 2;
            // True where exactly one coordinate is in its first half, which makes a two by two
            // chequer: (10, 40) is dark, (40, 40) is light.
            const bool dark = (x < 32) != (y < 32);
            const unsigned char v = grout ? 200 : dark ? 226 : 246;
            unsigned char* p = &tile->rgba[static_cast<std::size_t>((y * 64 + x) * 4)];
            p[0] = v;
            // Green and blue drop a little below red for a warm tint: a dark texel is 226, 222,
            // 214. The lowest start value is 200, so the subtraction cannot wrap.
            p[1] = static_cast<unsigned char>(v - (dark ? 4 : 2));
            p[2] = static_cast<unsigned char>(v - (dark ? 12 : 8));
            p[3] = 255;
        }
    // The name must equal the texture name BuildStore gives the floor.
    eng.resources().Register<engine::ui::Sprite>(tile->name, tile);
}

// Builds the store into the open world: `customers` people and `goods` items on the shelves.
inline void BuildStore(engine::World& w, int customers, int goods) {
    const glm::vec4 wall{0.98f, 0.93f, 0.84f, 1.f}, trim{0.33f, 0.62f, 0.86f, 1.f};
    const glm::vec4 shelfColor{0.93f, 0.95f, 0.97f, 1.f}, shelfEdge{0.96f, 0.55f, 0.25f, 1.f};

    auto& cam = Object(w, "Main Camera", {0.f, 1.7f, -8.5f});
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().fieldOfView = 60.f;
    // A positive turn about x tips the +z view downwards. From 1.7 up, 8 degrees meets the floor
    // about 12 units ahead, between the two shelf rows.
    cam.transform().setLocalRotation(glm::angleAxis(glm::radians(8.f), glm::vec3(1, 0, 0)));

    auto& floor = Object(w, "Floor", {0.f, 0.f, 0.f});
    auto& tiles = Part(floor, PrimitiveShape::Plane, glm::vec4(1.f), {}, {20.f, 1.f, 22.f});
    tiles.texture = "Textures/FloorTile";
    // Tiling is half the scale on both axes (20 to 10, 22 to 11), so the pattern stays square.
    // Change both together.
    tiles.uvTiling = {10.f, 11.f};
    tiles.castShadows = false;

    // Only the far end and the two sides have walls; the end behind the camera stays open. The
    // trim centres lie 0.12 inside the wall centres, so the strips stand out from the wall faces
    // instead of sharing a plane with them.
    auto& walls = Object(w, "Walls", {});
    Part(walls, PrimitiveShape::Box, wall, {0.f, 2.f, 11.f}, {20.f, 4.f, 0.2f});
    Part(walls, PrimitiveShape::Box, wall, {-10.f, 2.f, 0.f}, {0.2f, 4.f, 22.f});
    Part(walls, PrimitiveShape::Box, wall, {10.f, 2.f, 0.f}, {0.2f, 4.f, 22.f});
    Part(walls, PrimitiveShape::Box, trim, {0.f, 0.15f, 10.88f}, {20.f, 0.3f, 0.05f});
    Part(walls, PrimitiveShape::Box, trim, {-9.88f, 0.15f, 0.f}, {0.05f, 0.3f, 22.f});
    Part(walls, PrimitiveShape::Box, trim, {9.88f, 0.15f, 0.f}, {0.05f, 0.3f, 22.f});

    // Shelves in two rows of three, each with three boards.
    const int shelves = 6;
    // Rounded up so that every good finds a place. With 20 goods this is 4: the first five shelves
    // take 4 each and the last stays empty.
    const int perShelf = (goods + shelves - 1) / shelves;
    const glm::vec4 goodsColors[] = {{0.95f, 0.30f, 0.28f, 1.f}, {0.28f, 0.62f, 0.95f, 1.f},
                                     {0.99f, 0.80f, 0.22f, 1.f}, {0.35f, 0.78f, 0.42f, 1.f},
                                     {0.62f, 0.40f, 0.80f, 1.f}, {1.00f, 0.58f, 0.20f, 1.f}};
    int placed = 0;
    for (int s = 0; s < shelves; ++s) {
        const float x = (s % 3 - 1) * 5.5f;
        const float z = s < 3 ? 2.f : 7.f;
        auto& shelf = Object(w, "Shelf" + std::to_string(s), {x, 0.f, z});
        Part(shelf, PrimitiveShape::Box, shelfColor, {0.f, 1.f, 0.3f}, {3.6f, 2.f, 0.08f});
        Part(shelf, PrimitiveShape::Box, shelfColor, {-1.8f, 1.f, 0.f}, {0.08f, 2.f, 0.7f});
        Part(shelf, PrimitiveShape::Box, shelfColor, {1.8f, 1.f, 0.f}, {0.08f, 2.f, 0.7f});
        for (int b = 0; b < 3; ++b) {
            const float y = 0.15f + b * 0.65f;
            Part(shelf, PrimitiveShape::Box, shelfColor, {0.f, y, 0.f}, {3.6f, 0.05f, 0.7f});
            // The coloured strip sits on the -z side, which faces the camera; the back panel is at
            // +z.
            Part(shelf, PrimitiveShape::Box, shelfEdge, {0.f, y, -0.36f}, {3.6f, 0.08f, 0.02f});
        }
        // `placed` runs on across shelves and numbers the goods, while `i` restarts on each shelf.
        // The second condition stops in the middle of a shelf once the goods run out.
        for (int i = 0; i < perShelf && placed < goods; ++i, ++placed) {
            // Goods go to the three boards in turn before moving one slot along. With 10 per shelf
            // there are 4 slots, and i = 7 gives board 1, slot 2, gx = 0.4. The loop body runs
            // only when perShelf is at least 1, so `slots` is not zero.
            const int board = i % 3, slot = i / 3;
            const int slots = (perShelf + 2) / 3;
            const float gx =
                -1.6f + 3.2f * (static_cast<float>(slot) + 0.5f) / static_cast<float>(slots);
            // The board's height plus half its 0.05 thickness, so goods rest on its upper face.
            // Keep this in step with `y` above.
            const float gy = 0.175f + board * 0.65f;
            auto& item = Object(w, "Good" + std::to_string(placed), {x + gx, gy, z - 0.05f});
            // Neighbouring goods differ by one colour, since 7 leaves 1 when divided by 6, and `s`
            // shifts the start for each shelf.
            const glm::vec4 c = goodsColors[(placed * 7 + s) % 6];
            // The main part's y offset is half its height, which puts its base at the object's
            // origin. A bottle costs two renderers, the other shapes one, which matters when
            // counting draws.
            switch (placed % 4) {
                case 0:  // carton
                    Part(item, PrimitiveShape::Box, c, {0.f, 0.16f, 0.f}, {0.16f, 0.32f, 0.12f});
                    break;
                case 1:  // can
                    Part(item, PrimitiveShape::Cylinder, c, {0.f, 0.09f, 0.f},
                         {0.12f, 0.18f, 0.12f});
                    break;
                case 2:  // bottle
                    Part(item, PrimitiveShape::Cylinder, c, {0.f, 0.13f, 0.f},
                         {0.11f, 0.26f, 0.11f});
                    Part(item, PrimitiveShape::Cylinder, glm::vec4(1.f), {0.f, 0.3f, 0.f},
                         {0.04f, 0.08f, 0.04f});
                    break;
                default:  // fruit
                    Part(item, PrimitiveShape::Sphere, c, {0.f, 0.07f, 0.f}, glm::vec3(0.14f));
                    break;
            }
        }
    }

    auto& counter = Object(w, "Counter", {-5.f, 0.f, -3.f});
    Part(counter, PrimitiveShape::Box, {0.98f, 0.74f, 0.36f, 1.f}, {0.f, 0.5f, 0.f},
         {3.f, 1.f, 1.f});
    Part(counter, PrimitiveShape::Box, {0.25f, 0.27f, 0.33f, 1.f}, {0.8f, 1.15f, 0.f},
         {0.5f, 0.3f, 0.4f});

    // Customers of varied build and clothing wander the aisles.
    const glm::vec4 clothes[] = {{0.85f, 0.25f, 0.35f, 1.f},
                                 {0.20f, 0.55f, 0.80f, 1.f},
                                 {0.95f, 0.75f, 0.25f, 1.f},
                                 {0.30f, 0.70f, 0.45f, 1.f},
                                 {0.55f, 0.35f, 0.75f, 1.f}};
    const glm::vec4 skin{0.96f, 0.80f, 0.66f, 1.f};
    // Fractional steps spread people without a random generator. Customer 3 gets 0.854 and 0.331,
    // so x is about 5.7 and z about 0.3. x stays within -8 to 8 and z within -4 to 9.
    for (int i = 0; i < customers; ++i) {
        const float x = -8.f + 16.f * std::fmod(i * 0.618f, 1.f);
        const float z = -4.f + 13.f * std::fmod(i * 0.377f + 0.2f, 1.f);
        auto& person = Object(w, "Customer" + std::to_string(i), {x, 0.f, z});
        person.transform().setLocalRotation(
            glm::angleAxis(glm::radians(i * 47.f), glm::vec3(0, 1, 0)));
        // Varies from 0.9 to 1.15 and scales only the body's width and depth; the height is fixed,
        // so the head's fixed offset suits every build.
        const float build = 0.9f + 0.25f * std::fmod(i * 0.43f, 1.f);
        Part(person, PrimitiveShape::Capsule, clothes[i % 5], {0.f, 0.95f, 0.f},
             {build * 0.9f, 1.1f, build * 0.7f});
        Part(person, PrimitiveShape::Sphere, skin, {0.f, 1.68f, 0.f}, glm::vec3(0.3f));
        Part(person, PrimitiveShape::Box, {0.2f, 0.22f, 0.3f, 1.f}, {-0.12f, 0.25f, 0.f},
             {0.14f, 0.5f, 0.16f});
        Part(person, PrimitiveShape::Box, {0.2f, 0.22f, 0.3f, 1.f}, {0.12f, 0.25f, 0.f},
             {0.14f, 0.5f, 0.16f});
    }
}

}  // namespace store_fixture
