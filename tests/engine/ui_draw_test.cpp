// The UI draw list: order across canvases and within trees, and what each item carries.
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// Turns an item into a short string so that the whole draw order can be compared at once. The pop
// case does not read source, so it also works for an item without one.
std::string Describe(const UiDrawItem& d) {
    switch (d.kind) {
        case UiDrawKind::Rect:
            return "rect " + d.source->name();
        case UiDrawKind::Text:
            return "text " + d.source->name();
        case UiDrawKind::PushClip:
            return "clip " + d.source->name();
        case UiDrawKind::PopClip:
            return "pop";
    }
    return "?";
}

// Returns the first item of that name. Clip items are skipped because a mask's clip has the same
// source as its rect. The result refers into the list, which has to outlive it.
const UiDrawItem& ItemFor(const std::vector<UiDrawItem>& list, const std::string& name) {
    for (auto& d : list)
        if (d.source && d.source->name() == name && d.kind != UiDrawKind::PushClip) return d;
    // After a failed lookup the caller gets this empty item, so the test can go on and report its
    // other checks.
    static UiDrawItem none;
    ADD_FAILURE() << "no item for " << name;
    return none;
}

TEST(UiDrawList, OrderAndContents) {
    Engine eng{EngineConfig{}};  // 1280 x 720: canvases of 1920 x 1080 draw at 2/3 px per unit
    // Made before Base but with the higher sorting order, so it must be drawn after it.
    auto& top = MakeCanvas(eng.world(), "Top", 1);
    auto& base = MakeCanvas(eng.world(), "Base", 0);

    auto& back = Panel(base, "Back", RectSpec::Fill(), Color{0, 0, 1, 1});
    auto& bar = MakeImage(back, "Bar", RectSpec::At(kTopLeft, {30, -60}, {300, 150}), nullptr);
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Radial360;
    bar.fillAmount = 0.25f;
    bar.fillClockwise = false;
    Label(back, "Title", "<color=#FF0000>Hi</color> there", RectSpec::TopStrip(90), 36,
          Color::White());
    // The empty label, the inactive panel and, further down, the panel with alpha 0 are there to
    // be left out: none of them appears in the expected order.
    Label(back, "Empty", "", RectSpec::Fill());
    Panel(back, "Hidden", RectSpec::Fill(), Color::White()).SetActive(false);
    auto& masked = Panel(base, "Masked", RectSpec::Centered({300, 300}), Color::White());
    // The mask's own rect is drawn first, then the clip is pushed, the children follow, and the
    // pop closes it.
    masked.AddComponent<Mask>();
    Panel(masked, "Clipped", RectSpec::Centered({600, 60}), Color::White());

    auto& popup = Panel(top, "Popup", RectSpec::Centered({600, 300}), Color{1, 1, 1, 0.8f});
    // Group alpha multiplies the colour's alpha: 0.8 * 0.5 = 0.4.
    popup.AddComponent<CanvasGroup>().alpha = 0.5f;
    popup.AddComponent<Outline>().effectColor = Color{0, 1, 0, 1};
    auto& gone = Panel(popup, "Faded", RectSpec::Fill(), Color::White());
    gone.AddComponent<CanvasGroup>().alpha = 0.f;

    auto list = CollectDrawList(eng.world());
    std::vector<std::string> order;
    for (auto& d : list) order.push_back(Describe(d));
    EXPECT_EQ(order,
              (std::vector<std::string>{"rect Back", "rect Bar", "text Title", "rect Masked",
                                        "clip Masked", "rect Clipped", "pop", "rect Popup"}));

    const float k = 2.f / 3.f;
    auto& backItem = ItemFor(list, "Back");
    EXPECT_FLOAT_EQ(backItem.rect.w, 1280.f);
    EXPECT_FLOAT_EQ(backItem.rect.h, 720.f);
    EXPECT_EQ(backItem.color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(backItem.sprite, nullptr);

    auto& barItem = ItemFor(list, "Bar");
    EXPECT_NEAR(barItem.rect.x, 30 * k, 1e-3f);
    // Layout y points up and draw y points down, so -60 units from the top edge become 40 px below
    // it.
    EXPECT_NEAR(barItem.rect.y, 60 * k, 1e-3f);
    EXPECT_NEAR(barItem.rect.w, 200.f, 1e-3f);
    EXPECT_EQ(barItem.fill, UiFill::Radial360);
    EXPECT_FLOAT_EQ(barItem.fillAmount, 0.25f);
    EXPECT_EQ(barItem.fillOrigin, UiFillOrigin::Bottom);
    EXPECT_FALSE(barItem.fillClockwise);

    auto& title = ItemFor(list, "Title");
    EXPECT_EQ(title.text, "<color=#FF0000>Hi</color> there");
    // Font sizes scale like rects: 36 * 2/3 = 24.
    EXPECT_NEAR(title.fontSize, 24.f, 1e-3f);
    EXPECT_NEAR(title.rect.h, 60.f, 1e-3f);

    // Taken by index because ItemFor passes over clips; position 4 is "clip Masked" in the order
    // checked above.
    const UiDrawItem& clip = list[4];
    // 300 units are 200 px, centred on x = 640, so the left edge is at 540.
    EXPECT_NEAR(clip.rect.x, 640 - 100, 1e-3f);
    EXPECT_NEAR(clip.rect.w, 200, 1e-3f);
    EXPECT_NEAR(ItemFor(list, "Clipped").rect.w, 400, 1e-3f) << "clipping is the renderer's job";

    auto& pop = ItemFor(list, "Popup");
    EXPECT_NEAR(pop.color.a, 0.4f, 1e-6f);
    EXPECT_TRUE(pop.outline);
    EXPECT_EQ(pop.outlineColor, glm::vec4(0, 1, 0, 1));
    popup.GetComponent<Outline>()->outlineOn = false;
    // The list is a snapshot, so the change shows only in a newly collected one. The temporary
    // list lives until the end of this statement, long enough for the reference from ItemFor.
    EXPECT_FALSE(ItemFor(CollectDrawList(eng.world()), "Popup").outline);

    // Sorting order beats hierarchy order.
    base.GetComponent<Canvas>()->sortingOrder = 2;
    EXPECT_EQ(Describe(CollectDrawList(eng.world()).front()), "rect Popup");
}

TEST(UiDrawList, SpritesSlicesAspectAndTint) {
    Engine eng{EngineConfig{}};
    eng.AddService<EventSystem>(eng);
    // With a reference size equal to the screen, positions and sizes below can be read as pixels.
    auto& canvas = MakeCanvas(eng.world(), "C", 0, {1280, 720});  // 1 px per unit
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "frame";
    sprite->width = 200;
    sprite->height = 100;
    sprite->border = {4, 6, 8, 10};  // left, bottom, right, top

    auto& fitted = MakeImage(canvas, "Fitted", RectSpec::At(kTopLeft, {0, 0}, {300, 300}), sprite);
    // A sprite of 200 x 100 in a box of 300 x 300 becomes 300 x 150 and is centred, which puts its
    // top at (300 - 150) / 2 = 75.
    fitted.preserveAspect = true;
    auto& sliced =
        MakeImage(canvas, "Sliced", RectSpec::At(kTopLeft, {400, 0}, {300, 300}), sprite);
    sliced.type = ImageType::Sliced;
    auto& button = MakeButton(canvas, "Off", "Off", RectSpec::At(kTopLeft, {0, -400}, {100, 50}));
    button.interactable = false;
    eng.Frame(1.f / 60);

    auto list = CollectDrawList(eng.world());
    auto& f = ItemFor(list, "Fitted");
    EXPECT_NEAR(f.rect.x, 0, 1e-3f);
    EXPECT_NEAR(f.rect.y, 75, 1e-3f);
    EXPECT_NEAR(f.rect.w, 300, 1e-3f);
    EXPECT_NEAR(f.rect.h, 150, 1e-3f);
    EXPECT_EQ(f.sprite.get(), sprite.get());

    auto& s = ItemFor(list, "Sliced");
    EXPECT_TRUE(s.sliced);
    // The item has a different order from the sprite's border: left, top, right, bottom.
    EXPECT_EQ(s.slice, glm::vec4(4, 10, 8, 6));
    EXPECT_NEAR(s.rect.h, 300, 1e-3f);

    // The button's background is the first item of that name, and it carries the disabled colour
    // after the frame run above.
    EXPECT_EQ(ItemFor(list, "Off").color, button.colors.disabledColor.vec());
    // A sprite is written to JSON as its name, not its contents.
    EXPECT_EQ(ToJson(fitted.sprite), Json("frame"));
}

}  // namespace
