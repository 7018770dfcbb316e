/*
 * Draws the shop's icons and builds the matching 3D fittings from code, using two tables keyed by
 * id. AddShopArt walks the picture table, paints each entry on a fresh canvas and registers the
 * result as a sprite. BuildStoreFittings walks the plan table, builds each model from primitive
 * shapes, places it by the room's half sizes and leaves it inactive in the StoreFittings list. The
 * eleven fitting ids also name the first eleven pictures, so a new fitting normally needs an entry
 * in both tables.
 */
#include "economy/ShopFittings.h"
#include "art/Shapes.h"
#include "art/StoreLayout.h"
#include "art/Colour.h"

#include "art/IconCanvas.h"
#include "economy/StoreFittings.h"
#include "platform/engine/ui/UiSprite.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game::content {

namespace {

using engine::GameObject;
using S = engine::PrimitiveShape;

// These colours are shared by the icons and the models, so changing one alters both the shop
// picture and the object in the room.
const glm::vec4 kSteel = Rgb(200, 204, 210);
const glm::vec4 kWhiteMetal = Rgb(236, 240, 245);
const glm::vec4 kGlass = Rgb(170, 210, 235);
const glm::vec4 kWood = Rgb(170, 120, 70);
const glm::vec4 kLeaf = Rgb(70, 160, 70);
const glm::vec4 kRed = Rgb(214, 52, 52);
const glm::vec4 kBlue = Rgb(60, 120, 200);
const glm::vec4 kYellow = Rgb(250, 200, 30);
const glm::vec4 kPink = Rgb(255, 90, 170);

// ---------------------------------------------------------------- pictures

using Paint = std::function<void(IconCanvas&)>;

// Paints four goods side by side, standing on y and reaching up by h, since v grows downward on
// the canvas. From 0.24 to 0.76 the step is 0.13, and the 0.01 margin on both sides leaves boxes
// 0.11 wide.
void Goods(IconCanvas& cv, float x0, float x1, float y, float h) {
    const glm::vec4 c[] = {kRed, kYellow, kBlue, kLeaf};
    const int n = 4;
    const float step = (x1 - x0) / n;
    for (int i = 0; i < n; ++i)
        cv.Rect(x0 + step * static_cast<float>(i) + 0.01f, y - h,
                x0 + step * static_cast<float>(i + 1) - 0.01f, y, c[i % 4]);
}

// Built once, on the first call. The first three tab icons reuse entries by position: 1 is Fridge,
// 5 is Basket and 7 is Plant, so inserting or reordering entries before them changes what the tabs
// show. Their lambdas call Pictures() only while painting, after the table is complete; calling it
// during construction would re-enter the static's initialisation. Within a picture, later shapes
// cover earlier ones, so the order of calls matters.
const std::vector<std::pair<const char*, Paint>>& Pictures() {
    static const std::vector<std::pair<const char*, Paint>> pictures{
        {"Shelf",
         [](IconCanvas& cv) {
             // The dark rectangle goes first and a smaller one covers it, leaving an outline 0.03
             // wide. The same trick outlines several of the pictures below.
             cv.Rect(0.18f, 0.12f, 0.82f, 0.90f, kIconEdge);
             cv.Rect(0.21f, 0.15f, 0.79f, 0.87f, kWood * glm::vec4(1.1f, 1.1f, 1.1f, 1.f));
             for (float y : {0.36f, 0.60f, 0.84f}) {
                 cv.Rect(0.21f, y, 0.79f, y + 0.03f, kWood);
                 Goods(cv, 0.24f, 0.76f, y, 0.14f);
             }
         }},
        {"Fridge",
         [](IconCanvas& cv) {
             cv.Rect(0.24f, 0.08f, 0.76f, 0.92f, kIconEdge);
             cv.Rect(0.27f, 0.11f, 0.73f, 0.89f, kWhiteMetal);
             cv.Rect(0.31f, 0.16f, 0.69f, 0.84f, kGlass);
             for (float y : {0.38f, 0.60f, 0.82f}) Goods(cv, 0.33f, 0.67f, y, 0.12f);
             // Painted after the goods as a header strip; its lower edge at 0.16 meets the top of
             // the glass.
             cv.Rect(0.27f, 0.11f, 0.73f, 0.16f, kBlue);
         }},
        {"Freezer",
         [](IconCanvas& cv) {
             cv.Rect(0.12f, 0.42f, 0.88f, 0.86f, kIconEdge);
             cv.Rect(0.15f, 0.45f, 0.85f, 0.83f, kWhiteMetal);
             cv.Rect(0.14f, 0.34f, 0.86f, 0.46f, kGlass);
             cv.Rect(0.18f, 0.58f, 0.82f, 0.64f, kBlue);
             for (float x : {0.3f, 0.5f, 0.7f}) cv.Ellipse(x, 0.22f, 0.035f, 0.035f, kBlue);
         }},
        {"Scanner",
         [](IconCanvas& cv) {
             cv.Rect(0.44f, 0.45f, 0.56f, 0.88f, kSteel);
             cv.Rect(0.30f, 0.84f, 0.70f, 0.90f, kIconEdge);
             cv.Rect(0.26f, 0.18f, 0.74f, 0.46f, kIconEdge);
             cv.Rect(0.30f, 0.22f, 0.70f, 0.42f, Rgb(60, 200, 120));
             cv.Rect(0.30f, 0.31f, 0.70f, 0.33f, kRed);
         }},
        {"Trolley",
         [](IconCanvas& cv) {
             // The left side slants inward going down: the limit on u is 0.18 at v = 0.30 and
             // about 0.29 at v = 0.66, while the right side stays at 0.80.
             cv.Fill(
                 [](float u, float v) {
                     return v > 0.30f && v < 0.66f && u > 0.18f + (v - 0.3f) * 0.3f && u < 0.80f;
                 },
                 kSteel);
             for (float y : {0.40f, 0.50f, 0.60f}) cv.Rect(0.22f, y, 0.80f, y + 0.02f, kIconEdge);
             cv.Rect(0.12f, 0.22f, 0.30f, 0.26f, kRed);
             cv.Ellipse(0.34f, 0.82f, 0.07f, 0.07f, kIconEdge);
             cv.Ellipse(0.72f, 0.82f, 0.07f, 0.07f, kIconEdge);
         }},
        {"Basket",
         [](IconCanvas& cv) {
             cv.Fill(
                 [](float u, float v) {
                     // Scaling v by 1.4 flattens the ring, and v < 0.46 keeps its upper half as
                     // the handle. Its top lies at about 0.46 - 0.26 / 1.4 = 0.27.
                     const float d = std::hypot(u - 0.5f, (v - 0.46f) * 1.4f);
                     return d <= 0.26f && d >= 0.21f && v < 0.46f;
                 },
                 kIconEdge);
             // Starts at 0.44, slightly above the handle's ends at 0.46, so no gap shows between
             // them. The half width narrows from 0.34 at the rim to 0.26 at the bottom.
             cv.Fill(
                 [](float u, float v) {
                     return v > 0.44f && v < 0.84f &&
                            std::abs(u - 0.5f) < 0.34f - (v - 0.44f) * 0.2f;
                 },
                 kRed);
             // The bands reach 0.28 to each side of the middle, which is the basket's half width
             // at v = 0.74, so even the lowest band fits the tapered body.
             for (float y : {0.54f, 0.64f, 0.74f})
                 cv.Rect(0.22f, y, 0.78f, y + 0.02f, Rgb(150, 30, 34));
         }},
        {"ShelfLights",
         [](IconCanvas& cv) {
             cv.Rect(0.12f, 0.26f, 0.88f, 0.36f, kIconEdge);
             cv.Rect(0.15f, 0.28f, 0.85f, 0.34f, Rgb(255, 250, 200));
             // A cone of light whose half width grows from 0.1 under the lamp to 0.4 at the goods.
             // Only alpha is scaled, to 0.6, so the tile shows through; the goods come afterwards
             // to stay in front of the light.
             cv.Fill(
                 [](float u, float v) {
                     return v > 0.36f && v < 0.86f &&
                            std::abs(u - 0.5f) < 0.1f + (v - 0.36f) * 0.6f;
                 },
                 Rgb(255, 240, 150) * glm::vec4(1, 1, 1, 0.6f));
             Goods(cv, 0.22f, 0.78f, 0.86f, 0.12f);
         }},
        {"Plant",
         [](IconCanvas& cv) {
             // The pot tapers downward, from a half width of 0.2 at the rim to 0.13 at the base.
             cv.Fill(
                 [](float u, float v) {
                     return v > 0.62f && v < 0.9f &&
                            std::abs(u - 0.5f) < 0.2f - (v - 0.62f) * 0.25f;
                 },
                 Rgb(200, 100, 60));
             cv.Ellipse(0.5f, 0.40f, 0.18f, 0.24f, kLeaf);
             cv.Ellipse(0.34f, 0.50f, 0.14f, 0.10f, kLeaf * glm::vec4(0.85f, 0.9f, 0.85f, 1.f));
             cv.Ellipse(0.66f, 0.48f, 0.14f, 0.10f, kLeaf * glm::vec4(0.85f, 0.9f, 0.85f, 1.f));
         }},
        {"Poster",
         [](IconCanvas& cv) {
             cv.Rect(0.20f, 0.12f, 0.80f, 0.88f, kIconEdge);
             cv.Rect(0.23f, 0.15f, 0.77f, 0.85f, kYellow);
             cv.Ellipse(0.5f, 0.42f, 0.16f, 0.16f, kRed);
             cv.Rect(0.30f, 0.66f, 0.70f, 0.72f, kIconEdge);
             cv.Rect(0.34f, 0.76f, 0.66f, 0.80f, kIconEdge);
         }},
        {"NeonSign",
         [](IconCanvas& cv) {
             cv.Rect(0.10f, 0.30f, 0.90f, 0.70f, Rgb(40, 30, 70));
             cv.Fill(
                 [](float u, float v) {
                     // Scaling v by 2.2 turns the circle into a wide ellipse: 0.3 to each side but
                     // only about 0.14 up and down, which keeps it inside the board's 0.30 to
                     // 0.70.
                     const float d = std::hypot(u - 0.5f, (v - 0.5f) * 2.2f);
                     return d < 0.3f && d > 0.24f;
                 },
                 kPink);
             cv.Rect(0.2f, 0.46f, 0.8f, 0.54f, Rgb(80, 240, 255));
         }},
        {"Lamp",
         [](IconCanvas& cv) {
             cv.Rect(0.47f, 0.36f, 0.53f, 0.86f, kIconEdge);
             cv.Rect(0.32f, 0.84f, 0.68f, 0.90f, kIconEdge);
             // The shade widens downward, from a half width of 0.12 to about 0.28, and is painted
             // last to cover the top of the pole.
             cv.Fill(
                 [](float u, float v) {
                     return v > 0.12f && v < 0.38f &&
                            std::abs(u - 0.5f) < 0.12f + (v - 0.12f) * 0.6f;
                 },
                 kYellow);
         }},
        // tabs
        {"TabEquipment", [](IconCanvas& cv) { Pictures()[1].second(cv); }},
        {"TabUpgrades", [](IconCanvas& cv) { Pictures()[5].second(cv); }},
        {"TabDecor", [](IconCanvas& cv) { Pictures()[7].second(cv); }},
        {"TabSeasonal",
         [](IconCanvas& cv) {
             cv.Fill(
                 [](float u, float v) {
                     const float a = std::atan2(v - 0.52f, u - 0.5f);
                     const float r = std::hypot(u - 0.5f, v - 0.52f);
                     // A five-pointed star in polar form: the radius swings between 0.18 + 0.14 =
                     // 0.32 at the tips and 0.18 - 0.14 = 0.04 between them. One tip points right,
                     // where the angle is 0.
                     return r < 0.18f + 0.14f * std::cos(5.f * a);
                 },
                 kYellow);
         }},
        // statistics
        {"StatCapacity",
         [](IconCanvas& cv) {
             cv.Rect(0.18f, 0.52f, 0.48f, 0.84f, kWood);
             cv.Rect(0.52f, 0.52f, 0.82f, 0.84f, kWood);
             cv.Rect(0.35f, 0.18f, 0.65f, 0.50f, kWood * glm::vec4(1.15f, 1.15f, 1.15f, 1.f));
         }},
        {"StatStrength",
         [](IconCanvas& cv) {
             cv.Rect(0.22f, 0.46f, 0.78f, 0.54f, kIconEdge);
             cv.Rect(0.14f, 0.30f, 0.26f, 0.70f, kIconEdge);
             cv.Rect(0.74f, 0.30f, 0.86f, 0.70f, kIconEdge);
         }},
        {"StatCooling",
         [](IconCanvas& cv) {
             // Three bars through the centre at 0, 60 and 120 degrees, in radians, make a
             // six-armed flake. The first test is the distance from the bar's axis, the second
             // limits the arm's length.
             for (float a : {0.f, 1.047f, 2.094f})
                 cv.Fill(
                     [a](float u, float v) {
                         const float x = u - 0.5f, y = v - 0.5f;
                         return std::abs(x * std::sin(a) - y * std::cos(a)) < 0.035f &&
                                std::hypot(x, y) < 0.34f;
                     },
                     kBlue);
         }},
        {"StatSpeed",
         [](IconCanvas& cv) {
             cv.Fill(
                 [](float u, float v) {
                     // Two slanted strips form a bolt, both drifting left as v grows. They overlap
                     // between v = 0.48 and 0.52, so the halves join without a gap.
                     return (v < 0.52f && u > 0.58f - v * 0.5f && u < 0.74f - v * 0.5f + 0.12f &&
                             v > 0.12f) ||
                            (v >= 0.48f && v < 0.9f && u > 0.66f - v * 0.5f &&
                             u < 0.84f - v * 0.5f);
                 },
                 kYellow);
         }},
        {"StatCharm",
         [](IconCanvas& cv) {
             cv.Ellipse(0.38f, 0.40f, 0.14f, 0.14f, kPink);
             cv.Ellipse(0.62f, 0.40f, 0.14f, 0.14f, kPink);
             cv.Fill(
                 [](float u, float v) {
                     // The triangle starts 0.42 * 0.62 = 0.26 wide on each side, matching the
                     // outer edges of the two circles, and closes to a point at v = 0.82.
                     return v > 0.40f && v < 0.82f && std::abs(u - 0.5f) < (0.82f - v) * 0.62f;
                 },
                 kPink);
         }},
    };
    return pictures;
}

// ---------------------------------------------------------------- fittings

void Solid(GameObject& go, glm::vec3 size) {
    // The box is centred at half its height so that it stands on the floor: a height of 2.0 gives
    // a centre at 1.0 and a span from 0 to 2.
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setCenter({0.f, size.y * 0.5f, 0.f});
}

// Goods on a board: a row of small coloured boxes.
void Row(GameObject& go, float y, float width, float z) {
    // The boxes sit 0.2 apart, and y is the surface they stand on. A width of 1.6 gives 8 boxes
    // with centres from -0.7 to 0.7, and the sixth takes the first colour again. A width below 0.2
    // draws nothing.
    const glm::vec4 c[] = {kRed, kYellow, kBlue, kLeaf, Rgb(250, 140, 20)};
    const int n = static_cast<int>(width / 0.2f);
    for (int i = 0; i < n; ++i)
        Draw(go, S::Box, c[i % 5],
             {-width * 0.5f + 0.1f + 0.2f * static_cast<float>(i), y + 0.1f, z},
             {0.14f, 0.2f, 0.16f});
}

// Each model stands on the floor at its origin with its front to -z (into the room after the
// placement's turn).
using Build = std::function<void(GameObject&)>;
// One fitting: the id names both the object and its StoreFittings entry, build adds the shapes in
// the object's own space, and at with yaw place the whole object. Placement can therefore change
// without touching the model.
struct FittingPlan {
    const char* id;
    Build build;
    // Position and turn about the vertical axis, from the room's half sizes.
    std::function<glm::vec3(float hw, float hd)> at;
    // In degrees. 90 turns the front from -z to -x, for fittings by the +x wall; -90 turns it to
    // +x, for the opposite wall.
    float yaw;
};

const std::vector<FittingPlan>& Plans() {
    static const std::vector<FittingPlan> plans{
        {"Shelf",
         [](GameObject& go) {
             Draw(go, S::Box, kWood, {0, 0.9f, 0.2f}, {1.8f, 1.8f, 0.06f});
             for (float x : {-0.88f, 0.88f})
                 Draw(go, S::Box, kWood, {x, 0.9f, 0}, {0.06f, 1.8f, 0.46f});
             for (float y : {0.15f, 0.7f, 1.25f}) {
                 Draw(go, S::Box, kWood * glm::vec4(1.1f, 1.1f, 1.1f, 1.f), {0, y, 0},
                      {1.76f, 0.04f, 0.44f});
                 // Boards are 0.04 thick and centred on y, so adding 0.02 puts the goods on the
                 // upper face.
                 Row(go, y + 0.02f, 1.6f, -0.02f);
             }
             Solid(go, {1.8f, 1.8f, 0.5f});
         },
         [](float hw, float) { return glm::vec3(hw - 0.5f, 0.f, 6.4f); }, 90.f},
        {"Fridge",
         [](GameObject& go) {
             Draw(go, S::Box, kWhiteMetal, {0, 1.0f, 0.05f}, {1.2f, 2.0f, 0.7f});
             Draw(go, S::Box, kGlass * glm::vec4(1, 1, 1, 0.55f), {0, 1.0f, -0.31f},
                  {1.06f, 1.7f, 0.02f});
             for (float y : {0.35f, 0.85f, 1.35f}) Row(go, y, 1.0f, -0.1f);
             Draw(go, S::Box, kBlue, {0, 1.92f, -0.31f}, {1.2f, 0.14f, 0.03f});
             // The handle's back touches the front of the glass at z = -0.32, so moving the pane
             // means moving the handle too.
             Draw(go, S::Box, kSteel, {0.45f, 1.0f, -0.34f}, {0.04f, 0.5f, 0.04f});
             Solid(go, {1.2f, 2.0f, 0.8f});
         },
         [](float hw, float) { return glm::vec3(hw - 0.5f, 0.f, 4.5f); }, 90.f},
        {"Freezer",
         [](GameObject& go) {
             Draw(go, S::Box, kWhiteMetal, {0, 0.42f, 0}, {1.6f, 0.84f, 0.8f});
             Draw(go, S::Box, kGlass * glm::vec4(1, 1, 1, 0.6f), {0, 0.86f, 0},
                  {1.5f, 0.04f, 0.7f});
             Draw(go, S::Box, kBlue, {0, 0.55f, -0.41f}, {1.6f, 0.1f, 0.02f});
             const glm::vec4 ice[] = {Rgb(120, 200, 250), Rgb(250, 250, 255), Rgb(255, 170, 200)};
             for (int i = 0; i < 6; ++i)
                 Draw(go, S::Box, ice[i % 3], {-0.6f + 0.24f * static_cast<float>(i), 0.76f, 0.05f},
                      {0.18f, 0.12f, 0.3f});
             Solid(go, {1.6f, 0.9f, 0.8f});
         },
         [](float hw, float) { return glm::vec3(hw - 0.55f, 0.f, 2.6f); }, 90.f},
        {"Scanner",
         [](GameObject& go) {
             Draw(go, S::Cylinder, kIconEdge, {0, 0.02f, 0}, {0.4f, 0.04f, 0.4f});
             Draw(go, S::Cylinder, kSteel, {0, 0.6f, 0}, {0.08f, 1.2f, 0.08f});
             // Head and screen share the -15 degree tilt, which keeps the screen parallel to the
             // head; change both together.
             Draw(go, S::Box, kIconEdge, {0, 1.3f, 0}, {0.36f, 0.26f, 0.12f}, {-15, 0, 0});
             Draw(go, S::Box, Rgb(60, 200, 120), {0, 1.31f, -0.07f}, {0.28f, 0.16f, 0.01f},
                  {-15, 0, 0});
             Solid(go, {0.4f, 1.45f, 0.4f});
         },
         [](float hw, float) { return glm::vec3(hw - 0.5f, 0.f, 1.2f); }, 90.f},
        {"Trolley",
         [](GameObject& go) {
             Draw(go, S::Box, kSteel, {0, 0.62f, 0}, {0.55f, 0.45f, 0.85f});
             Draw(go, S::Box, kSteel * glm::vec4(0.9f, 0.9f, 0.9f, 1.f), {0, 0.3f, 0},
                  {0.5f, 0.04f, 0.8f});
             Draw(go, S::Cylinder, kRed, {0, 0.98f, 0.47f}, {0.05f, 0.6f, 0.05f}, {0, 0, 90});
             // Turned on their sides, the cylinders become wheels with axles along x. Their centre
             // height of 0.07 is half the 0.14 diameter, so they touch the floor.
             for (float x : {-0.22f, 0.22f})
                 for (float z : {-0.35f, 0.35f})
                     Draw(go, S::Cylinder, kIconEdge, {x, 0.07f, z}, {0.14f, 0.05f, 0.14f},
                          {0, 0, 90});
             Solid(go, {0.6f, 1.0f, 0.9f});
         },
         [](float, float hd) { return glm::vec3(-2.8f, 0.f, -hd + 0.9f); }, 10.f},
        {"Basket",
         [](GameObject& go) {
             // Four layers 0.1 high at steps of 0.12 leave gaps of 0.02 between them, and each
             // layer is slightly darker than the one below.
             for (int i = 0; i < 4; ++i)
                 Draw(go, S::Box, kRed * glm::vec4(1.f - 0.05f * static_cast<float>(i), 1, 1, 1),
                      {0, 0.12f + 0.12f * static_cast<float>(i), 0}, {0.5f, 0.1f, 0.36f});
             Draw(go, S::Box, kIconEdge, {0, 0.62f, 0}, {0.04f, 0.2f, 0.3f});
             Solid(go, {0.5f, 0.7f, 0.4f});
         },
         [](float, float hd) { return glm::vec3(-1.9f, 0.f, -hd + 0.6f); }, 0.f},
        {"ShelfLights",
         [](GameObject& go) {
             // Three lamps 2.2 wide, 3 apart, hang near a height of 2.9. Like the poster and the
             // neon sign, this plan adds no collider through Solid, as it takes up no floor space.
             for (float x : {-3.f, 0.f, 3.f}) {
                 Draw(go, S::Box, kIconEdge, {x, 2.9f, 0}, {2.2f, 0.06f, 0.2f});
                 Draw(go, S::Box, Rgb(255, 250, 210), {x, 2.86f, 0}, {2.1f, 0.03f, 0.16f})
                     .castShadows = false;
             }
         },
         [](float, float) { return glm::vec3(0.f, 0.f, 1.2f); }, 0.f},
        {"Plant",
         [](GameObject& go) {
             Draw(go, S::Cylinder, Rgb(200, 100, 60), {0, 0.22f, 0}, {0.45f, 0.44f, 0.45f});
             Draw(go, S::Sphere, kLeaf, {0, 0.85f, 0}, {0.7f, 0.9f, 0.7f});
             Draw(go, S::Sphere, kLeaf * glm::vec4(0.85f, 0.95f, 0.85f, 1.f), {0.18f, 1.2f, 0.05f},
                  {0.4f, 0.5f, 0.4f});
             Solid(go, {0.5f, 1.4f, 0.5f});
         },
         [](float hw, float) { return glm::vec3(hw - 0.6f, 0.f, -1.0f); }, 0.f},
        {"Poster",
         [](GameObject& go) {
             // The poster's layers step toward -z, its front, so that each shows in front of the
             // last: the frame ends at -0.015, the sheet at -0.03 and the disc and bar at -0.04.
             // Equal depths would make the surfaces flicker.
             Draw(go, S::Box, kIconEdge, {0, 1.7f, 0}, {1.0f, 1.3f, 0.03f});
             Draw(go, S::Box, kYellow, {0, 1.7f, -0.02f}, {0.92f, 1.22f, 0.02f});
             Draw(go, S::Cylinder, kRed, {0, 1.85f, -0.035f}, {0.5f, 0.01f, 0.5f}, {90, 0, 0});
             Draw(go, S::Box, kIconEdge, {0, 1.3f, -0.035f}, {0.6f, 0.08f, 0.01f});
         },
         [](float hw, float) { return glm::vec3(-hw + 0.12f, 0.f, 3.6f); }, -90.f},
        {"NeonSign",
         [](GameObject& go) {
             Draw(go, S::Box, Rgb(40, 30, 70), {0, 2.45f, 0}, {2.0f, 0.6f, 0.06f});
             Draw(go, S::Box, kPink, {0, 2.58f, -0.04f}, {1.7f, 0.06f, 0.03f}).castShadows = false;
             Draw(go, S::Box, Rgb(80, 240, 255), {0, 2.38f, -0.04f}, {1.3f, 0.06f, 0.03f})
                 .castShadows = false;
         },
         [](float, float hd) { return glm::vec3(2.0f, 0.f, hd - 0.12f); }, 0.f},
        {"Lamp",
         [](GameObject& go) {
             Draw(go, S::Cylinder, kIconEdge, {0, 0.02f, 0}, {0.4f, 0.04f, 0.4f});
             Draw(go, S::Cylinder, kIconEdge, {0, 0.85f, 0}, {0.05f, 1.7f, 0.05f});
             Draw(go, S::Cone, kYellow, {0, 1.8f, 0}, {0.5f, 0.35f, 0.5f});
             Solid(go, {0.4f, 1.9f, 0.4f});
         },
         [](float hw, float hd) { return glm::vec3(-hw + 0.6f, 0.f, hd - 0.6f); }, 0.f},
    };
    return plans;
}

}  // namespace

// Each picture gets its own 64 by 64 canvas, with the background tile laid down before the paint
// function runs. The path, such as ItemsImage/Shelf, is the key for looking the sprite up, so
// renaming an id also means changing the data that refers to it. The canvas is given up to
// ToSprite and must not be used afterwards.
void AddShopArt(engine::Engine& eng) {
    for (const auto& [id, paint] : Pictures()) {
        IconCanvas cv(64, 64);
        cv.Tile(kIconTile);
        paint(cv);
        const std::string path = std::string("ItemsImage/") + id;
        eng.resources().Register<engine::ui::Sprite>(path, std::move(cv).ToSprite(path));
    }
}

// Creates one Fittings object under the store root with a child for each plan. The children are
// built complete but inactive, so a fitting appears only once something activates it, and the list
// pairs each id with a handle for finding it.
void BuildStoreFittings(GameObject& storeRoot, Modes mode) {
    auto& w = storeRoot.world();
    w.Construct([&] {
        GameObject& root = w.CreateObject("Fittings", &storeRoot);
        auto& fittings = root.AddComponent<StoreFittings>();
        const glm::vec2 half = StoreRoomHalfSize(mode);
        for (const auto& plan : Plans()) {
            GameObject& go = w.CreateObject(plan.id, &root);
            // half.x is the half width along x and half.y the half depth along z. With a half
            // width of 6, the shelf lands at x = 5.5.
            go.transform().setLocalPosition(plan.at(half.x, half.y));
            go.transform().setLocalEulerAngles({0.f, plan.yaw, 0.f});
            plan.build(go);
            go.SetActive(false);
            fittings.Fittings.push_back({plan.id, engine::Handle<GameObject>(&go)});
        }
    });
}

}  // namespace game::content
