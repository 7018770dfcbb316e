/*
 * Builds UI objects in code from rectangle presets. The RectSpec factories work out anchors,
 * pivot, offset and size, and ApplyTo copies them to a RectTransform. The element helpers create
 * the object through NewElement and add their components inside a World::Construct callback. They
 * return a reference picked up through a captured pointer, so they count on the callback having
 * run by the time Construct returns.
 */
#include "platform/engine/ui/UiBuild.h"

#include "platform/engine/World.h"

namespace engine::ui {

// At(kRight, {-40, 0}, {100, 100}) puts the element's right edge 40 units inside the parent's
// right edge.
RectSpec RectSpec::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectSpec r;
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.position = position;
    r.size = size;
    return r;
}

RectSpec RectSpec::Centered(glm::vec2 size, glm::vec2 position) {
    return At(kCenter, position, size);
}

RectSpec RectSpec::Fill(float inset) {
    return Fill(inset, inset, inset, inset);
}

// With the anchors on the parent's corners, size is added to the parent's own size, so insets make
// it negative, and position shifts the centre by half the difference. Left 10 and right 30 in a
// parent 200 wide give size -40 and offset -10: a width of 160, from 10 to 170.
RectSpec RectSpec::Fill(float left, float bottom, float right, float top) {
    RectSpec r;
    r.anchorMin = {0.f, 0.f};
    r.anchorMax = {1.f, 1.f};
    r.pivot = {0.5f, 0.5f};
    r.size = {-(left + right), -(bottom + top)};
    r.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return r;
}

// The pivot on the top edge makes the strip hang down from it; a width of 0 adds nothing to the
// parent's full width.
RectSpec RectSpec::TopStrip(float height) {
    RectSpec r;
    r.anchorMin = {0.f, 1.f};
    r.anchorMax = {1.f, 1.f};
    r.pivot = {0.5f, 1.f};
    r.size = {0.f, height};
    return r;
}

RectSpec RectSpec::BottomStrip(float height) {
    RectSpec r;
    r.anchorMin = {0.f, 0.f};
    r.anchorMax = {1.f, 0.f};
    r.pivot = {0.5f, 0.f};
    r.size = {0.f, height};
    return r;
}

// Overwrites all five layout fields, so adjustments to the RectTransform belong after this call.
void RectSpec::ApplyTo(RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
}

namespace {

// Callers run this inside their Construct callback, so the components they add next belong to the
// same construction.
GameObject& NewElement(GameObject& parent, std::string name, const RectSpec& rect) {
    GameObject& go = parent.world().CreateObject(std::move(name), &parent);
    rect.ApplyTo(go.AddComponent<RectTransform>());
    return go;
}

}  // namespace

GameObject& MakeCanvas(World& world, std::string name, int sortingOrder,
                       glm::vec2 referenceResolution) {
    GameObject* go = nullptr;
    world.Construct([&] {
        go = &world.CreateObject(std::move(name));
        go->AddComponent<RectTransform>();
        auto& c = go->AddComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        c.referenceResolution = referenceResolution;
    });
    return *go;
}

GameObject& Element(GameObject& parent, std::string name, const RectSpec& rect) {
    GameObject* go = nullptr;
    parent.world().Construct([&] { go = &NewElement(parent, std::move(name), rect); });
    return *go;
}

GameObject& Panel(GameObject& parent, std::string name, const RectSpec& rect, Color color) {
    GameObject* go = nullptr;
    parent.world().Construct([&] {
        go = &NewElement(parent, std::move(name), rect);
        go->AddComponent<Image>().color = color;
    });
    return *go;
}

Image& MakeImage(GameObject& parent, std::string name, const RectSpec& rect,
                 std::shared_ptr<Sprite> sprite, Color color) {
    Image* img = nullptr;
    parent.world().Construct([&] {
        GameObject& go = NewElement(parent, std::move(name), rect);
        img = &go.AddComponent<Image>();
        img->sprite = std::move(sprite);
        img->color = color;
    });
    return *img;
}

Text& Label(GameObject& parent, std::string name, std::string text, const RectSpec& rect,
            float fontSize, Color color, TextAnchor alignment) {
    Text* t = nullptr;
    parent.world().Construct([&] {
        GameObject& go = NewElement(parent, std::move(name), rect);
        t = &go.AddComponent<Text>();
        t->text = std::move(text);
        t->fontSize = fontSize;
        t->color = color;
        t->alignment = alignment;
    });
    return *t;
}

Button& MakeButton(GameObject& parent, std::string name, std::string label, const RectSpec& rect,
                   std::function<void()> onClick, Color background, float fontSize) {
    Button* b = nullptr;
    parent.world().Construct([&] {
        GameObject& go = NewElement(parent, std::move(name), rect);
        auto& img = go.AddComponent<Image>();
        img.color = background;
        b = &go.AddComponent<Button>();
        // Names the background as the graphic to tint, which spares Button::target its component
        // lookup.
        b->targetGraphic = Handle<Graphic>(&img);
        if (onClick) b->onClick.AddListener(std::move(onClick));
        // Runs a nested Construct with the new button as parent; text colour and alignment are
        // Label's defaults.
        Label(go, "Text", std::move(label), RectSpec::Fill(), fontSize);
    });
    return *b;
}

}  // namespace engine::ui
