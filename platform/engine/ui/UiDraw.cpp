/*
 * Turns a walk over the UI tree into a flat list of draw items. CollectDrawList runs WalkUi with a
 * Collector whose callbacks append items as they are called, so the walk's order becomes the
 * painting order and clip pushes and pops land between the elements they enclose. For a graphic,
 * the colour, rotation and outline are settled first, then the image or text branch adds its own
 * fields.
 */
#include "platform/engine/ui/UiDraw.h"

#include "platform/engine/ui/UiOutline.h"
#include "platform/engine/ui/UiWalk.h"

#include <algorithm>

namespace engine::ui {

namespace {

// The rectangle of a local sub-rectangle on screen, before rotation.
ScreenRect Unrotated(const UiSpace& space, glm::vec2 min, glm::vec2 size) {
    // Only the centre goes through the full transform; the size is just scaled, which leaves an
    // upright rectangle that the renderer turns about that same centre by item.rotation. The
    // absolute value keeps width and height from going negative with a negative local size.
    glm::vec2 c = space.ToScreen(min + size * 0.5f);
    glm::vec2 s = space.pixelScale() * glm::abs(size);
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

UiFillOrigin ToDraw(FillOrigin o) {
    switch (o) {
        case FillOrigin::Right:
            return UiFillOrigin::Right;
        case FillOrigin::Bottom:
            return UiFillOrigin::Bottom;
        case FillOrigin::Top:
            return UiFillOrigin::Top;
        default:
            return UiFillOrigin::Left;
    }
}

class Collector : public detail::UiVisitor {
  public:
    std::vector<UiDrawItem> items;

    void OnGraphic(Graphic& g, const UiSpace& space, const detail::WalkState& st,
                   bool drawn) override {
        if (!drawn) return;
        Color c = g.tintedColor();
        c.a *= st.alpha;
        // A fully transparent graphic costs no draw item, yet it can still be hit by the pointer,
        // since RaycastAll does not look at alpha.
        if (c.a <= 0.f) return;
        UiDrawItem item;
        item.color = c.vec();
        item.rotation = space.rotationDegrees();
        item.source = &g.gameObject();
        const float px = space.pixelScale().y;
        for (auto* o : g.gameObject().GetComponents<Outline>())
            if (o->shown()) {
                item.outline = true;
                item.outlineColor = o->effectColor.vec();
                item.outlineWidth = o->effectWidth;
                break;
            }
        if (auto* img = ComponentCast<Image>(g)) {
            Rect(*img, space, px, item);
        } else if (auto* text = ComponentCast<Text>(g)) {
            if (text->text.empty()) return;
            item.kind = UiDrawKind::Text;
            item.rect = Unrotated(space, space.rectMin, space.rectSize);
            item.text = text->text;
            item.fontSize = text->fontSize * px;
            item.alignment = text->alignment;
            item.richText = text->richText;
            item.wrap = text->wrap;
            item.bold = text->fontStyle == FontStyle::Bold;
            item.lineSpacing = text->lineSpacing;
        } else {
            // A graphic that is neither an Image nor a Text yields no item, so a new drawable type
            // needs a branch of its own here.
            return;
        }
        items.push_back(std::move(item));
    }

    void OnPushClip(const ScreenRect& clip, const GameObject& owner) override {
        UiDrawItem item;
        item.kind = UiDrawKind::PushClip;
        item.rect = clip;
        item.source = &owner;
        items.push_back(std::move(item));
    }
    void OnPopClip() override {
        UiDrawItem item;
        item.kind = UiDrawKind::PopClip;
        items.push_back(std::move(item));
    }

  private:
    static void Rect(const Image& img, const UiSpace& space, float px, UiDrawItem& item) {
        item.kind = UiDrawKind::Rect;
        glm::vec2 min = space.rectMin, size = space.rectSize;
        // Shrinks one axis to the sprite's proportions and centres the result. A 64x64 sprite in a
        // 200x100 rectangle has aspect 1 against 2, so the width drops to 100 and min moves right
        // by 50. The size checks keep the divisions away from zero.
        if (img.sprite && img.preserveAspect && img.type != ImageType::Sliced &&
            img.sprite->width > 0 && img.sprite->height > 0 && size.x > 0.f && size.y > 0.f) {
            float spriteAspect =
                static_cast<float>(img.sprite->width) / static_cast<float>(img.sprite->height);
            glm::vec2 fitted = size;
            if (size.x / size.y > spriteAspect)
                fitted.x = size.y * spriteAspect;
            else
                fitted.y = size.x / spriteAspect;
            min += (size - fitted) * 0.5f;
            size = fitted;
        }
        item.rect = Unrotated(space, min, size);
        item.sprite = img.sprite;
        item.cornerRadius = img.cornerRadius * px;
        if (img.type == ImageType::Sliced && img.sprite) {
            const glm::vec4& b = img.sprite->border;  // left, bottom, right, top
            item.sliced = true;
            // Reorders the border to the left, top, right, bottom order of UiDrawItem and scales
            // it to pixels: a border of (1, 2, 3, 4) at scale 2 becomes (2, 8, 6, 4).
            item.slice = glm::vec4(b.x, b.w, b.z, b.y) * px;
        }
        if (img.type == ImageType::Filled) {
            item.fill = img.fillMethod == FillMethod::Horizontal ? UiFill::Horizontal
                        : img.fillMethod == FillMethod::Vertical ? UiFill::Vertical
                                                                 : UiFill::Radial360;
            item.fillAmount = std::clamp(img.fillAmount, 0.f, 1.f);
            // The origin is resolved first because ToDraw would turn Default into Left, while
            // vertical and radial fills default to Bottom.
            item.fillOrigin = ToDraw(img.resolvedFillOrigin());
            item.fillClockwise = img.fillClockwise;
        }
    }
};

}  // namespace

std::vector<UiDrawItem> CollectDrawList(World& world) {
    Collector c;
    detail::WalkUi(world, c);
    // A member of a local is not moved out implicitly, so without std::move the whole list would
    // be copied.
    return std::move(c.items);
}

}  // namespace engine::ui
