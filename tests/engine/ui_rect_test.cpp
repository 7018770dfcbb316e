// Rect transforms on canvases: anchors, pivots, canvas scaling and element transforms.
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// Checks how anchors, pivots, sizes and canvas scale turn into screen rectangles, and how screen
// positions turn back into element positions. Tests pick a screen size with SetScreen, add
// elements from a RectSpec and read the geometry at once, with no frame or layout pass in between.
// Authored positions count y upwards, while screen rectangles count it downwards from the top-left
// corner. The two plain tests use no fixture: one covers the canvas scale formula, the other
// colour parsing and printing.
struct UiRectFixture : ::testing::Test {
    Engine eng{EngineConfig{}};
    GameObject* canvas = nullptr;

    void SetUp() override { canvas = &MakeCanvas(eng.world(), "Canvas"); }
    void SetScreen(int w, int h) {
        eng.screen().width = w;
        eng.screen().height = h;
    }
    RectTransform& Add(GameObject& parent, const RectSpec& spec) {
        return *Element(parent, "E", spec).GetComponent<RectTransform>();
    }
};

void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

TEST(UiCanvasScale, MatchesReferenceResolution) {
    Engine eng{EngineConfig{}};
    auto& c = MakeCanvas(eng.world(), "C").AddComponent<Canvas>();
    // At match 0 the scale is the width ratio to 1920, at match 1 the height ratio to 1080, and at
    // 0.5 their geometric mean. For 1080 x 1080 that is sqrt(0.5625 * 1) = 0.75; for 3840 x 1080
    // it is sqrt(2 * 1).
    struct Case {
        float w, h, match;
        float expected;
    } cases[] = {
        {1920, 1080, 0.5f, 1.f},         {1280, 720, 0.5f, 2.f / 3.f}, {1080, 1080, 0.5f, 0.75f},
        {3840, 1080, 0.5f, 1.41421356f}, {1280, 1080, 0.f, 2.f / 3.f}, {1280, 1080, 1.f, 1.f},
    };
    for (auto& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.ScaleFor(k.w, k.h), k.expected, 1e-4f)
            << k.w << "x" << k.h << " match " << k.match;
    }
    // In this mode the screen size plays no part; by reference resolution, 1280 x 720 would give
    // 2/3.
    c.scaleMode = ScaleMode::ConstantPixelSize;
    c.scaleFactor = 2.f;
    EXPECT_FLOAT_EQ(c.ScaleFor(1280, 720), 2.f);
}

// The same authored rects on a 16:9 screen at the reference size and on a square screen,
// where the canvas is 1440 x 1440 units at 0.75 px per unit.
TEST_F(UiRectFixture, AnchorsAndPivotsOnTwoScreens) {
    struct Case {
        const char* name;
        RectSpec spec;
        ScreenRect wide, square;
    };
    // The insets are left, bottom, right, top: at the reference size x is 10, y is 40, the width
    // is 1920 - 40 and the height 1080 - 60.
    RectSpec stretched = RectSpec::Fill(10, 20, 30, 40);
    RectSpec band;
    band.anchorMin = {0.25f, 0.5f};
    band.anchorMax = {0.75f, 0.5f};
    band.pivot = {0.f, 0.5f};
    band.position = {0.f, 100.f};
    // On a stretched axis the size is added to the anchored span, so a negative value narrows it.
    // The span from 0.25 to 0.75 of 1920 is 960, less 100 gives 860. On the vertical axis both
    // anchors are equal, so 80 is the height itself; the pivot sits 100 above the centre at y 440,
    // and the top at 400.
    band.size = {-100.f, 80.f};
    Case cases[] = {
        {"centred", RectSpec::Centered({200, 100}), {860, 490, 200, 100}, {465, 502.5f, 150, 75}},
        {"top-left",
         RectSpec::At(kTopLeft, {20, -30}, {100, 50}),
         {20, 30, 100, 50},
         {15, 22.5f, 75, 37.5f}},
        {"bottom-right",
         RectSpec::At(kBottomRight, {-10, 10}, {300, 60}),
         {1610, 1010, 300, 60},
         {847.5f, 1027.5f, 225, 45}},
        {"stretched with insets", stretched, {10, 40, 1880, 1020}, {7.5f, 30, 1050, 1035}},
        {"top strip", RectSpec::TopStrip(120), {0, 0, 1920, 120}, {0, 0, 1080, 90}},
        {"anchored band", band, {480, 400, 860, 80}, {270, 435, 465, 60}},
    };
    // One element is measured on both screens, so its rectangle must follow the screen size at the
    // time of the call.
    for (auto& c : cases) {
        auto& rt = Add(*canvas, c.spec);
        SCOPED_TRACE(c.name);
        SetScreen(1920, 1080);
        ExpectRect(rt.screenRect(), c.wide.x, c.wide.y, c.wide.w, c.wide.h);
        SetScreen(1080, 1080);
        ExpectRect(rt.screenRect(), c.square.x, c.square.y, c.square.w, c.square.h);
    }
}

TEST_F(UiRectFixture, ChildMeasuresAgainstParentAndFollowsItsScaleAndRotation) {
    SetScreen(1920, 1080);
    auto& parent = Add(*canvas, RectSpec::At(kTopLeft, {100, -100}, {400, 200}));
    auto& child = Add(parent.gameObject(), RectSpec::Fill(10));
    auto& corner = Add(parent.gameObject(), RectSpec::At(kBottomRight, {0, 0}, {50, 50}));
    ExpectRect(child.screenRect(), 110, 110, 380, 180);
    ExpectRect(corner.screenRect(), 450, 250, 50, 50);
    // The size is in the element's own units; the scale set on the parent below alters only the
    // screen rectangle.
    EXPECT_NEAR(child.size().x, 380.f, 1e-4f);

    // Scaling the parent shrinks the subtree towards the parent's pivot (its top-left corner).
    parent.gameObject().transform().setLocalScale({0.5f, 0.5f, 1.f});
    ExpectRect(child.screenRect(), 105, 105, 190, 90);
    // Offsets from the pivot at (100, 100) halve along with sizes: 350 becomes 175, giving x 275,
    // and 150 becomes 75, giving y 175.
    ExpectRect(corner.screenRect(), 275, 175, 25, 25);

    // A quarter turn of a centred element swaps the extent of its bounds.
    parent.gameObject().transform().setLocalScale(glm::vec3(1.f));
    auto& spun = Add(*canvas, RectSpec::Centered({200, 100}));
    spun.gameObject().transform().setLocalEulerAngles({0, 0, 90});
    ExpectRect(spun.screenRect(), 910, 440, 100, 200);
    // This point is 80 above the centre and the next one 80 to its right. Without the turn the
    // answers would swap, so the test must use the rotated shape, which reaches 100 vertically and
    // 50 horizontally.
    EXPECT_TRUE(spun.ContainsScreenPoint({960, 460}));
    EXPECT_FALSE(spun.ContainsScreenPoint({1040, 540}));
    // The sign of the angle is left open; only the quarter turn is checked.
    EXPECT_NEAR(std::abs(spun.space().rotationDegrees()), 90.f, 1e-3f);

    // Scaled to nothing, an element covers no point.
    spun.gameObject().transform().setLocalScale(glm::vec3(0.f));
    // The point is the element's own centre, the one place a collapsed rectangle could still seem
    // to cover.
    EXPECT_FALSE(spun.ContainsScreenPoint({960, 540}));
}

TEST_F(UiRectFixture, ScreenPositionRoundTripsThroughScaledAndNestedSpaces) {
    SetScreen(1280, 720);  // 2/3 px per unit
    auto& parent = Add(*canvas, RectSpec::At(kBottomLeft, {300, 200}, {500, 300}));
    auto& item = Add(parent.gameObject(), RectSpec::At({0.3f, 0.7f}, {0, 0}, {80, 80}));
    // An object without a rect in between (a drag carrier) passes its parent's space through.
    auto& carrier = eng.world().CreateObject("Carrier", &parent.gameObject());
    // The centred spec puts the pivot in the middle, so the centre of the rectangle can be
    // compared with the requested point.
    auto& carried = Add(carrier, RectSpec::Centered({40, 40}));
    for (glm::vec2 p : {glm::vec2(10, 10), glm::vec2(640, 360), glm::vec2(1200.5f, 700.25f)}) {
        item.SetScreenPosition(p);
        EXPECT_NEAR(item.screenPivot().x, p.x, 1e-3f);
        EXPECT_NEAR(item.screenPivot().y, p.y, 1e-3f);
        carried.SetScreenPosition(p);
        EXPECT_NEAR(carried.screenRect().center().x, p.x, 1e-3f);
        EXPECT_NEAR(carried.screenRect().center().y, p.y, 1e-3f);
    }
}

TEST_F(UiRectFixture, OffsetsAndSizeWithAnchorsFollowEditorSemantics) {
    SetScreen(1920, 1080);
    auto& rt = Add(*canvas, RectSpec::Centered({200, 100}, {50, 0}));
    EXPECT_EQ(rt.offsetMin(), glm::vec2(-50, -50));
    EXPECT_EQ(rt.offsetMax(), glm::vec2(150, 50));
    rt.setOffsetMax({250, 50});  // drag the right edge out by 100
    // Moving one edge keeps the opposite one in place, so the width grows from 200 to 300 and the
    // pivot position has to shift with it.
    EXPECT_EQ(rt.sizeDelta, glm::vec2(300, 100));
    EXPECT_EQ(rt.offsetMin(), glm::vec2(-50, -50));

    rt.anchorMin = {0.f, 0.f};
    rt.anchorMax = {0.5f, 1.f};
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, 1000.f);
    EXPECT_NEAR(rt.size().x, 1000.f, 1e-3f);
    // The anchors now span half of 1920, which is 960, so a width of 1000 leaves 40 to be stored
    // as the difference.
    EXPECT_NEAR(rt.sizeDelta.x, 40.f, 1e-3f);
}

TEST(UiColor, HexAndJson) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    } cases[] = {
        {"#FF0000", Color{1, 0, 0, 1}}, {"00ff0080", Color{0, 1, 0, 128.f / 255.f}},
        {"#fff", Color{1, 1, 1, 1}},    {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},      {"", std::nullopt},
    };
    for (auto& c : cases) {
        auto got = Color::FromHex(c.text);
        // Stops the test on a mismatch, as the comparison below reads the expected colour whenever
        // parsing succeeded.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(*got, *c.expected) << c.text;
        }
    }
    // Channels round to the nearest of 255 steps, 0.5 giving 128 or 80 in hex, and alpha is
    // written even when it is full.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(), "#FF8000FF");

    Color c;
    EXPECT_TRUE(FromJson(Json("#336699"), c));
    EXPECT_EQ(c.ToHex(), "#336699FF");
    EXPECT_TRUE(FromJson(Json::parse("[0.5, 0.25, 1]"), c));
    // An array of three numbers leaves alpha at 1.
    EXPECT_EQ(c, Color(0.5f, 0.25f, 1, 1));
    EXPECT_FALSE(FromJson(Json("red"), c));
    Color back;
    // The round trip must keep values that 8-bit hex cannot hold: 0.1 would come back as 26/255,
    // about 0.102.
    EXPECT_TRUE(FromJson(ToJson(Color{0.1f, 0.2f, 0.3f, 0.4f}), back));
    EXPECT_EQ(back, Color(0.1f, 0.2f, 0.3f, 0.4f));
}

}  // namespace
