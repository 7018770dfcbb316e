#pragma once
// Things the UI draws: pictures and text labels.

#include "platform/engine/ui/UiColor.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSprite.h"

#include <memory>
#include <string>

namespace engine::ui {

// Base of every drawn element. One per object is the norm; several draw in component order.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Run-time multiplier set by button transitions; not saved, not part of `color`.
    Color tint = Color::White();

    RectTransform* rectTransform() const { return gameObject().GetComponent<RectTransform>(); }
    Color tintedColor() const { return color * tint; }
};

enum class ImageType { Simple, Sliced, Filled };
SM_ENUM(ImageType, Simple, Sliced, Filled)

enum class FillMethod { Horizontal, Vertical, Radial360 };
SM_ENUM(FillMethod, Horizontal, Vertical, Radial360)

// The edge a fill starts from. Default: Left for horizontal, Bottom for vertical and radial.
enum class FillOrigin { Default, Left, Right, Bottom, Top };
SM_ENUM(FillOrigin, Default, Left, Right, Bottom, Top)

class Image : public Graphic {
    SM_COMPONENT(Image, sprite, color, type, fillMethod, fillOrigin, fillAmount, fillClockwise,
                 preserveAspect, raycastTarget, cornerRadius)
  public:
    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Default;
    float fillAmount = 1.f;  // 0..1, used by Filled
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0.f;  // canvas units; a hint for the renderer

    // The fill origin with Default resolved for the current method.
    FillOrigin resolvedFillOrigin() const;
    void SetNativeSize();  // size = sprite pixels
};

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
SM_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight)

// Fraction of the free space before the content along each axis (x from the left, y from the
// top): 0, 0.5 or 1.
glm::vec2 AlignmentFraction(TextAnchor a);

enum class FontStyle { Normal, Bold };
SM_ENUM(FontStyle, Normal, Bold)

// A text label. `text` keeps rich tags such as <color=#FF0000>..</color> and <b>..</b> as
// written; the renderer interprets them when richText is set.
class Text : public Graphic {
    SM_COMPONENT(Text, text, fontSize, color, alignment, richText, wrap, fontStyle, lineSpacing,
                 raycastTarget)
  public:
    Text() {
        color = Color{0.196f, 0.196f, 0.196f, 1.f};
        raycastTarget = false;
    }
    std::string text;
    float fontSize = 14.f;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;  // break lines at the rect's width
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.f;
};

// `text` without rich tags (what a player reads).
std::string StripRichText(std::string_view text);

}  // namespace engine::ui
