/*
 * Works out min, preferred and flexible sizes for UI elements and writes positions and sizes into
 * their RectTransforms. A pass starts in LayoutPass::Run, which compares snapshots of the layout's
 * inputs and calls ApplyLayouts unless nothing has changed since a settled pass. ApplyLayouts
 * visits fitters and groups in hierarchy order; both get content sizes through LayoutSizesOf,
 * which goes down into nested groups by way of their Sizes. Sizes are computed from the rects as
 * they stand, so the order of writes matters throughout. Any new field that affects a result also
 * has to go into the snapshot.
 */
#include "platform/engine/ui/UiLayout.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

namespace {

// The result picks x or y of a vec2 and width or height in the arrays below, so Horizontal has to
// be 0 and Vertical 1.
int Index(Axis a) {
    return static_cast<int>(a);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
// é counts once.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The first active and enabled T on the object, or null. A disabled component is passed over, so
// it neither sizes nor places anything.
template <class T>
T* Live(const GameObject& go) {
    for (auto* c : go.GetComponents<T>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace

glm::vec2 EstimateTextSize(std::string_view raw, float fontSize, float wrapWidth) {
    std::string text = StripRichText(raw);
    if (text.empty()) return {0.f, 0.f};
    const float charWidth = 0.55f * fontSize, lineHeight = 1.2f * fontSize;
    float widest = 0.f;
    int lines = 0;
    size_t start = 0;
    // The <= lets a trailing newline count as one more, empty line: "a" followed by a newline
    // gives 2 lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        float w =
            static_cast<float>(CodePoints(std::string_view(text).substr(start, end - start))) *
            charWidth;
        if (wrapWidth > 0.f && w > wrapWidth) {
            lines += static_cast<int>(std::ceil(w / wrapWidth));
            widest = std::max(widest, wrapWidth);
        } else {
            lines += 1;
            widest = std::max(widest, w);
        }
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * lineHeight};
}

LayoutSizes LayoutSizesOf(const GameObject& go, Axis axis, const TextMeasureFn& measure) {
    const int i = Index(axis);
    LayoutSizes s;
    // Only the first kind found supplies the sizes: an object with a live group never has its own
    // text or sprite measured.
    if (auto* group = Live<LayoutGroup>(go)) {
        s = group->Sizes(axis, measure);
    } else if (auto* text = Live<Text>(go)) {
        float wrapWidth = 0.f;
        // Width is measured unwrapped, giving the natural line length. Height depends on the width
        // the rect has now, so the horizontal axis must be laid out before this is asked for.
        if (axis == Axis::Vertical && text->wrap) wrapWidth = RectSizeOf(go).x;
        glm::vec2 m = measure ? measure(text->text, text->fontSize, wrapWidth)
                              : EstimateTextSize(text->text, text->fontSize, wrapWidth);
        // Text leaves min at 0, so a controlling group may squeeze it below its preferred size.
        s.preferred = m[i];
    } else if (auto* image = Live<Image>(go); image && image->sprite) {
        glm::vec2 px(static_cast<float>(image->sprite->width),
                     static_cast<float>(image->sprite->height));
        s.preferred = px[i];
        // A sliced image cannot go below its two opposite borders: with left 12 and right 8 the
        // minimum width is 20.
        if (image->type == ImageType::Sliced) {
            const glm::vec4& b = image->sprite->border;  // left, bottom, right, top
            s.min = axis == Axis::Horizontal ? b.x + b.z : b.y + b.w;
        }
    }
    // Overrides value by value: a negative field keeps what the content gave, while 0 is a real
    // setting.
    if (auto* le = Live<LayoutElement>(go)) {
        float mins[2] = {le->minWidth, le->minHeight};
        float prefs[2] = {le->preferredWidth, le->preferredHeight};
        float flexes[2] = {le->flexibleWidth, le->flexibleHeight};
        if (mins[i] >= 0.f) s.min = mins[i];
        if (prefs[i] >= 0.f) s.preferred = prefs[i];
        if (flexes[i] >= 0.f) s.flexible = flexes[i];
    }
    // Keeps preferred from falling below min, which the interpolation in ArrangeAxis relies on:
    // minWidth 120 over a preferred 80 gives 120.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

// ---- LayoutGroup ----

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    // The order of the children is the order of placement. Skipped children leave no gap, since
    // they are neither measured nor counted.
    std::vector<RectTransform*> out;
    for (auto& ch : gameObject().children()) {
        if (!ch->activeSelf() || ch->pendingDestroy()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = Live<LayoutElement>(*ch); le && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
    const int i = Index(axis);
    // The current size has to be read before the anchors and sizeDelta are overwritten below.
    if (size < 0.f) size = RectSizeOf(child.gameObject())[i];
    // With both anchors on one point sizeDelta is the whole size. The vertical anchor is 1, the
    // top, because y grows upwards here.
    child.anchorMin[i] = child.anchorMax[i] = axis == Axis::Horizontal ? 0.f : 1.f;
    child.sizeDelta[i] = size;
    // anchoredPosition locates the pivot, not the edge. With pos 10, size 100 and a pivot of 0.5,
    // x becomes 60 and y becomes -60.
    if (axis == Axis::Horizontal)
        child.anchoredPosition.x = pos + size * child.pivot.x;
    else
        child.anchoredPosition.y = -pos - size * (1.f - child.pivot.y);
}

// Distance from the left or top edge to a block of the given size. For a width of 300, padding of
// 10 on both sides and a block of 200, the surplus is 80; an alignment fraction of 0.5 gives 10 +
// 40 = 50. A block too large makes the surplus negative, so it overflows according to the same
// alignment.
float LayoutGroup::StartOffset(Axis axis, float requiredWithoutPadding, glm::vec2 ownSize) const {
    const int i = Index(axis);
    float pad = axis == Axis::Horizontal ? padding.horizontal() : padding.vertical();
    float surplus = ownSize[i] - (requiredWithoutPadding + pad);
    float start = axis == Axis::Horizontal ? padding.left : padding.top;
    return start + surplus * AlignmentFraction(childAlignment)[i];
}

// ---- horizontal / vertical ----

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, Axis axis,
                                                        const TextMeasureFn& m) const {
    bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    bool expand = axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    // A child whose size the group does not control reports its current size as both min and
    // preferred, so it cannot be squeezed.
    if (control) {
        s = LayoutSizesOf(child.gameObject(), axis, m);
    } else {
        float size = RectSizeOf(child.gameObject())[Index(axis)];
        s = {size, size, 0.f};
    }
    // Gives children without a flexible size an equal share of 1; a larger share set by a
    // LayoutElement is kept.
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(Axis axis, const TextMeasureFn& m) const {
    // True when the axis is the stacking direction. Sizes add up along it, while across it the
    // largest child decides.
    const bool main = (axis == Axis::Vertical) == vertical();
    const float pad = axis == Axis::Horizontal ? padding.horizontal() : padding.vertical();
    auto kids = LayoutChildren();
    LayoutSizes total{pad, pad, 0.f};
    for (auto* k : kids) {
        LayoutSizes s = ChildSizes(*k, axis, m);
        if (main) {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The loop added a gap per child, but n children have n - 1 gaps. Three children of 50 with
    // spacing 10 and padding 20 come to 190. Without children there is no gap to take back and the
    // padding alone remains.
    if (main && !kids.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(Axis axis,
                                                  const std::vector<RectTransform*>& kids,
                                                  const TextMeasureFn& m) {
    const int i = Index(axis);
    const bool main = (axis == Axis::Vertical) == vertical();
    const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    const float pad = axis == Axis::Horizontal ? padding.horizontal() : padding.vertical();
    const glm::vec2 own = RectSizeOf(gameObject());
    const float size = own[i];
    const float align = AlignmentFraction(childAlignment)[i];

    // A controlled child fills its slot. Another keeps its size and is aligned inside it: a child
    // of 60 in a slot of 100 moves in by 20 at fraction 0.5.
    auto place = [&](RectTransform& k, float pos, float slot) {
        if (control) {
            SetChildAlongAxis(k, axis, pos, slot);
        } else {
            float current = RectSizeOf(k.gameObject())[i];
            SetChildAlongAxis(k, axis, pos + (slot - current) * align, -1.f);
        }
    };

    if (main) {
        float pos = axis == Axis::Horizontal ? padding.left : padding.top;
        LayoutSizes total = Sizes(axis, m);
        float flexMultiplier = 0.f;
        // Spare room goes either to the flexible children, in proportion to their shares, or, if
        // there are none, into shifting the whole block. StartOffset adds the padding itself, so
        // it is taken off the total first.
        float surplus = size - total.preferred;
        if (surplus > 0.f) {
            if (total.flexible <= 0.f)
                pos = StartOffset(axis, total.preferred - pad, own);
            else
                flexMultiplier = surplus / total.flexible;
        }
        // Short of the preferred total, children shrink by the same fraction of their own range:
        // min 100, preferred 200 and size 150 give 0.5. The clamp stops them at their minimum,
        // after which they overflow. Equal totals skip the division by zero.
        float minMaxLerp = 0.f;
        if (total.min != total.preferred)
            minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);
        for (auto* k : kids) {
            LayoutSizes s = ChildSizes(*k, axis, m);
            float slot = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexMultiplier;
            place(*k, pos, slot);
            pos += slot + spacing;
        }
    } else {
        float inner = size - pad;
        for (auto* k : kids) {
            LayoutSizes s = ChildSizes(*k, axis, m);
            // Across the stack a flexible child may fill the inner room and another stops at its
            // preferred size, but neither goes below min. With size 200, inner 180 and preferred
            // 120, the results are 180 and 120.
            float hi = s.flexible > 0.f ? size : s.preferred;
            float required = inner < s.min ? s.min : (inner > hi ? hi : inner);
            place(*k, StartOffset(axis, required, own), required);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::Arrange(const TextMeasureFn& m) {
    auto kids = LayoutChildren();
    // Widths go first, because the height of wrapped text and of a flexible grid is computed from
    // the width just written.
    ArrangeAxis(Axis::Horizontal, kids, m);
    ArrangeAxis(Axis::Vertical, kids, m);
}

// ---- grid ----

glm::ivec2 GridLayoutGroup::CellCounts() const {
    const int n = static_cast<int>(LayoutChildren().size());
    const glm::vec2 own = RectSizeOf(gameObject());
    int cx = 1, cy = 1;
    // n cells need n - 1 gaps, so one gap is added to the room before dividing. Cells of 100 with
    // gap 10 fit twice in 300 (310 / 110) and three times in 320. The 0.001 keeps an exact fit
    // from being lost to rounding. A single cell is counted even when there is no room for it.
    auto fit = [](float avail, float cell, float gap) {
        if (cell + gap <= 0.f) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == GridConstraint::FixedColumnCount) {
        // The count is raised to at least 1 because it divides the number of children. Seven
        // children in 3 columns need 3 rows.
        cx = std::max(1, constraintCount);
        cy = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cx) - 0.001f));
    } else if (constraint == GridConstraint::FixedRowCount) {
        cy = std::max(1, constraintCount);
        cx = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cy) - 0.001f));
    } else {
        // Here the counts say how many cells fit, whatever the number of children; Arrange cuts
        // them down to those in use.
        cx = fit(own.x - padding.horizontal(), cellSize.x, spacing.x);
        cy = fit(own.y - padding.vertical(), cellSize.y, spacing.y);
    }
    return {cx, cy};
}

void GridLayoutGroup::Arrange(const TextMeasureFn&) {
    auto kids = LayoutChildren();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    const glm::vec2 own = RectSizeOf(gameObject());
    glm::ivec2 counts = CellCounts();
    int perMain, actualX, actualY;
    auto ceilDiv = [](int a, int b) { return b <= 0 ? a : (a + b - 1) / b; };
    // perMain is the number of cells in a line before the next one begins. The actual counts cover
    // only the used block, so alignment works on that: 5 children with counts of 3 by 4, filled by
    // rows, use 3 by 2.
    if (startAxis == Axis::Horizontal) {
        perMain = std::max(1, counts.x);
        actualX = std::clamp(counts.x, 1, n);
        actualY = std::clamp(counts.y, 1, std::max(1, ceilDiv(n, perMain)));
    } else {
        perMain = std::max(1, counts.y);
        actualY = std::clamp(counts.y, 1, n);
        actualX = std::clamp(counts.x, 1, std::max(1, ceilDiv(n, perMain)));
    }
    // The block without padding, as StartOffset expects it.
    glm::vec2 required(
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    glm::vec2 start(StartOffset(Axis::Horizontal, required.x, own),
                    StartOffset(Axis::Vertical, required.y, own));
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        int px, py;
        // With perMain 3, child 4 lands in column 1 of row 1 when filling rows.
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Relies on the order of GridCorner: odd values are the right corners, 2 and 3 the lower
        // ones. Mirroring happens within the used block, so with 3 columns column 0 becomes 2.
        if (corner % 2 == 1) px = actualX - 1 - px;
        if (corner / 2 == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*kids[i], Axis::Horizontal,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(*kids[i], Axis::Vertical,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

LayoutSizes GridLayoutGroup::Sizes(Axis axis, const TextMeasureFn&) const {
    const int n = static_cast<int>(LayoutChildren().size());
    auto ceilDiv = [](int a, int b) { return b <= 0 ? a : (a + b - 1) / b; };
    LayoutSizes s;
    if (axis == Axis::Horizontal) {
        int minCols = 1, prefCols = 1;
        if (constraint == GridConstraint::FixedColumnCount) {
            minCols = prefCols = std::max(1, constraintCount);
        } else if (constraint == GridConstraint::FixedRowCount) {
            minCols = prefCols = std::max(1, ceilDiv(n, std::max(1, constraintCount)));
        } else {
            // Without a constraint the preferred width aims at a roughly square grid: 7 children
            // ask for 3 columns. The minimum stays at one column.
            prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
        // Each column brings a gap, and the one after the last is taken off again.
        s.min = padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(minCols) -
                spacing.x;
        s.preferred = padding.horizontal() +
                      (cellSize.x + spacing.x) * static_cast<float>(prefCols) - spacing.x;
    } else {
        // In a flexible grid the rows follow from the columns that fit the current width, so the
        // width has to be final before the height is asked for. Min and preferred height are
        // equal, as cells do not shrink.
        int rows;
        if (constraint == GridConstraint::FixedColumnCount)
            rows = ceilDiv(n, std::max(1, constraintCount));
        else if (constraint == GridConstraint::FixedRowCount)
            rows = std::max(1, constraintCount);
        else
            rows = ceilDiv(n, std::max(1, CellCounts().x));
        rows = std::max(rows, 1);
        s.min = s.preferred =
            padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

// ---- fitter and the pass ----

void ContentSizeFitter::Fit(const TextMeasureFn& measure) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    // Horizontal first, so that the vertical sizes are computed from the width just set.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        LayoutSizes s = LayoutSizesOf(gameObject(), axis, measure);
        rt->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? s.min : s.preferred);
    }
}

// Has to cover the settings Arrange and Sizes read: a field left out could change without causing
// a new pass. Overrides call the base version first and then add their own.
void LayoutGroup::AddSettings(LayoutInputs& d) const {
    d.Add(padding.left), d.Add(padding.right), d.Add(padding.top), d.Add(padding.bottom);
    d.Add(static_cast<uint64_t>(childAlignment));
}

void HorizontalOrVerticalLayoutGroup::AddSettings(LayoutInputs& d) const {
    LayoutGroup::AddSettings(d);
    d.Add(spacing);
    // One bit per flag, so two different combinations never give the same word: childControlHeight
    // with childForceExpandWidth is 2 + 4 = 6.
    d.Add(static_cast<uint64_t>(childControlWidth) |
          static_cast<uint64_t>(childControlHeight) << 1 |
          static_cast<uint64_t>(childForceExpandWidth) << 2 |
          static_cast<uint64_t>(childForceExpandHeight) << 3);
}

void GridLayoutGroup::AddSettings(LayoutInputs& d) const {
    LayoutGroup::AddSettings(d);
    d.Add(cellSize), d.Add(spacing);
    // A byte for each enum keeps their values from overlapping.
    d.Add(static_cast<uint64_t>(startCorner) | static_cast<uint64_t>(startAxis) << 8 |
          static_cast<uint64_t>(constraint) << 16);
    d.Add(static_cast<uint64_t>(static_cast<uint32_t>(constraintCount)));
}

namespace {

// Bits, since one type can be several kinds at once. Together they reach 127, so no combination
// collides with LayoutInputs::kUnknownKind (0xFF); an eighth bit would.
enum LayoutKind : uint8_t {
    kRect = 1,
    kCanvas = 2,
    kText = 4,
    kImage = 8,
    kElement = 16,
    kGroup = 32,
    kFitter = 64,
};

// Where each kind sits in a concrete type's objects, as an offset from the Component (-1: it
// is not one). The same for every component of the type: worked out once per type a pass.
struct KindOffsets {
    int32_t rect = -1, canvas = -1, text = -1, image = -1, element = -1, group = -1, fitter = -1;
    // Tests for >= 0 because 0 is a valid offset. A result of 0 means the layout reads nothing
    // from the type.
    uint8_t kind() const {
        return (rect >= 0 ? kRect : 0) | (canvas >= 0 ? kCanvas : 0) | (text >= 0 ? kText : 0) |
               (image >= 0 ? kImage : 0) | (element >= 0 ? kElement : 0) |
               (group >= 0 ? kGroup : 0) | (fitter >= 0 ? kFitter : 0);
    }
};

// Byte distance from the Component base to the T part of the same object, which need not be 0
// under multiple inheritance.
template <class T>
int32_t OffsetOf(Component& c) {
    T* t = ComponentCast<T>(c);
    return t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(&c)) : -1;
}

KindOffsets OffsetsOf(Component& c) {
    KindOffsets o;
    o.rect = OffsetOf<RectTransform>(c);
    o.canvas = OffsetOf<Canvas>(c);
    o.text = OffsetOf<Text>(c);
    o.image = OffsetOf<Image>(c);
    o.element = OffsetOf<LayoutElement>(c);
    o.group = OffsetOf<LayoutGroup>(c);
    o.fitter = OffsetOf<ContentSizeFitter>(c);
    return o;
}

// Does no check: the offset must be 0 or more and come from a component of the same concrete type.
template <class T>
T& At(Component& c, int32_t offset) {
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&c) + offset);
}

void AddInputs(LayoutInputs& d, Component& c, const KindOffsets& o) {
    if (o.rect >= 0) {
        auto& rt = At<RectTransform>(c, o.rect);
        // The address ties the values to one transform, so equal values on another object do not
        // compare equal.
        d.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&rt)));
        d.Add(rt.anchorMin), d.Add(rt.anchorMax), d.Add(rt.pivot);
        d.Add(rt.anchoredPosition), d.Add(rt.sizeDelta);
        // The scale lives on the object's transform rather than the RectTransform, so it is added
        // here.
        const glm::vec3& scale = rt.gameObject().transform().localScale;
        d.Add(scale.x), d.Add(scale.y);
    }
    if (o.canvas >= 0) {
        auto& cv = At<Canvas>(c, o.canvas);
        d.Add(static_cast<uint64_t>(cv.scaleMode));
        d.Add(cv.referenceResolution), d.Add(cv.matchWidthOrHeight), d.Add(cv.scaleFactor);
    }
    if (o.text >= 0) {
        auto& t = At<Text>(c, o.text);
        // The string goes in as a hash, taking two words whatever its length.
        d.Add(t.text), d.Add(t.fontSize), d.Add(static_cast<uint64_t>(t.wrap));
    }
    if (o.image >= 0) {
        auto& i = At<Image>(c, o.image);
        d.Add(static_cast<uint64_t>(i.type));
        // Both the sprite's address and its measurements go in, so swapping the sprite and
        // changing its size or border in place are each noticed.
        if (const Sprite* s = i.sprite.get()) {
            d.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(s)));
            d.Add(static_cast<uint64_t>(static_cast<uint32_t>(s->width)) << 32 |
                  static_cast<uint32_t>(s->height));
            d.Add(s->border.x), d.Add(s->border.y), d.Add(s->border.z), d.Add(s->border.w);
        } else {
            d.Add(uint64_t{0});
        }
    }
    if (o.element >= 0) {
        auto& le = At<LayoutElement>(c, o.element);
        d.Add(static_cast<uint64_t>(le.ignoreLayout));
        d.Add(le.minWidth), d.Add(le.minHeight), d.Add(le.preferredWidth);
        d.Add(le.preferredHeight), d.Add(le.flexibleWidth), d.Add(le.flexibleHeight);
    }
    // A virtual call, so the concrete group adds its own fields as well.
    if (o.group >= 0) At<LayoutGroup>(c, o.group).AddSettings(d);
    if (o.fitter >= 0) {
        auto& f = At<ContentSizeFitter>(c, o.fitter);
        d.Add(static_cast<uint64_t>(f.horizontalFit) << 8 | static_cast<uint64_t>(f.verticalFit));
    }
}

}  // namespace

// Called when the next n words do not fit. Doubling makes regrowth rare: 64 words in use and 2
// more give room for 132. Resizing keeps the words already written but may move them, so pointers
// from earlier Grow calls become invalid.
void LayoutInputs::MakeRoom(size_t n) {
    words_.resize(std::max<size_t>(64, 2 * (size_ + n)));
}

void CollectLayoutInputs(const World& world, LayoutInputs& d) {
    // Resets the length only; the buffer and the kinds learnt per type stay for reuse.
    d.Clear();
    const Screen& screen = world.engine().screen();
    d.Add(static_cast<uint64_t>(static_cast<uint32_t>(screen.width)) << 32 |
          static_cast<uint32_t>(screen.height));
    d.Add(world.structureVersion());
    // One pass over the enabled components, a concrete type at a time.
    const auto& buckets = world.liveByType();
    for (size_t t = 0; t < buckets.size(); ++t) {
        const auto& bucket = buckets[t];
        if (bucket.empty()) continue;
        // Components in bucket 0 can differ in type, so their offsets are worked out one by one.
        if (t == 0) {  // types without an id, mixed
            for (Component* c : bucket)
                if (const KindOffsets o = OffsetsOf(*c); o.kind()) AddInputs(d, *c, o);
            continue;
        }
        // The kind is remembered across passes, so types of no interest to the layout cost one
        // lookup instead of a set of casts. 0 means checked and irrelevant, kUnknownKind not
        // checked yet.
        uint8_t& kind = d.KindSlot(t);
        if (kind == LayoutInputs::kUnknownKind) kind = OffsetsOf(*bucket.front()).kind();
        if (!kind) continue;
        d.Add(static_cast<uint64_t>(t));
        // One component's offsets serve the whole bucket, as it holds a single concrete type.
        const KindOffsets o = OffsetsOf(*bucket.front());
        for (Component* c : bucket) AddInputs(d, *c, o);
    }
}

// Compares the state before a pass with the state after the previous one, so a pass's own writes
// do not count as a change. After one edit, the first call moves things and stays unsettled, the
// second moves nothing and settles, and the third returns false, provided the layout has come to
// rest by then.
bool LayoutPass::Run(World& world, const TextMeasureFn& measure) {
    CollectLayoutInputs(world, now_);
    if (settled_ && now_ == last_) return false;
    ApplyLayouts(world, measure);
    ++runs_;
    CollectLayoutInputs(world, last_);
    // A pass that moved nothing is settled; one that did runs again next time.
    settled_ = last_ == now_;
    return true;
}

void ApplyLayouts(World& world, const TextMeasureFn& measure) {
    // Only the objects that carry a fitter or a layout group, in hierarchy order.
    std::vector<GameObject*> objects;
    for (auto* f : world.LiveComponents<ContentSizeFitter>()) objects.push_back(&f->gameObject());
    for (auto* g : world.LiveComponents<LayoutGroup>()) objects.push_back(&g->gameObject());
    if (objects.empty()) return;
    // An object with both a fitter and a group is listed twice. Sorting by address only brings the
    // duplicates together for unique; the order that matters is set afterwards.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    world.SortInHierarchyOrder(objects);
    for (GameObject* go : objects) {
        // The fitter goes first so that the group arranges its children inside the new size. A
        // nested fitter can still resize its element after the parent group has placed it; that is
        // taken up by a later pass.
        if (auto* f = Live<ContentSizeFitter>(*go)) f->Fit(measure);
        if (auto* g = Live<LayoutGroup>(*go)) g->Arrange(measure);
    }
}

}  // namespace engine::ui
