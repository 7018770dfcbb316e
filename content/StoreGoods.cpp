// The goods' looks, icons and object templates.

#include "content/StoreContent.h"
#include "art/Colour.h"
#include "art/IconCanvas.h"
#include "content/StoreGoods.h"

#include "data/ShopItem.h"
#include "market/Item.h"
#include "player/CheckClickTrigger.h"
#include "player/CurvedMotion.h"
#include "player/PickableObjectBehaviour.h"

#include "platform/engine/ui/UiOutline.h"
#include "platform/engine/ui/UiSprite.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

namespace game::store {

namespace {

using ::game::content::Rgb;

using engine::PrimitiveShape;

// One primitive of a look, in the piece's space (origin at the bottom centre).
struct Part {
    PrimitiveShape shape;
    glm::vec4 color;
    // Written with the label side at -z; AddParts negates z when it builds the renderer, so -0.112
    // here ends up at +0.112 on the piece.
    glm::vec3 offset;
    glm::vec3 scale;
    glm::vec3 rotation{0.f};
    // Also turns shadow casting off for the part in AddParts.
    bool label = false;  // carries the goods' icon as its texture
};

// Leaves `label` false, so a part made here keeps its plain colour; only Label makes one that
// takes the icon texture.
Part P(PrimitiveShape s, glm::vec4 c, glm::vec3 at, glm::vec3 size, glm::vec3 rot = {}) {
    return {s, c, at, size, rot, false};
}
Part Label(glm::vec3 at, glm::vec3 size) {
    return {PrimitiveShape::Box, glm::vec4(1.f), at, size, {}, true};
}

// A crate of three round fruit (two in front, one behind), an optional stalk on the one behind,
// and the crate's label.
std::vector<Part> FruitCrate(glm::vec4 crate, const glm::vec4 (&fruit)[3], float y, glm::vec3 size,
                             const Part* stalk = nullptr) {
    // The crate box is 0.06 high and centred at 0.03, so it stands on y = 0. `y` is the height of
    // the fruit centres and has to suit `size`, or the fruit float above the crate or sink into
    // it.
    std::vector<Part> parts{P(PrimitiveShape::Box, crate, {0, 0.03f, 0}, {0.28f, 0.06f, 0.22f}),
                            P(PrimitiveShape::Sphere, fruit[0], {-0.07f, y, -0.05f}, size),
                            P(PrimitiveShape::Sphere, fruit[1], {0.07f, y, -0.05f}, size),
                            P(PrimitiveShape::Sphere, fruit[2], {0.0f, y, 0.06f}, size)};
    // The stalk is copied into the list, so the caller may point at a local. Null, the default,
    // leaves it out.
    if (stalk) parts.push_back(*stalk);
    parts.push_back(Label({0, 0.03f, -0.112f}, {0.10f, 0.04f, 0.004f}));
    return parts;
}

// Silhouettes of the icons.
enum class IconShape {
    Carton,
    Can,
    Bottle,
    Box,
    Fruit,
    Bunch,
    Sack,
    Jar,
    Loaf,
    Wedge,
    Cup,
    Tray,
    Bar
};

// One kind of goods: the icon is drawn from `icon`, `main` and `accent`, the piece on the shelf
// from `parts`, and the collider from `size`. Nothing ties these together, so a change to one has
// to be carried to the others by hand.
struct GoodsLook {
    // The key LookOf compares with; the look GenericLook makes leaves it blank because it is never
    // searched for.
    const char* name;
    // Becomes the RackID of the pickable piece and the answer of RackClassOf.
    const char* rackClass;
    IconShape icon;
    // Colours the icon only. Authored parts carry their own colours, so changing `main` or
    // `accent` alone does not repaint the piece.
    glm::vec4 main;
    glm::vec4 accent;
    // Not computed from `parts`: when a part grows, this must be raised too, or the collider and
    // SizeOf fall short of what is drawn.
    glm::vec3 size;  // collider box, bottom at y = 0
    std::vector<Part> parts;
};

// Built on the first call and kept for the rest of the run. The vector is const and never changes
// afterwards, which is why LookOf can hand out pointers into it.
const std::vector<GoodsLook>& Looks() {
    using S = PrimitiveShape;
    static const std::vector<GoodsLook> looks = [] {
        std::vector<GoodsLook> v;
        const glm::vec4 white = Rgb(245, 245, 240), silver = Rgb(200, 204, 210);
        // ---- fridge ----
        v.push_back({"Milk",
                     kFridge,
                     IconShape::Carton,
                     white,
                     Rgb(40, 110, 210),
                     {0.24f, 0.40f, 0.24f},
                     {P(S::Box, white, {0, 0.15f, 0}, {0.22f, 0.30f, 0.22f}),
                      P(S::Box, white, {0, 0.33f, 0}, {0.22f, 0.09f, 0.155f}, {45, 0, 0}),
                      P(S::Box, Rgb(40, 110, 210), {0, 0.08f, 0}, {0.225f, 0.06f, 0.225f}),
                      Label({0, 0.18f, -0.112f}, {0.16f, 0.14f, 0.004f})}});
        // Parts are stacked by centre and height: the carton is 0.36 high around 0.18, so it ends
        // at 0.36, and the 0.06 cap around 0.39 runs from there to 0.42, the collider's height.
        v.push_back({"Juice",
                     kFridge,
                     IconShape::Carton,
                     Rgb(250, 150, 30),
                     Rgb(60, 170, 60),
                     {0.20f, 0.42f, 0.20f},
                     {P(S::Box, Rgb(250, 150, 30), {0, 0.18f, 0}, {0.18f, 0.36f, 0.18f}),
                      P(S::Cylinder, Rgb(60, 170, 60), {0.04f, 0.39f, 0}, {0.06f, 0.06f, 0.06f}),
                      Label({0, 0.20f, -0.092f}, {0.14f, 0.14f, 0.004f})}});
        // The red sheet is 0.285 by 0.205 over a 0.28 by 0.20 body. The slight overhang keeps its
        // side faces from coinciding with the body's, which would flicker.
        v.push_back(
            {"Cheese",
             kFridge,
             IconShape::Wedge,
             Rgb(250, 210, 60),
             Rgb(200, 60, 40),
             {0.30f, 0.14f, 0.22f},
             {P(S::Box, Rgb(250, 210, 60), {0, 0.06f, 0}, {0.28f, 0.12f, 0.20f}),
              P(S::Sphere, Rgb(225, 180, 40), {0.06f, 0.10f, -0.10f}, {0.04f, 0.04f, 0.02f}),
              P(S::Box, Rgb(200, 60, 40), {0, 0.125f, 0}, {0.285f, 0.01f, 0.205f}),
              Label({0, 0.06f, -0.102f}, {0.14f, 0.08f, 0.004f})}});
        v.push_back({"Yogurt",
                     kFridge,
                     IconShape::Cup,
                     white,
                     Rgb(235, 90, 150),
                     {0.18f, 0.20f, 0.18f},
                     {P(S::Cylinder, white, {0, 0.085f, 0}, {0.16f, 0.17f, 0.16f}),
                      P(S::Cylinder, Rgb(235, 90, 150), {0, 0.18f, 0}, {0.17f, 0.02f, 0.17f}),
                      Label({0, 0.09f, -0.082f}, {0.10f, 0.08f, 0.004f})}});
        // Read as full heights, the scales leave no gaps: base 0 to 0.01, body 0.01 to 0.23, lid
        // 0.23 to 0.25.
        v.push_back({"Soda",
                     kFridge,
                     IconShape::Can,
                     Rgb(210, 30, 40),
                     silver,
                     {0.14f, 0.26f, 0.14f},
                     {P(S::Cylinder, Rgb(210, 30, 40), {0, 0.12f, 0}, {0.13f, 0.22f, 0.13f}),
                      P(S::Cylinder, silver, {0, 0.24f, 0}, {0.12f, 0.02f, 0.12f}),
                      P(S::Cylinder, silver, {0, 0.005f, 0}, {0.12f, 0.01f, 0.12f}),
                      Label({0, 0.12f, -0.066f}, {0.08f, 0.10f, 0.004f})}});
        // ---- shelf ----
        v.push_back(
            {"Bread",
             kShelf,
             IconShape::Loaf,
             Rgb(190, 120, 60),
             Rgb(240, 220, 170),
             {0.32f, 0.18f, 0.18f},
             {P(S::Box, Rgb(190, 120, 60), {0, 0.06f, 0}, {0.30f, 0.12f, 0.16f}),
              P(S::Cylinder, Rgb(205, 140, 70), {0, 0.12f, 0}, {0.16f, 0.30f, 0.10f}, {0, 0, 90}),
              P(S::Box, Rgb(240, 220, 170), {0, 0.06f, -0.081f}, {0.12f, 0.06f, 0.004f}),
              Label({0, 0.06f, -0.083f}, {0.08f, 0.05f, 0.003f})}});
        // The red strip and the label both sit on the front face at z = -0.04. They stay apart in
        // height, the strip from 0.27 to 0.33 and the label from 0.075 to 0.225, so neither hides
        // the other.
        v.push_back({"Cereal",
                     kShelf,
                     IconShape::Box,
                     Rgb(250, 200, 30),
                     Rgb(220, 40, 40),
                     {0.24f, 0.36f, 0.10f},
                     {P(S::Box, Rgb(250, 200, 30), {0, 0.17f, 0}, {0.22f, 0.34f, 0.08f}),
                      P(S::Box, Rgb(220, 40, 40), {0, 0.30f, -0.0405f}, {0.22f, 0.06f, 0.004f}),
                      Label({0, 0.15f, -0.042f}, {0.15f, 0.15f, 0.004f})}});
        v.push_back({"Coffee",
                     kShelf,
                     IconShape::Jar,
                     Rgb(90, 55, 30),
                     Rgb(230, 200, 150),
                     {0.16f, 0.24f, 0.16f},
                     {P(S::Cylinder, Rgb(90, 55, 30), {0, 0.10f, 0}, {0.15f, 0.20f, 0.15f}),
                      P(S::Cylinder, Rgb(40, 30, 25), {0, 0.215f, 0}, {0.13f, 0.03f, 0.13f}),
                      Label({0, 0.10f, -0.076f}, {0.09f, 0.09f, 0.004f})}});
        // Here the pale patch and the label share the front side by side: the label covers x from
        // -0.10 to -0.02, the patch from 0.005 to 0.095.
        v.push_back(
            {"Pasta",
             kShelf,
             IconShape::Box,
             Rgb(40, 80, 180),
             Rgb(245, 215, 120),
             {0.26f, 0.14f, 0.10f},
             {P(S::Box, Rgb(40, 80, 180), {0, 0.065f, 0}, {0.24f, 0.13f, 0.08f}),
              P(S::Box, Rgb(245, 215, 120), {0.05f, 0.065f, -0.0405f}, {0.09f, 0.06f, 0.004f}),
              Label({-0.06f, 0.065f, -0.042f}, {0.08f, 0.08f, 0.004f})}});
        // The sack body ends at 0.24, where the cone that closes it begins; the green band around
        // 0.25 covers the joint.
        v.push_back({"Rice",
                     kShelf,
                     IconShape::Sack,
                     Rgb(236, 232, 220),
                     Rgb(120, 170, 60),
                     {0.22f, 0.30f, 0.14f},
                     {P(S::Box, Rgb(236, 232, 220), {0, 0.12f, 0}, {0.20f, 0.24f, 0.12f}),
                      P(S::Cone, Rgb(236, 232, 220), {0, 0.27f, 0}, {0.14f, 0.06f, 0.10f}),
                      P(S::Cylinder, Rgb(120, 170, 60), {0, 0.25f, 0}, {0.10f, 0.015f, 0.08f}),
                      Label({0, 0.12f, -0.062f}, {0.12f, 0.12f, 0.004f})}});
        // ---- produce ----
        v.push_back(
            {"Apples",
             kProduce,
             IconShape::Fruit,
             Rgb(200, 30, 35),
             Rgb(70, 160, 50),
             {0.30f, 0.20f, 0.24f},
             [] {
                 // FruitCrate takes a reference to an array of exactly three colours, so the look
                 // is built in a lambda called on the spot, where the array and the stalk can be
                 // named locals.
                 const glm::vec4 red[3] = {Rgb(200, 30, 35), Rgb(215, 45, 40), Rgb(190, 25, 30)};
                 // Shares x = 0 and z = 0.06 with the third fruit of FruitCrate, so it lands on
                 // the one behind. Moving that fruit means moving the stalks as well.
                 const Part stalk =
                     P(S::Box, Rgb(70, 160, 50), {0.0f, 0.175f, 0.06f}, {0.03f, 0.01f, 0.015f});
                 return FruitCrate(Rgb(160, 110, 60), red, 0.11f, glm::vec3(0.11f), &stalk);
             }()});
        // The z rotations of 75 and 80 lay the capsules almost flat, and the y rotations of 15 and
        // -15 fan the outer two away from the first.
        v.push_back({"Bananas",
                     kProduce,
                     IconShape::Bunch,
                     Rgb(250, 225, 50),
                     Rgb(110, 80, 40),
                     {0.30f, 0.14f, 0.20f},
                     {P(S::Capsule, Rgb(250, 225, 50), {-0.05f, 0.05f, 0}, {0.08f, 0.28f, 0.08f},
                        {0, 0, 75}),
                      P(S::Capsule, Rgb(245, 215, 40), {0.0f, 0.06f, 0.05f}, {0.08f, 0.28f, 0.08f},
                        {0, 15, 80}),
                      P(S::Capsule, Rgb(250, 230, 60), {0.0f, 0.06f, -0.05f}, {0.08f, 0.28f, 0.08f},
                        {0, -15, 80}),
                      P(S::Cylinder, Rgb(110, 80, 40), {0.13f, 0.07f, 0}, {0.03f, 0.04f, 0.03f}),
                      Label({-0.02f, 0.09f, -0.09f}, {0.06f, 0.03f, 0.003f})}});
        v.push_back({"Oranges",
                     kProduce,
                     IconShape::Fruit,
                     Rgb(250, 140, 20),
                     Rgb(40, 140, 60),
                     {0.30f, 0.20f, 0.24f},
                     [] {
                         const glm::vec4 orange[3] = {Rgb(250, 140, 20), Rgb(245, 150, 30),
                                                      Rgb(240, 130, 15)};
                         // No stalk is passed, so the crate holds the fruit and the label only.
                         return FruitCrate(Rgb(40, 140, 60), orange, 0.11f, glm::vec3(0.12f));
                     }()});
        // ---- goods the shop level unlocks ----
        {
            const glm::vec4 tray = Rgb(190, 170, 140), shell = Rgb(250, 238, 215);
            std::vector<Part> eggs{P(S::Box, tray, {0, 0.04f, 0}, {0.30f, 0.08f, 0.20f})};
            // Two rows of three: `i % 3` picks the column at x = -0.09, 0 or 0.09, and the first
            // three go to the label side. Egg 4 gets column 1 and the second row, so x = 0 and z =
            // 0.045.
            for (int i = 0; i < 6; ++i)
                eggs.push_back(
                    P(S::Sphere, shell,
                      {-0.09f + 0.09f * static_cast<float>(i % 3), 0.10f, i < 3 ? -0.045f : 0.045f},
                      {0.075f, 0.09f, 0.075f}));
            eggs.push_back(Label({0, 0.04f, -0.102f}, {0.12f, 0.05f, 0.004f}));
            v.push_back(
                {"Eggs", kFridge, IconShape::Tray, shell, tray, {0.30f, 0.16f, 0.20f}, eggs});
        }
        // The cookie is a flat cylinder, 0.006 thick, turned 90 about x so that its round face
        // looks out of the front. Centred on z = -0.042, it is partly sunk into the box, whose
        // front is at -0.04.
        v.push_back({"Cookies",
                     kShelf,
                     IconShape::Box,
                     Rgb(60, 140, 200),
                     Rgb(170, 110, 60),
                     {0.26f, 0.20f, 0.10f},
                     {P(S::Box, Rgb(60, 140, 200), {0, 0.09f, 0}, {0.24f, 0.18f, 0.08f}),
                      P(S::Cylinder, Rgb(170, 110, 60), {0.06f, 0.09f, -0.042f},
                        {0.08f, 0.006f, 0.08f}, {90, 0, 0}),
                      Label({-0.05f, 0.09f, -0.042f}, {0.09f, 0.09f, 0.004f})}});
        v.push_back(
            {"Tomatoes",
             kProduce,
             IconShape::Fruit,
             Rgb(225, 45, 35),
             Rgb(50, 150, 50),
             {0.30f, 0.18f, 0.24f},
             [] {
                 const glm::vec4 red[3] = {Rgb(225, 45, 35), Rgb(235, 55, 40), Rgb(215, 40, 30)};
                 // Lower than the apples' stalk because these fruit are flatter and sit lower:
                 // centre 0.10 and height 0.09 put their top at 0.145, just where this 0.01 piece
                 // begins.
                 const Part stalk =
                     P(S::Box, Rgb(50, 150, 50), {0.0f, 0.15f, 0.06f}, {0.04f, 0.01f, 0.04f});
                 return FruitCrate(Rgb(160, 110, 60), red, 0.10f, {0.10f, 0.09f, 0.10f}, &stalk);
             }()});
        // Three layers on the front: the bar's face at z = -0.02, the band out to -0.023 and the
        // label out to -0.0255. The label must reach furthest, since it lies entirely within the
        // band's height.
        v.push_back({"Chocolate",
                     kShelf,
                     IconShape::Bar,
                     Rgb(100, 55, 35),
                     Rgb(200, 40, 60),
                     {0.26f, 0.16f, 0.06f},
                     {P(S::Box, Rgb(100, 55, 35), {0, 0.075f, 0}, {0.24f, 0.15f, 0.04f}),
                      P(S::Box, Rgb(200, 40, 60), {0, 0.075f, -0.021f}, {0.245f, 0.07f, 0.004f}),
                      Label({0, 0.075f, -0.024f}, {0.08f, 0.06f, 0.003f})}});
        return v;
    }();
    return looks;
}

// Exact, case-sensitive match on the text. Null means no authored look, and callers have to supply
// a fallback, usually GenericLook.
const GoodsLook* LookOf(std::string_view name) {
    for (auto& l : Looks())
        if (name == l.name) return &l;
    return nullptr;
}

// A plain carton in a colour derived from the name, for goods without an authored look.
GoodsLook GenericLook(std::string_view name) {
    // 32-bit FNV-1a: the same name gives the same colour in each run. The multiplication is meant
    // to wrap, and the cast to uint8_t keeps bytes above 127 from being sign-extended where char
    // is signed.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // One hash byte per channel, mapped to 0.3 to 0.9 so that the carton is neither near black nor
    // glaring: byte 0 gives 0.3 and byte 255 gives 0.9.
    glm::vec4 main{0.3f + 0.6f * static_cast<float>(h & 0xff) / 255.f,
                   0.3f + 0.6f * static_cast<float>((h >> 8) & 0xff) / 255.f,
                   0.3f + 0.6f * static_cast<float>((h >> 16) & 0xff) / 255.f, 1.f};
    // The complement of the main colour, so each channel falls between 0.1 and 0.7.
    glm::vec4 accent{1.f - main.x, 1.f - main.y, 1.f - main.z, 1.f};
    // Only the colours depend on the name. Rack class, size and shape are the same for all goods
    // without an authored look.
    return {"",
            kShelf,
            IconShape::Box,
            main,
            accent,
            {0.22f, 0.26f, 0.14f},
            {P(PrimitiveShape::Box, main, {0, 0.12f, 0}, {0.20f, 0.24f, 0.12f}),
             Label({0, 0.12f, -0.062f}, {0.12f, 0.12f, 0.004f})}};
}

// ---- icons ----

using Canvas = content::IconCanvas;

// Shapes are given in fractions of the canvas, with v growing downwards, so lids and stems have
// the small v values. Later calls paint over earlier ones, which makes the order within each case
// part of the drawing.
std::shared_ptr<engine::ui::Sprite> MakeIcon(const std::string& path, const GoodsLook& look) {
    Canvas cv(64, 64);
    const glm::vec4 bg{0.96f, 0.95f, 0.90f, 1.f};
    const glm::vec4 edge{0.25f, 0.25f, 0.28f, 1.f};
    const glm::vec4 m = look.main, a = look.accent;
    // Has to come first, or it would cover the silhouette.
    cv.Tile(bg);
    switch (look.icon) {
        case IconShape::Carton:
            cv.Rect(0.30f, 0.30f, 0.70f, 0.88f, edge);
            // Inset by 0.02 on each side from the rectangle before it, which leaves a dark outline
            // a little over one pixel wide at 64 pixels.
            cv.Rect(0.32f, 0.32f, 0.68f, 0.86f, m);
            cv.Fill(
                [](float u, float v) {
                    // The gable: its half-width grows with v from 0.02 at the top to 0.22 at v =
                    // 0.32, slightly more than the carton's 0.20, so the roof overhangs.
                    return v >= 0.12f && v <= 0.32f && std::abs(u - 0.5f) <= (v - 0.12f) + 0.02f;
                },
                edge);
            cv.Rect(0.32f, 0.50f, 0.68f, 0.66f, a);
            break;
        case IconShape::Can:
            cv.Ellipse(0.5f, 0.22f, 0.20f, 0.07f, edge);
            // Starts at the centre line of the lid ellipse and hides its lower half, leaving only
            // the upper arc. The next ellipse rounds off the bottom in the same colour as the
            // body.
            cv.Rect(0.30f, 0.22f, 0.70f, 0.82f, m);
            cv.Ellipse(0.5f, 0.82f, 0.20f, 0.07f, m);
            cv.Rect(0.30f, 0.42f, 0.70f, 0.56f, a);
            break;
        case IconShape::Bottle:
            cv.Rect(0.44f, 0.10f, 0.56f, 0.30f, a);
            cv.Rect(0.34f, 0.30f, 0.66f, 0.88f, m);
            cv.Rect(0.34f, 0.50f, 0.66f, 0.66f, a);
            break;
        case IconShape::Box:
            cv.Rect(0.24f, 0.14f, 0.76f, 0.88f, edge);
            cv.Rect(0.26f, 0.16f, 0.74f, 0.86f, m);
            cv.Rect(0.26f, 0.16f, 0.74f, 0.32f, a);
            cv.Ellipse(0.5f, 0.60f, 0.16f, 0.14f, a);
            break;
        case IconShape::Fruit:
            cv.Ellipse(0.36f, 0.60f, 0.17f, 0.17f, m);
            // A tenth darker, because the two lower fruit overlap between u = 0.47 and 0.53 and
            // would otherwise merge. The last factor stays 1 to keep the alpha.
            cv.Ellipse(0.64f, 0.60f, 0.17f, 0.17f, m * glm::vec4(0.9f, 0.9f, 0.9f, 1.f));
            cv.Ellipse(0.50f, 0.40f, 0.17f, 0.17f, m);
            cv.Ellipse(0.56f, 0.20f, 0.07f, 0.04f, a);
            break;
        case IconShape::Bunch:
            // Three equal arcs, each 0.12 lower than the one before.
            for (int i = 0; i < 3; ++i) {
                const float off = 0.12f * static_cast<float>(i);
                cv.Fill(
                    [off](float u, float v) {
                        const float dx = (u - 0.5f) / 0.42f, dy = (v - (0.35f + off)) / 0.30f;
                        const float r = dx * dx + dy * dy;
                        // Keeps the lower half of an elliptical ring; `r` is a squared distance,
                        // so the inner edge lies at sqrt(0.55), about 0.74 of the radius. In the
                        // middle of the first arc that is v from about 0.57 to 0.65.
                        return r <= 1.f && r >= 0.55f && v > 0.35f + off;
                    },
                    m);
            }
            cv.Rect(0.46f, 0.18f, 0.54f, 0.40f, a);
            break;
        case IconShape::Sack:
            cv.Ellipse(0.5f, 0.62f, 0.28f, 0.26f, m);
            cv.Rect(0.36f, 0.22f, 0.64f, 0.50f, m);
            cv.Rect(0.38f, 0.26f, 0.62f, 0.32f, a);
            cv.Ellipse(0.5f, 0.64f, 0.12f, 0.10f, a);
            break;
        case IconShape::Jar:
            cv.Rect(0.30f, 0.14f, 0.70f, 0.28f, edge);
            cv.Rect(0.28f, 0.28f, 0.72f, 0.86f, m);
            cv.Rect(0.28f, 0.46f, 0.72f, 0.66f, a);
            break;
        case IconShape::Loaf:
            cv.Ellipse(0.5f, 0.50f, 0.38f, 0.22f, m);
            // Squares off the lower half of the ellipse over the same width, so the loaf has a
            // domed top and a flat base.
            cv.Rect(0.12f, 0.50f, 0.88f, 0.72f, m);
            for (int i = 0; i < 3; ++i)
                cv.Rect(0.30f + 0.15f * static_cast<float>(i), 0.36f,
                        0.34f + 0.15f * static_cast<float>(i), 0.48f, a);
            break;
        case IconShape::Wedge:
            cv.Fill(
                [](float u, float v) {
                    // The sloping edge runs from v = 0.78 at the left tip up to about 0.35 at the
                    // right side, giving a wedge with its base along the bottom.
                    return v >= 0.35f && v <= 0.78f && u >= 0.15f && u <= 0.85f &&
                           v >= 0.78f - (u - 0.15f) * 0.62f;
                },
                m);
            cv.Ellipse(0.55f, 0.62f, 0.05f, 0.05f, m * glm::vec4(0.85f, 0.85f, 0.85f, 1.f));
            cv.Ellipse(0.72f, 0.56f, 0.04f, 0.04f, m * glm::vec4(0.85f, 0.85f, 0.85f, 1.f));
            cv.Rect(0.15f, 0.76f, 0.85f, 0.80f, a);
            break;
        case IconShape::Tray:
            // Drawn before the eggs, so the lower row, centred at v = 0.58, overlaps the tray's
            // upper edge and seems to sit in it.
            cv.Rect(0.14f, 0.56f, 0.86f, 0.80f, a);
            for (int i = 0; i < 6; ++i)
                cv.Ellipse(0.26f + 0.24f * static_cast<float>(i % 3), i < 3 ? 0.40f : 0.58f, 0.10f,
                           0.12f, m);
            break;
        case IconShape::Bar:
            cv.Rect(0.16f, 0.30f, 0.84f, 0.72f, m);
            // Starts at 1 because only inner grooves are wanted: the bar is 0.68 wide, so four
            // pieces of 0.17 meet at u = 0.33, 0.50 and 0.67.
            for (int i = 1; i < 4; ++i)
                cv.Rect(0.16f + 0.17f * static_cast<float>(i) - 0.01f, 0.30f,
                        0.16f + 0.17f * static_cast<float>(i) + 0.01f, 0.72f,
                        m * glm::vec4(0.7f, 0.7f, 0.7f, 1.f));
            // Painted after the grooves, so the wrapper covers their middle.
            cv.Rect(0.16f, 0.44f, 0.84f, 0.58f, a);
            break;
        case IconShape::Cup:
            cv.Fill(
                [](float u, float v) {
                    // The half-width shrinks from 0.24 at the rim to about 0.175 at the bottom,
                    // which tapers the cup.
                    return v >= 0.30f && v <= 0.84f &&
                           std::abs(u - 0.5f) <= 0.24f - (v - 0.30f) * 0.12f;
                },
                m);
            cv.Rect(0.22f, 0.24f, 0.78f, 0.32f, a);
            cv.Ellipse(0.5f, 0.58f, 0.10f, 0.08f, a);
            break;
    }
    // The canvas is given up to the sprite here and must not be used afterwards.
    return std::move(cv).ToSprite(path);
}

// Looks are written as seen from the front, with the label side at -z; a piece's front is its
// forward axis (+z), so the z offsets flip.
void AddParts(engine::GameObject& go, const GoodsLook& look, const std::string& iconPath) {
    for (auto& part : look.parts) {
        // Each part becomes another renderer on the same object, not a child, so the offsets are
        // relative to the piece itself.
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.shape = part.shape;
        r.color = part.color;
        r.offset = {part.offset.x, part.offset.y, -part.offset.z};
        r.scale = part.scale;
        r.rotation = part.rotation;
        r.castShadows = !part.label;
        // Only the path is stored; the picture is the sprite AddGoodsTemplates registers under it.
        if (part.label) r.texture = iconPath;
    }
}

}  // namespace

// The fallback has to stay the same as the rack class in GenericLook, or pieces would carry a
// RackID that differs from the answer given here.
const char* RackClassOf(std::string_view goodsName) {
    const GoodsLook* l = LookOf(goodsName);
    return l ? l->rackClass : kShelf;
}

glm::vec3 SizeOf(std::string_view goodsName) {
    const GoodsLook* l = LookOf(goodsName);
    return l ? l->size : GenericLook(goodsName).size;
}

// Adds its components without checking for existing ones, so it should run once on a fresh object.
void BuildGoods(engine::GameObject& root, const ShopItem::Item& record, const std::string& lookName,
                GoodsUse use) {
    // An authored look is found by `lookName`, but a generic one is coloured from the record's own
    // name. The look is copied because the generic one is a temporary.
    const GoodsLook* authored = LookOf(lookName);
    const GoodsLook look = authored ? *authored : GenericLook(record.Name);
    root.tag = "Interactable";
    // Item first: shelves look it up on every occupant.
    auto& item = root.AddComponent<Item>();
    item.thisItem = record;
    // The plain template path, also on a counter piece, although that one was built from the path
    // with kCounterSuffix.
    item.Prefab = record.ItemObject;
    AddParts(root, look, record.ItemSprite.path);

    auto& box = root.AddComponent<engine::BoxCollider>();
    box.setSize(look.size);
    // The origin is at the bottom, so the box is raised by half its height: 0.40 high for Milk,
    // centred at 0.20.
    box.setCenter({0.f, look.size.y * 0.5f, 0.f});

    auto& outline = root.AddComponent<engine::Outline>();
    outline.outlineOn = false;  // switched on by whatever wants the piece noticed

    // Counter pieces end here with their looks, Item, collider and outline. They get no body,
    // flight or pick-up components.
    if (use == GoodsUse::Counter) return;

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);  // rests on its shelf until dropped
    body.setMass(0.5f);

    // The equal start and end scales keep the piece at 1.3 at both ends of the flight. The 540
    // degrees are a full turn plus a half turn, and the half turn brings the front from +z to -z.
    auto& motion = root.AddComponent<CurvedMotion>();
    motion.motionCurve = FloatCurve::Arc(kArcHeight);
    motion.startScale = glm::vec3(1.3f);
    motion.endScale = glm::vec3(1.3f);
    // One full turn that ends facing the entrance (world -z), like the racks.
    motion.rotationAngles = {0.f, 540.f, 0.f};

    auto& pick = root.AddComponent<PickableObjectBehaviour>();
    pick.RackID = look.rackClass;
    root.AddComponent<CheckClickTrigger>();
    WireCarryable(root);
}

void AddGoodsTemplates(engine::Engine& eng) {
    auto catalogue = eng.resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    // Without the catalogue neither icons nor templates are registered.
    if (!catalogue) return;
    for (auto& rec : catalogue->AllShopItems) {
        const GoodsLook* authored = LookOf(rec.Name);
        const GoodsLook look = authored ? *authored : GenericLook(rec.Name);
        // The icon under the goods' own name and, when the record names another, that too.
        const std::string icon = ItemImagePath(rec.Name);
        eng.resources().Register<engine::ui::Sprite>(icon, MakeIcon(icon, look));
        // The labels in BuildGoods use the record's own sprite path, so a path that differs from
        // `icon` needs a sprite too. When both are the same, the first registration already
        // serves.
        if (!rec.ItemSprite.empty() && rec.ItemSprite.path != icon)
            eng.resources().Register<engine::ui::Sprite>(rec.ItemSprite.path,
                                                         MakeIcon(rec.ItemSprite.path, look));
        // Such a record keeps its icons but has nothing to spawn. For the others, the text after
        // the last slash is the look name; without a slash, rfind returns npos, npos + 1 wraps to
        // 0 and the whole path is used.
        if (rec.ItemObject.empty()) continue;
        // The look follows the template's own name, so an asset that renames a record keeps
        // the goods' look while the pieces carry the new name.
        std::string lookName = rec.ItemObject.substr(rec.ItemObject.rfind('/') + 1);
        // The builders run after this loop has moved on, so they capture their own copies of the
        // record and the look name rather than references.
        ShopItem::Item copy = rec;
        eng.resources().RegisterTemplate(rec.ItemObject,
                                         [copy, lookName](engine::GameObject& root) {
                                             BuildGoods(root, copy, lookName, GoodsUse::Shelf);
                                         });
        // Same record and look under a second path, so spawning code picks the use by the path it
        // asks for.
        eng.resources().RegisterTemplate(rec.ItemObject + kCounterSuffix,
                                         [copy, lookName](engine::GameObject& root) {
                                             BuildGoods(root, copy, lookName, GoodsUse::Counter);
                                         });
    }
}

}  // namespace game::store

namespace game {

// Passes its arguments on unchanged, so the conditions of store::BuildGoods hold here too.
void BuildGoodsPiece(engine::GameObject& root, const ShopItem::Item& record,
                     const std::string& lookName, store::GoodsUse use) {
    store::BuildGoods(root, record, lookName, use);
}

}  // namespace game
