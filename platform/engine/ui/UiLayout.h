#pragma once
// Layout containers that place their active children: vertical and horizontal stacks, grids,
// preferred sizes from LayoutElement, and a fitter that sizes an element to its content. The
// event system runs the pass at the start of every frame and again after the late updates,
// each time only when something the layout reads has changed (LayoutPass); call ApplyLayouts
// yourself for an up-to-date layout in between.

#include "platform/engine/ui/UiGraphics.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace engine::ui {

// Measures a text block in canvas units: (width, height) of `text` at `fontSize`, wrapped at
// `wrapWidth` when that is above 0. The window client installs one backed by the real font;
// without it an estimate is used (0.55 em per character, 1.2 em per line).
using TextMeasureFn =
    std::function<glm::vec2(std::string_view text, float fontSize, float wrapWidth)>;
glm::vec2 EstimateTextSize(std::string_view text, float fontSize, float wrapWidth);

struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    SM_RECORD(RectOffset, left, right, top, bottom)
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Overrides the sizes a layout group uses for this element. Negative values are unset.
class LayoutElement : public Component {
    SM_COMPONENT(LayoutElement, ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight,
                 flexibleWidth, flexibleHeight)
  public:
    bool ignoreLayout = false;
    float minWidth = -1.f, minHeight = -1.f;
    float preferredWidth = -1.f, preferredHeight = -1.f;
    float flexibleWidth = -1.f, flexibleHeight = -1.f;
};

// A snapshot of layout inputs: the values added, as words, in order; two snapshots of the
// same state compare equal.
class LayoutInputs {
  public:
    void Clear() { size_ = 0; }
    void Add(uint64_t v) {
        uint32_t* at = Grow(2);
        at[0] = static_cast<uint32_t>(v);
        at[1] = static_cast<uint32_t>(v >> 32);
    }
    void Add(float v) { std::memcpy(Grow(1), &v, sizeof v); }
    void Add(glm::vec2 v) { Add(v.x), Add(v.y); }
    void Add(std::string_view s) { Add(static_cast<uint64_t>(std::hash<std::string_view>{}(s))); }
    bool operator==(const LayoutInputs& o) const {
        return size_ == o.size_ &&
               (size_ == 0 || std::memcmp(words_.data(), o.words_.data(), size_ * 4) == 0);
    }

    // Which of the layout's component kinds a concrete type is, learnt once per type id.
    uint8_t& KindSlot(size_t typeId) {
        if (kinds_.size() <= typeId) kinds_.resize(typeId + 1, kUnknownKind);
        return kinds_[typeId];
    }
    static constexpr uint8_t kUnknownKind = 0xFF;

  private:
    // Taken every frame from every live UI component: words are written into room kept from
    // the frames before, without a capacity check per word.
    uint32_t* Grow(size_t n) {
        if (size_ + n > words_.size()) [[unlikely]]
            MakeRoom(n);
        uint32_t* at = words_.data() + size_;
        size_ += n;
        return at;
    }
    void MakeRoom(size_t n);
    std::vector<uint32_t> words_;  // the first size_ are this snapshot's
    size_t size_ = 0;
    std::vector<uint8_t> kinds_;
};

struct LayoutSizes {
    float min = 0.f, preferred = 0.f, flexible = 0.f;
};

// Min, preferred and flexible size of an element along an axis, from its LayoutElement, its
// layout group, its text or its sprite (in that order of precedence).
LayoutSizes LayoutSizesOf(const GameObject& go, Axis axis, const TextMeasureFn& measure = {});

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside this element's current rect.
    virtual void Arrange(const TextMeasureFn& measure) = 0;
    virtual LayoutSizes Sizes(Axis axis, const TextMeasureFn& measure) const = 0;

    // Active children with a RectTransform that take part in the layout.
    std::vector<RectTransform*> LayoutChildren() const;
    // Adds the group's own settings to a snapshot of the layout's inputs.
    virtual void AddSettings(LayoutInputs& d) const;

  protected:
    // Puts a child `pos` canvas units in from the left (horizontal) or top (vertical) edge,
    // anchoring it to the top-left corner; `size` < 0 keeps its size.
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size);
    float StartOffset(Axis axis, float requiredWithoutPadding, glm::vec2 ownSize) const;
};

// Stacks children along one axis (vertical: top to bottom; horizontal: left to right).
// With childControl the group sets the children's sizes from their layout sizes; with
// childForceExpand spare room is shared out among them. Without either, children keep their
// own sizes and the block sits in the corner named by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(const TextMeasureFn& measure) override;
    LayoutSizes Sizes(Axis axis, const TextMeasureFn& measure) const override;
    void AddSettings(LayoutInputs& d) const override;

  protected:
    virtual bool vertical() const = 0;

  private:
    LayoutSizes ChildSizes(const RectTransform& child, Axis axis, const TextMeasureFn& m) const;
    void ArrangeAxis(Axis axis, const std::vector<RectTransform*>& kids, const TextMeasureFn& m);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SM_COMPONENT(VerticalLayoutGroup, padding, childAlignment, spacing, childControlWidth,
                 childControlHeight, childForceExpandWidth, childForceExpandHeight)
  protected:
    bool vertical() const override { return true; }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SM_COMPONENT(HorizontalLayoutGroup, padding, childAlignment, spacing, childControlWidth,
                 childControlHeight, childForceExpandWidth, childForceExpandHeight)
  protected:
    bool vertical() const override { return false; }
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
SM_ENUM(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
SM_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Places children in cells of cellSize, filling rows (startAxis Horizontal) or columns from
// startCorner. Flexible fits as many columns as the width allows.
class GridLayoutGroup : public LayoutGroup {
    SM_COMPONENT(GridLayoutGroup, padding, childAlignment, cellSize, spacing, startCorner,
                 startAxis, constraint, constraintCount)
  public:
    glm::vec2 cellSize{100.f, 100.f};
    glm::vec2 spacing{0.f, 0.f};
    GridCorner startCorner = GridCorner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange(const TextMeasureFn& measure) override;
    LayoutSizes Sizes(Axis axis, const TextMeasureFn& measure) const override;
    void AddSettings(LayoutInputs& d) const override;
    // Columns and rows the children occupy at the current size.
    glm::ivec2 CellCounts() const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };
SM_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

// Sizes its own element to its content (a list that grows with its rows).
class ContentSizeFitter : public Component {
    SM_COMPONENT(ContentSizeFitter, horizontalFit, verticalFit)
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit(const TextMeasureFn& measure);
};

// Runs every active fitter and layout group, parents before children.
void ApplyLayouts(World& world, const TextMeasureFn& measure = {});

// Everything the layout pass reads: the screen, the world's structure (objects and components
// coming and going, activation, parents, sibling order) and the fields of every enabled rect
// transform, canvas, text, image, layout element, layout group and fitter.
void CollectLayoutInputs(const World& world, LayoutInputs& out);

// The layout pass run only when its inputs changed. After a pass that moved something it runs
// once more, so nested layouts settle before it starts skipping.
class LayoutPass {
  public:
    // Lays out when needed; true when the pass ran.
    bool Run(World& world, const TextMeasureFn& measure);
    // The next Run lays out whatever the inputs (a new text measurer).
    void Invalidate() { settled_ = false; }
    int runs() const { return runs_; }

  private:
    LayoutInputs last_, now_;
    bool settled_ = false;
    int runs_ = 0;
};

}  // namespace engine::ui
