// Pointer hit-testing and event dispatch through the event system, driven by engine input.
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

using Journal = std::vector<std::string>;

// Notes every pointer event it receives as "<object>.<event>".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
    SM_COMPONENT(Recorder)
    Journal* journal = nullptr;
    bool handlesDrag = true;
    std::function<void(PointerEventData&)> onBeginDrag;
    void Note(const char* what) { journal->push_back(gameObject().name() + "." + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData& e) override {
        Note("beginDrag");
        if (onBeginDrag) onBeginDrag(e);
    }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("endDrag"); }
    void OnDrop(PointerEventData& e) override {
        Note("drop");
        EXPECT_TRUE(e.pointerDrag);
    }
};

// Only takes clicks (no drag handler).
struct ClickOnly : Component, IPointerClickHandler {
    SM_COMPONENT(ClickOnly)
    Journal* journal = nullptr;
    void OnPointerClick(PointerEventData&) override {
        journal->push_back(gameObject().name() + ".click");
    }
};

struct UiEventsFixture : ::testing::Test {
    Engine eng{EngineConfig{}};  // 1280 x 720
    EventSystem* events = nullptr;
    GameObject* canvas = nullptr;
    Journal j;

    void SetUp() override {
        events = &eng.AddService<EventSystem>(eng);
        canvas = &MakeCanvas(eng.world(), "Canvas", 0, {1280, 720});  // 1 px per unit
    }
    void Frame() { eng.Frame(1.f / 60); }
    // A picture whose top-left corner is at `at` on screen.
    GameObject& Box(GameObject& parent, std::string name, glm::vec2 at, glm::vec2 size) {
        glm::vec2 parentTopLeft{0.f};
        if (auto* rt = parent.GetComponent<RectTransform>(); rt && !parent.GetComponent<Canvas>()) {
            auto r = rt->screenRect();
            parentTopLeft = {r.x, r.y};
        }
        glm::vec2 local = at - parentTopLeft;
        return Panel(parent, std::move(name), RectSpec::At(kTopLeft, {local.x, -local.y}, size),
                     Color::White());
    }
    Recorder& Record(GameObject& go) {
        auto& r = go.AddComponent<Recorder>();
        r.journal = &j;
        return r;
    }
    void Tap(glm::vec2 p) {
        eng.input().PointerDown(p);
        Frame();
        eng.input().PointerUp(p);
        Frame();
    }
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        eng.input().PointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            eng.input().PointerMove(from + (to - from) *
                                               (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        eng.input().PointerUp(to);
        Frame();
    }
    std::vector<std::string> HitNames(glm::vec2 p) {
        std::vector<std::string> out;
        for (auto& h : events->RaycastAll(p)) out.push_back(h.gameObject->name());
        return out;
    }
};

TEST_F(UiEventsFixture, RaycastIsTopmostFirstAndHonoursTargetsGroupsAndMasks) {
    auto& a = Box(*canvas, "A", {100, 100}, {200, 200});
    Box(a, "AChild", {150, 150}, {100, 100});
    Box(*canvas, "B", {200, 200}, {200, 200});
    // A canvas made later but sorted below draws first, so it is hit last.
    auto& under = MakeCanvas(eng.world(), "Under", -1, {1280, 720});
    Box(under, "Backdrop", {0, 0}, {1280, 720});
    EXPECT_EQ(HitNames({220, 220}), (std::vector<std::string>{"B", "AChild", "A", "Backdrop"}));
    EXPECT_EQ(HitNames({120, 120}), (std::vector<std::string>{"A", "Backdrop"}));

    // A label over B does not take the pointer unless asked to.
    auto& label = Label(*canvas->Find("B"), "Caption", "hi", RectSpec::Fill());
    EXPECT_EQ(HitNames({300, 300})[0], "B");
    label.raycastTarget = true;
    EXPECT_EQ(HitNames({300, 300})[0], "Caption");
    label.raycastTarget = false;

    // A picture that ignores rays, an inactive element, a disabled graphic and a group that
    // lets rays through all drop out.
    a.GetComponent<Image>()->raycastTarget = false;
    canvas->Find("A/AChild")->SetActive(false);
    EXPECT_EQ(HitNames({220, 220}), (std::vector<std::string>{"B", "Backdrop"}));
    canvas->Find("B")->GetComponent<Image>()->setEnabled(false);
    EXPECT_EQ(HitNames({220, 220}), (std::vector<std::string>{"Backdrop"}));
    canvas->Find("B")->GetComponent<Image>()->setEnabled(true);
    canvas->Find("B")->AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(HitNames({220, 220}), (std::vector<std::string>{"Backdrop"}));

    // A mask clips its children for the pointer as it does for drawing.
    auto& masked = Box(*canvas, "Masked", {600, 100}, {100, 100});
    masked.AddComponent<Mask>();
    Box(masked, "Inside", {650, 150}, {200, 200});
    EXPECT_EQ(HitNames({680, 180})[0], "Inside");
    EXPECT_EQ(HitNames({750, 250}), (std::vector<std::string>{"Backdrop"}));

    eng.input().PointerMove({680, 180});
    Frame();
    EXPECT_TRUE(events->IsPointerOverUI());
    under.SetActive(false);
    EXPECT_FALSE(events->IsPointerOverUI({1000, 600}));
}

TEST_F(UiEventsFixture, TapClicksTheNearestHandlerAbove) {
    auto& panel = Box(*canvas, "Panel", {100, 100}, {300, 300});
    Record(panel);
    Box(panel, "Icon", {150, 150}, {50, 50});  // no handlers: events bubble to Panel
    Tap({160, 160});
    EXPECT_EQ(j, (Journal{"Panel.down", "Panel.up", "Panel.click"}));

    // Only the nearest handler gets it, not every ancestor.
    j.clear();
    auto& inner = Box(panel, "Inner", {300, 300}, {50, 50});
    Record(inner);
    Tap({310, 310});
    EXPECT_EQ(j, (Journal{"Inner.down", "Inner.up", "Inner.click"}));

    // Missing the UI sends nothing.
    j.clear();
    Tap({900, 600});
    EXPECT_TRUE(j.empty());
}

TEST_F(UiEventsFixture, ClickDragAndDropAreTellApartByTravel) {
    auto& item = Box(*canvas, "Item", {100, 100}, {100, 100});
    Record(item).onBeginDrag = [&](PointerEventData&) {
        // Let the slot under the item receive the drop.
        item.GetComponent<Image>()->raycastTarget = false;
    };
    auto& slot = Box(*canvas, "Slot", {400, 100}, {100, 100});
    Record(slot);
    auto& button = Box(*canvas, "Clicky", {100, 400}, {100, 100});
    button.AddComponent<ClickOnly>().journal = &j;

    // A wobble under the threshold is still a click.
    Drag({150, 150}, {155, 153}, 2);
    EXPECT_EQ(j, (Journal{"Item.down", "Item.up", "Item.click"}));

    j.clear();
    Drag({150, 150}, {450, 150}, 3);
    EXPECT_EQ(j, (Journal{"Item.down", "Item.beginDrag", "Item.drag", "Item.drag", "Item.drag",
                          "Item.up", "Slot.drop", "Item.endDrag"}));

    // Travelling past the threshold cancels a click even with nothing to drag.
    j.clear();
    Drag({150, 450}, {180, 450}, 2);
    EXPECT_TRUE(j.empty());

    // Pressing on one handler and releasing far away on another, even with no move frame in
    // between, is a drag: neither clicks, and a place without a drop handler takes nothing.
    j.clear();
    item.GetComponent<Image>()->raycastTarget = true;
    Record(item);  // a second recorder: handlers on one object all receive the event
    item.GetComponents<Recorder>()[0]->onBeginDrag = nullptr;
    eng.input().PointerDown({150, 150});
    Frame();
    eng.input().PointerUp({150, 450});
    Frame();
    EXPECT_EQ(j, (Journal{"Item.down", "Item.down", "Item.beginDrag", "Item.beginDrag", "Item.drag",
                          "Item.drag", "Item.up", "Item.up", "Item.endDrag", "Item.endDrag"}));
}

TEST_F(UiEventsFixture, DestroyingTheDraggedObjectEndsQuietly) {
    auto& item = Box(*canvas, "Item", {100, 100}, {100, 100});
    Record(item);
    eng.input().PointerDown({150, 150});
    Frame();
    eng.input().PointerMove({200, 150});
    Frame();
    ASSERT_EQ(j.back(), "Item.drag");
    eng.world().Destroy(&item);
    Frame();
    for (int i = 0; i < 3; ++i) {
        eng.input().PointerMove({250.f + 10.f * static_cast<float>(i), 150});
        Frame();
    }
    eng.input().PointerUp({300, 150});
    Frame();
    EXPECT_EQ(j, (Journal{"Item.down", "Item.beginDrag", "Item.drag"}));
    EXPECT_FALSE(events->pointer().pointerDrag);
}

TEST_F(UiEventsFixture, ButtonsClickOnlyWhenInteractable) {
    int clicks = 0;
    auto& holder = Box(*canvas, "Holder", {0, 0}, {600, 600});
    holder.AddComponent<ClickOnly>().journal = &j;
    auto& button = MakeButton(holder, "Ok", "OK", RectSpec::At(kTopLeft, {100, -100}, {200, 80}),
                              [&] { ++clicks; });
    Tap({150, 130});
    EXPECT_EQ(clicks, 1);

    struct Case {
        const char* name;
        std::function<void(bool)> block;  // true: make the button not clickable
    } cases[] = {
        {"own flag", [&](bool on) { button.interactable = !on; }},
        {"group",
         [&](bool on) {
             auto* g = holder.GetComponent<CanvasGroup>();
             if (!g) g = &holder.AddComponent<CanvasGroup>();
             g->interactable = !on;
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        c.block(true);
        Tap({150, 130});
        button.Press();
        EXPECT_EQ(clicks, 0);
        // The button still owns the click: it does not fall through to the holder.
        EXPECT_TRUE(j.empty());
        Frame();
        EXPECT_EQ(button.state(), Button::State::Disabled);
        EXPECT_EQ(button.target()->tint, button.colors.disabledColor);
        c.block(false);
        button.Press();
        EXPECT_EQ(clicks, 1);
    }

    // An inactive button cannot be pressed by a script either.
    clicks = 0;
    button.gameObject().SetActive(false);
    button.Press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventsFixture, ButtonTintFollowsPointerState) {
    auto& button = MakeButton(*canvas, "B", "B", RectSpec::At(kTopLeft, {100, -100}, {200, 80}));
    button.colors.highlightedColor = Color{0, 1, 0, 1};
    button.colors.pressedColor = Color{1, 0, 0, 1};
    Graphic* target = button.target();
    ASSERT_NE(target, nullptr);
    eng.input().PointerMove({150, 130});
    Frame();
    EXPECT_EQ(target->tint, button.colors.highlightedColor);
    eng.input().PointerDown({150, 130});
    Frame();
    EXPECT_EQ(target->tint, button.colors.pressedColor);
    eng.input().PointerUp({150, 130});
    Frame();
    EXPECT_EQ(target->tint, button.colors.highlightedColor);
    eng.input().PointerMove({900, 600});
    Frame();
    EXPECT_EQ(target->tint, button.colors.normalColor);
    EXPECT_EQ(target->color, Color::White()) << "the authored colour stays as it was";
}

}  // namespace

namespace {

TEST_F(UiEventsFixture, ScriptsPressButtonsAndReadUiFields) {
    RegisterUiTypes(eng.types());
    int clicks = 0;
    auto& button =
        MakeButton(*canvas, "Buy", "Buy", RectSpec::Centered({200, 80}), [&] { ++clicks; });
    const auto* press = eng.types().Find("Button", "Press");
    ASSERT_NE(press, nullptr);
    std::string err;
    press->call(button, {}, err);
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_EQ(clicks, 1);

    // Fields read and write by name, as scripts' `expect field` and `set` do.
    ASSERT_TRUE(button.SetField("interactable", Json(false), {}));
    press->call(button, {}, err);
    EXPECT_EQ(clicks, 1);
    auto& label = *button.gameObject().Find("Text")->GetComponent<Text>();
    EXPECT_EQ(label.GetField("text"), Json("Buy"));
    EXPECT_TRUE(label.SetField("color", Json("#FF000080"), {}));
    EXPECT_EQ(label.color, Color(1, 0, 0, 128.f / 255.f));
    EXPECT_TRUE(label.SetField("alignment", Json("LowerRight"), {}));
    EXPECT_EQ(label.alignment, TextAnchor::LowerRight);
    for (const char* type : {"RectTransform", "Canvas", "Image", "Text", "Button", "Outline",
                             "VerticalLayoutGroup", "HorizontalLayoutGroup", "GridLayoutGroup"})
        EXPECT_TRUE(eng.types().Known(type)) << type;
    Json reflected = button.Reflect();
    EXPECT_EQ(reflected["interactable"], Json(false));
    EXPECT_EQ(reflected["targetGraphic"], Json("/Canvas/Buy")) << "references read as object paths";
}

}  // namespace
