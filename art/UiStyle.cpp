/*
 * Builds the recurring pieces of the game's screens in layers. The small helpers create an engine
 * panel, button or label under the given parent and then restyle it; MenuScreen and PopupScreen
 * assemble whole screens from those helpers. PopupScreen returns pointers to its parts, and
 * RowButton uses them to add buttons to the popup's bottom row. The created objects belong to the
 * parent's tree, so callers get references or pointers to adjust, not objects to free.
 */
#include "art/UiStyle.h"

#include "platform/engine/World.h"

#include <algorithm>

namespace game::content {

using namespace engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

// Light fills get dark text, strong fills white text.
Color TextOn(Color c) {
    // Weighted brightness, ignoring alpha. kSun comes to about 0.77 and gets dark text; kOrange
    // comes to about 0.64 and gets white.
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luma > 0.72f ? palette::kInk : palette::kWhite;
}

}  // namespace

GameObject& RoundPanel(GameObject& parent, std::string name, const RectSpec& rect, Color color,
                       float radius) {
    GameObject& go = Panel(parent, std::move(name), rect, color);
    // Relies on Panel having put an Image on the object.
    go.GetComponent<Image>()->cornerRadius = radius;
    return go;
}

Button& StyledButton(GameObject& parent, std::string name, std::string label, const RectSpec& rect,
                     Color color, float fontSize) {
    Button& b = MakeButton(parent, std::move(name), std::move(label), rect, {}, color, fontSize);
    // A stretched button (size from its parent) keeps the usual radius.
    float radius = rect.size.y > 0.f ? std::min(kRadius, rect.size.y * 0.5f) : kRadius;
    // Half the height caps the radius: a 110-high button keeps 36, a 50-high one gets 25. If the
    // image or caption is missing, its styling is skipped and the button is still returned.
    if (auto* img = b.gameObject().GetComponent<Image>()) img->cornerRadius = radius;
    if (auto* t = b.gameObject().GetComponentInChildren<Text>(true)) {
        t->color = TextOn(color);
        t->fontStyle = FontStyle::Bold;
        t->alignment = TextAnchor::MiddleCenter;
    }
    return b;
}

Text& BoldLabel(GameObject& parent, std::string name, std::string text, const RectSpec& rect,
                float fontSize, Color color, TextAnchor alignment) {
    Text& t = Label(parent, std::move(name), std::move(text), rect, fontSize, color, alignment);
    t.fontStyle = FontStyle::Bold;
    return t;
}

GameObject& MenuScreen(GameObject& parent, std::string name, std::string title, bool withBack) {
    GameObject& root = Panel(parent, std::move(name), RectSpec::Fill(), palette::kSky);
    // A soft band behind the title keeps it readable over any later artwork.
    BoldLabel(root, "Title", std::move(title),
              RectSpec::At(kTop, {0.f, -(kTopBarHeight + 36.f)}, {1300.f, 120.f}), kTitleSize,
              palette::kWhite);
    // Like the title's, this offset starts from kTopBarHeight (130 + 46 = 176 down), so changing
    // the bar's height moves both.
    if (withBack)
        StyledButton(root, "Back", "Back",
                     RectSpec::At(kTopLeft, {48.f, -(kTopBarHeight + 46.f)}, {240.f, 100.f}),
                     palette::kBlue);
    return root;
}

PopupParts PopupScreen(GameObject& parent, std::string name, std::string title, glm::vec2 size,
                       Color header, bool shade) {
    PopupParts p;
    // Both forms fill the parent, so the panel is centred the same way with or without the shade.
    GameObject& root = shade ? Panel(parent, std::move(name), RectSpec::Fill(), palette::kShade)
                             : Element(parent, std::move(name), RectSpec::Fill());
    p.root = &root;
    GameObject& panel = RoundPanel(root, "Panel", RectSpec::Centered(size), palette::kPanel);
    p.panel = &panel;
    GameObject& band = RoundPanel(panel, "Header", RectSpec::TopStrip(140.f), header);
    BoldLabel(band, "Title", std::move(title), RectSpec::Fill(24.f, 0.f, 24.f, 0.f), kHeaderSize,
              TextOn(header));
    // The insets clear the 140-high header by 30 and the 150-high button row by 20. The default
    // 1160 by 780 popup leaves 1064 by 440 for content; a height of 340 or less leaves none.
    p.content = &Element(panel, "Content", RectSpec::Fill(48.f, 170.f, 48.f, 170.f));
    GameObject& row = Element(panel, "Buttons", RectSpec::BottomStrip(150.f));
    // The layout group arranges the buttons, which is why RowButton passes a size but no position.
    root.world().Construct([&] {
        auto& h = row.AddComponent<HorizontalLayoutGroup>();
        h.childAlignment = TextAnchor::MiddleCenter;
        h.spacing = 40.f;
    });
    p.buttons = &row;
    return p;
}

Button& RowButton(const PopupParts& p, std::string name, std::string label, Color color,
                  float width) {
    // Wide enough for its caption on one line (bold text runs about 0.66 em per letter).
    width = std::max(width, static_cast<float>(label.size()) * kButtonSize * 0.66f + 70.f);
    // For a 10-letter caption the width is 10 * 48 * 0.66 + 70 = 386.8, which beats the default
    // 320; a 7-letter one needs 291.8 and stays at 320. The size counts bytes, so multi-byte
    // characters widen the button further. It has to be read before the label is moved away here.
    return StyledButton(*p.buttons, std::move(name), std::move(label),
                        RectSpec::Centered({width, 110.f}), color);
}

}  // namespace game::content
