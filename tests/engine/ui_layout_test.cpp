// Layout groups and content fitting.
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Lays out small UI trees and compares the resulting screen rectangles with sums worked out by
// hand. The fixture makes a 1920 x 1080 canvas, Box and Child build containers and their contents,
// and ExpectRect compares in pixels measured from the top-left corner. Most tests change a setting
// and then call Layout, which runs one ApplyLayouts pass, before reading any rectangle. The frame
// test instead adds an EventSystem and lets engine frames trigger the pass, counting its runs. The
// last test needs no engine and checks text measuring alone.
struct UiLayoutFixture : ::testing::Test {
    Engine eng{EngineConfig{}};
    GameObject* canvas = nullptr;

    void SetUp() override {
        eng.screen().width = 1920;
        eng.screen().height = 1080;
        canvas = &MakeCanvas(eng.world(), "Canvas");  // 1 px per unit at this size
    }
    // A container whose top-left corner is the screen's.
    GameObject& Box(glm::vec2 size) {
        return Element(*canvas, "Box", RectSpec::At(kTopLeft, {0, 0}, size));
    }
    // The centred spec matters only for children that no group moves: they stay in the middle of
    // the parent, which is how an ignored child is told from a stacked one.
    RectTransform& Child(GameObject& parent, glm::vec2 size, std::string name = "C") {
        return *Element(parent, std::move(name), RectSpec::Centered(size))
                    .GetComponent<RectTransform>();
    }
    void Layout() { ApplyLayouts(eng.world()); }
};

void ExpectRect(const RectTransform& rt, float x, float y, float w, float h) {
    ScreenRect r = rt.screenRect();
    EXPECT_NEAR(r.x, x, 1e-3f) << rt.name();
    EXPECT_NEAR(r.y, y, 1e-3f) << rt.name();
    EXPECT_NEAR(r.w, w, 1e-3f) << rt.name();
    EXPECT_NEAR(r.h, h, 1e-3f) << rt.name();
}

TEST_F(UiLayoutFixture, VerticalStackSkipsInactiveAndIgnoredChildren) {
    auto& box = Box({400, 500});
    auto& g = box.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the first child lands at x 10 and y 30.
    g.padding = {10, 20, 30, 40};
    g.spacing = 5;
    auto& a = Child(box, {100, 50}, "a");
    auto& b = Child(box, {200, 30}, "b");
    auto& hidden = Child(box, {70, 70}, "hidden");
    hidden.gameObject().SetActive(false);
    auto& ignored = Child(box, {50, 50}, "ignored");
    ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    auto& c = Child(box, {80, 40}, "c");
    Layout();
    ExpectRect(a, 10, 30, 100, 50);
    // Each child starts below the previous one plus the spacing: 30 + 50 + 5 = 85, then 85 + 30 +
    // 5 = 120. The hidden and ignored children between b and c add neither height nor spacing.
    ExpectRect(b, 10, 85, 200, 30);
    ExpectRect(c, 10, 120, 80, 40);
    ExpectRect(ignored, 175, 225, 50, 50);  // left where it was authored (centred)

    // Centred: the block of 130 units sits in the middle of the 430 left by the padding, and
    // each child in the middle of the 370 wide column.
    g.childAlignment = TextAnchor::MiddleCenter;
    Layout();
    // Vertically 30 + (430 - 130) / 2 = 180, where 130 is 50 + 30 + 40 plus two gaps of 5.
    // Horizontally a starts at 10 + (370 - 100) / 2 = 145.
    ExpectRect(a, 145, 180, 100, 50);
    ExpectRect(b, 95, 235, 200, 30);
    ExpectRect(c, 155, 270, 80, 40);

    // Bringing a child back re-flows the stack on the next pass.
    g.childAlignment = TextAnchor::UpperLeft;
    hidden.gameObject().SetActive(true);
    Layout();
    // The child returns to its place in sibling order, between b and c, so c moves down by 70 + 5
    // to 195.
    ExpectRect(hidden, 10, 120, 70, 70);
    ExpectRect(c, 10, 195, 80, 40);
}

TEST_F(UiLayoutFixture, HorizontalControlAndExpandShareSpareWidth) {
    auto& box = Box({600, 80});
    auto& g = box.AddComponent<HorizontalLayoutGroup>();
    g.spacing = 10;
    // With control on, the group sizes the children itself from their LayoutElement values; the
    // authored 10 x 10 no longer counts, and forced expansion stretches the height to the full 80.
    g.childControlWidth = g.childControlHeight = true;
    g.childForceExpandWidth = g.childForceExpandHeight = true;
    auto& a = Child(box, {10, 10}, "a");
    a.gameObject().AddComponent<LayoutElement>().preferredWidth = 100;
    auto& b = Child(box, {10, 10}, "b");
    b.gameObject().AddComponent<LayoutElement>().preferredWidth = 200;
    Layout();
    // 290 spare units split evenly between the two expanding children.
    ExpectRect(a, 0, 0, 245, 80);
    // The gap leaves 600 - 10 = 590 units, and preferred widths take 300. Half of the spare 290
    // goes to each child: 100 + 145 = 245 and 200 + 145 = 345.
    ExpectRect(b, 255, 0, 345, 80);

    // Without expansion each gets its preferred width, flexible weight takes the rest.
    g.childForceExpandWidth = false;
    b.gameObject().GetComponent<LayoutElement>()->flexibleWidth = 1;
    Layout();
    ExpectRect(a, 0, 0, 100, 80);
    // Only b has a flexible weight, so it takes all that a leaves: 590 - 100 = 490.
    ExpectRect(b, 110, 0, 490, 80);

    // Too little room: sizes shrink from preferred towards min.
    a.gameObject().GetComponent<LayoutElement>()->minWidth = 50;
    b.gameObject().GetComponent<LayoutElement>()->minWidth = 100;
    box.GetComponent<RectTransform>()->sizeDelta.x = 235;  // half-way between 160 and 310
    Layout();
    // Without the gap 225 units remain, half-way between the minimum sum 150 and the preferred sum
    // 300. Each child therefore gets its minimum plus half its own range: 50 + 25 = 75 and 100 +
    // 50 = 150.
    ExpectRect(a, 0, 0, 75, 80);
    ExpectRect(b, 85, 0, 150, 80);
}

TEST_F(UiLayoutFixture, GridFillsRowsFromTheStartCorner) {
    auto& box = Box({500, 400});
    auto& g = box.AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    g.padding = {5, 0, 5, 0};
    g.constraint = GridConstraint::FixedColumnCount;
    g.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&Child(box, {1, 1}, "cell" + std::to_string(i)));
    Layout();
    for (int i = 0; i < 7; ++i)
        ExpectRect(*cells[i], 5.f + 110.f * static_cast<float>(i % 3),
                   5.f + 55.f * static_cast<float>(i / 3), 100, 50);
    // Seven cells in three columns need three rows, the last holding one cell.
    EXPECT_EQ(g.CellCounts(), glm::ivec2(3, 3));

    g.startCorner = GridCorner::UpperRight;
    Layout();
    // Cells now fill from right to left, so the first in each row takes the third column, two
    // steps of 110 from the padding. The block of columns itself stays at the left of the 500 wide
    // box.
    ExpectRect(*cells[0], 5 + 220, 5, 100, 50);
    ExpectRect(*cells[3], 5 + 220, 60, 100, 50);

    // Flexible: as many columns as fit the width.
    g.startCorner = GridCorner::UpperLeft;
    g.constraint = GridConstraint::Flexible;
    g.padding = {};
    struct Case {
        float width;
        // The last column needs no gap after it, so n columns need 110n - 10 units: 320 just fits
        // three and 319.99 only two. A width of 50 is less than one cell but still gives one
        // column.
        int columns;
    } cases[] = {{350, 3}, {320, 3}, {319.99f, 2}, {100, 1}, {50, 1}, {560, 5}};
    for (auto& c : cases) {
        box.GetComponent<RectTransform>()->sizeDelta.x = c.width;
        // No layout pass is needed here, as the count follows the box's current width directly.
        EXPECT_EQ(g.CellCounts().x, c.columns) << c.width;
    }
}

TEST_F(UiLayoutFixture, FitterAndNestedGroupsUsePreferredSizes) {
    // A list whose rows are horizontal groups; the list grows to hold them.
    auto& list = Box({300, 10});
    auto& v = list.AddComponent<VerticalLayoutGroup>();
    v.padding = {0, 0, 10, 10};
    v.spacing = 4;
    v.childControlHeight = true;
    v.childControlWidth = true;
    list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (float h : {30.f, 60.f}) {
        auto& row = Child(list, {1, 1}, "row");
        auto& hg = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        hg.padding = {2, 2, 3, 3};
        Child(row.gameObject(), {40, h});
        Child(row.gameObject(), {40, 20});
        rows.push_back(&row);
    }
    Layout();
    // A row's preferred size comes from its own group: 2 + 40 + 40 + 2 = 84 wide and 30 + 3 + 3 =
    // 36 high, the tallest child plus padding. The list controls its rows but does not stretch
    // them to its 300 width. The second row starts at 10 + 36 + 4 = 50.
    ExpectRect(*rows[0], 0, 10, 84, 36);
    ExpectRect(*rows[1], 0, 50, 84, 66);
    EXPECT_NEAR(list.GetComponent<RectTransform>()->size().y, 10 + 36 + 4 + 66 + 10, 1e-3f);
    EXPECT_NEAR(LayoutSizesOf(list, Axis::Horizontal).preferred, 84.f, 1e-3f);
}

// The frames' layout pass runs only when something it reads changed, and then catches every
// such change on the next frame.
TEST_F(UiLayoutFixture, FramesLayOutOnlyAfterAChange) {
    auto& events = eng.AddService<EventSystem>(eng);
    auto& list = Box({300, 10});
    auto& v = list.AddComponent<VerticalLayoutGroup>();
    v.childControlWidth = v.childControlHeight = true;
    list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    Text& label = Label(list, "label", "one line", RectSpec::Centered({10, 10}), 20);
    auto& row = Child(list, {10, 10}, "row");
    auto& rowSize = row.gameObject().AddComponent<LayoutElement>();
    rowSize.preferredHeight = 50;
    // A full-screen strip that shares its width between two cells.
    auto& strip = Element(*canvas, "strip", RectSpec::Fill());
    auto& h = strip.AddComponent<HorizontalLayoutGroup>();
    h.childControlWidth = h.childForceExpandWidth = true;
    auto& left = Child(strip, {10, 10}, "left");
    Child(strip, {10, 10}, "right");

    auto height = [&] { return list.GetComponent<RectTransform>()->size().y; };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) eng.Frame(1.f / 60.f);
    };
    frames(3);
    // One line of size 20 text is 24 high, and the row adds its preferred 50.
    EXPECT_NEAR(height(), 24 + 50, 1e-3f);
    const int settled = events.layoutPass().runs();
    frames(10);
    EXPECT_EQ(events.layoutPass().runs(), settled) << "idle frames lay out again";

    // Filled in by the "new child" case and read by the "sibling order" case after it, so the
    // lambdas capture it by reference.
    GameObject* added = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<float()> expected;
        std::function<float()> actual;
    };
    // The cases build on each other and must keep this order: each expected height includes the
    // earlier changes. For example, deactivating the row drops both its 20 and the gap of 6,
    // leaving 48, and the new child brings the gap back but has no preferred height of its own.
    const std::vector<Case> cases = {
        {"text", [&] { label.text = "two\nlines"; }, [] { return 48.f + 50; }, height},
        {"layout element", [&] { rowSize.preferredHeight = 20; }, [] { return 48.f + 20; }, height},
        {"group setting", [&] { v.spacing = 6; }, [] { return 48.f + 6 + 20; }, height},
        {"deactivation", [&] { row.gameObject().SetActive(false); }, [] { return 48.f; }, height},
        {"new child",
         [&] {
             added = &Element(list, "added", RectSpec::Centered({10, 10}));
         },
         [] { return 48.f + 6 + 0; }, height},
        {"sibling order", [&] { label.gameObject().SetAsLastSibling(); }, [] { return 0.f; },
         [&] { return added->GetComponent<RectTransform>()->screenRect().y; }},
        {"screen size", [&] { eng.screen().width = 960; },
         [&] { return strip.GetComponent<RectTransform>()->size().x / 2; },
         [&] { return left.size().x; }},
    };
    for (const Case& c : cases) {
        c.change();
        // Counted after the change but before any frame, so the limit below covers the six frames
        // that follow. A change may need a few passes to settle, but not one per frame.
        const int before = events.layoutPass().runs();
        frames(1);
        EXPECT_NEAR(c.actual(), c.expected(), 1e-3f) << c.what;
        frames(5);
        EXPECT_LE(events.layoutPass().runs() - before, 3) << c.what << ": does not settle";
    }
}

TEST(UiTextMeasure, EstimateIgnoresRichTagsAndWraps) {
    glm::vec2 plain = EstimateTextSize("Hello", 20, 0);
    EXPECT_EQ(EstimateTextSize("<color=#FF0000>Hello</color>", 20, 0), plain);
    EXPECT_NEAR(plain.y, 24.f, 1e-4f);
    EXPECT_NEAR(EstimateTextSize("Hello\nWorld!", 20, 0).y, 48.f, 1e-4f);
    // Ten characters at size 20 measure 110, and 110 / 30 rounds up to 4 lines. A wrap width of 0,
    // as in the other calls, means no wrapping.
    EXPECT_NEAR(EstimateTextSize("0123456789", 20, 30).y, 4 * 24.f, 1e-4f);  // 110 wide -> 4 lines
    EXPECT_EQ(EstimateTextSize("", 20, 0), glm::vec2(0.f));
    // Only real tags are removed; a "<" that does not open one, as in "<5", stays in the text.
    EXPECT_EQ(StripRichText("<b>$5</b> <5 <size=3>x</size>"), "$5 <5 x");
}

}  // namespace
