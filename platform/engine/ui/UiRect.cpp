/*
 * Turns anchors, pivots, sizes and canvas scales into matrices that map an element's own units to
 * screen pixels, and back again for hit tests and for moving an element to a screen point. A space
 * is built from the hierarchy root downwards: screen space comes first, the first canvas met
 * replaces it, and rect transforms below multiply their placement onto the parent's matrix.
 * Nothing is cached here, so a query walks the parent chain again and sees the current fields. The
 * matrices keep y up from the bottom edge; the flip to top-left pixels happens in ToScreen and
 * ToLocal.
 */
#include "platform/engine/ui/UiRect.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.f);
    m[2] = glm::vec3(t, 1.f);
    return m;
}

// Rotation about z (counter-clockwise with y up) and scale from the object's transform.
glm::mat3 RotationScale(const Transform& t) {
    // The angle is read from where the rotation takes the x axis, so a turn about x alone counts
    // as 0.
    glm::vec3 x = t.localRotation * glm::vec3(1.f, 0.f, 0.f);
    float angle = std::atan2(x.y, x.x);
    float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 m(1.f);
    m[0] = glm::vec3(c * t.localScale.x, s * t.localScale.x, 0.f);
    m[1] = glm::vec3(-s * t.localScale.y, c * t.localScale.y, 0.f);
    return m;
}

bool IsRootCanvasObject(const GameObject& go) {
    if (!go.GetComponent<Canvas>()) return false;
    // A canvas anywhere above makes this one nested, whether or not that canvas is enabled.
    for (const GameObject* p = go.parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

// Where the element's pivot sits in its parent's space and how big it is.
void PlaceInParent(const RectTransform& rt, glm::vec2 parentMin, glm::vec2 parentSize,
                   glm::vec2& pivotPos, glm::vec2& size) {
    glm::vec2 aMin = parentMin + parentSize * rt.anchorMin;
    glm::vec2 aMax = parentMin + parentSize * rt.anchorMax;
    // sizeDelta adds to the span between the anchors. With anchors 0 and 1 in a 1920 wide parent,
    // a sizeDelta of -40 gives 1880; with equal anchors it is the size itself.
    size = (aMax - aMin) + rt.sizeDelta;
    pivotPos = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition;
}

std::vector<const GameObject*> ChainFromRoot(const GameObject& go) {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &go; g; g = g->parent()) chain.push_back(g);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

UiSpace ParentSpace(const GameObject& go) {
    if (const GameObject* p = go.parent()) return SpaceOf(*p);
    return ScreenSpace(go.world().engine().screen());
}

}  // namespace

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that do not overlap give size 0 instead of a negative one: 0..10 against 20..30
    // starts at 20 with width 0, and such a rectangle contains no point.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// ---- UiSpace ----

glm::vec2 UiSpace::ToScreen(glm::vec2 local) const {
    glm::vec3 v = toScreen * glm::vec3(local, 1.f);
    return {v.x, screenHeight - v.y};
}

std::optional<glm::vec2> UiSpace::ToLocal(glm::vec2 screen) const {
    // The determinant of the 2x2 part is zero when an element or a parent has scale 0 on an axis;
    // the inverse would then divide by zero.
    float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
    if (std::abs(det) < 1e-12f) return std::nullopt;
    glm::vec3 v = glm::inverse(toScreen) * glm::vec3(screen.x, screenHeight - screen.y, 1.f);
    return glm::vec2(v);
}

bool UiSpace::Contains(glm::vec2 screen) const {
    auto local = ToLocal(screen);
    if (!local) return false;
    // The test runs in local units, so rotation is accounted for. The far edges are excluded,
    // which keeps two touching rectangles from both claiming a point.
    glm::vec2 rectMax = rectMin + rectSize;
    return local->x >= rectMin.x && local->y >= rectMin.y && local->x < rectMax.x &&
           local->y < rectMax.y;
}

ScreenRect UiSpace::Bounds() const {
    glm::vec2 c[4] = {ToScreen(rectMin), ToScreen(rectMin + glm::vec2(rectSize.x, 0.f)),
                      ToScreen(rectMin + glm::vec2(0.f, rectSize.y)), ToScreen(rectMin + rectSize)};
    glm::vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 UiSpace::pixelScale() const {
    return {glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1]))};
}

float UiSpace::rotationDegrees() const {
    return glm::degrees(std::atan2(toScreen[0][1], toScreen[0][0]));
}

// ---- spaces ----

UiSpace ScreenSpace(const Screen& screen) {
    glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    UiSpace s;
    s.toScreen = Translation(size * 0.5f);
    s.rectMin = -size * 0.5f;
    s.rectSize = size;
    s.screenHeight = size.y;
    return s;
}

UiSpace CanvasSpace(const Canvas& canvas, const Screen& screen) {
    glm::vec2 px(static_cast<float>(screen.width), static_cast<float>(screen.height));
    float k = canvas.ScaleFor(px.x, px.y);
    // Dividing by k is sound because ScaleFor returns a positive value. A 3840x2160 screen with
    // the default reference gives k = 2 and a canvas of 1920x1080 units.
    glm::vec2 size = px / k;
    UiSpace s;
    glm::mat3 scale(1.f);
    scale[0][0] = k;
    scale[1][1] = k;
    s.toScreen = Translation(px * 0.5f) * scale;
    s.rectMin = -size * 0.5f;
    s.rectSize = size;
    s.screenHeight = px.y;
    s.canvas = &canvas;
    return s;
}

UiSpace ChildSpace(const UiSpace& parent, const GameObject& child, const Screen& screen) {
    // Only the outermost canvas starts a new space, and its own RectTransform is ignored. A nested
    // canvas falls through and is placed like an ordinary element.
    if (!parent.canvas)
        if (auto* c = child.GetComponent<Canvas>()) return CanvasSpace(*c, screen);
    auto* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    glm::vec2 pivotPos, size;
    PlaceInParent(*rt, parent.rectMin, parent.rectSize, pivotPos, size);
    UiSpace s;
    // Read from right to left: scale and turn about the pivot, move the pivot to its place in the
    // parent, then apply the parent's map. This order makes the pivot the local origin.
    s.toScreen = parent.toScreen * Translation(pivotPos) * RotationScale(child.transform());
    s.rectSize = size;
    s.rectMin = -size * rt->pivot;
    s.screenHeight = parent.screenHeight;
    s.canvas = parent.canvas;
    return s;
}

UiSpace SpaceOf(const GameObject& go) {
    const Screen& screen = go.world().engine().screen();
    UiSpace s = ScreenSpace(screen);
    for (const GameObject* g : ChainFromRoot(go)) s = ChildSpace(s, *g, screen);
    return s;
}

// Carries only the size down the chain, since position, rotation and scale do not affect it. The
// canvas rule must stay the same as in ChildSpace, or the two would disagree.
glm::vec2 RectSizeOf(const GameObject& go) {
    const Screen& screen = go.world().engine().screen();
    glm::vec2 px(static_cast<float>(screen.width), static_cast<float>(screen.height));
    glm::vec2 size = px;
    bool inCanvas = false;
    for (const GameObject* g : ChainFromRoot(go)) {
        if (!inCanvas)
            if (auto* c = g->GetComponent<Canvas>()) {
                inCanvas = true;
                size = px / c->ScaleFor(px.x, px.y);
                continue;
            }
        if (auto* rt = g->GetComponent<RectTransform>())
            size = (rt->anchorMax - rt->anchorMin) * size + rt->sizeDelta;
    }
    return size;
}

// ---- RectTransform ----

glm::vec2 RectTransform::size() const {
    return RectSizeOf(gameObject());
}

glm::vec4 RectTransform::rect() const {
    glm::vec2 s = size();
    glm::vec2 lo = -s * pivot;
    return {lo.x, lo.y, s.x, s.y};
}

UiSpace RectTransform::space() const {
    return SpaceOf(gameObject());
}
ScreenRect RectTransform::screenRect() const {
    return space().Bounds();
}
glm::vec2 RectTransform::screenPivot() const {
    return space().ToScreen({0.f, 0.f});
}
bool RectTransform::ContainsScreenPoint(glm::vec2 p) const {
    return space().Contains(p);
}

// Moves the lower left edges and leaves offsetMax as it was. With size 100, pivot 0.5 and position
// 0, changing -50 to -30 gives size 80 and position 10, so the upper edge stays at 50.
void RectTransform::setOffsetMin(glm::vec2 v) {
    glm::vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1.f) - pivot);
}

void RectTransform::setOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetScreenPosition(glm::vec2 screen) {
    if (IsRootCanvasObject(gameObject())) return;  // a root canvas always covers the screen
    UiSpace parent = ParentSpace(gameObject());
    auto local = parent.ToLocal(screen);
    if (!local) return;
    glm::vec2 aMin = parent.rectMin + parent.rectSize * anchorMin;
    glm::vec2 aMax = parent.rectMin + parent.rectSize * anchorMax;
    // Solves the pivot formula of PlaceInParent for anchoredPosition.
    anchoredPosition = *local - (aMin + (aMax - aMin) * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    int i = static_cast<int>(axis);
    const GameObject* p = gameObject().parent();
    glm::vec2 parentSize =
        p ? RectSizeOf(*p) : ScreenSpace(gameObject().world().engine().screen()).rectSize;
    // Solves the size formula for sizeDelta: a size of 1800 with anchors 0 and 1 in a 1920 wide
    // parent needs -120.
    sizeDelta[i] = s - (anchorMax[i] - anchorMin[i]) * parentSize[i];
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    setOffsetMin({left, bottom});
    // The insets point inwards while offsetMax grows outwards, hence the minus signs.
    setOffsetMax({-right, -top});
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The search goes on to the top, so the last canvas found is the outermost.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

// ---- Canvas ----

float Canvas::ScaleFor(float w, float h) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    if (w <= 0.f || h <= 0.f || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f)
        return 1.f;
    // Blending in logarithms gives a geometric mean: ratios 2 and 1 with a match of 0.5 give about
    // 1.41, not 1.5. The check above keeps zero sizes out of the logarithm.
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(lw + (lh - lw) * m);
}

float Canvas::currentScale() const {
    const Screen& s = engine().screen();
    return ScaleFor(static_cast<float>(s.width), static_cast<float>(s.height));
}

bool Canvas::isRootCanvas() const {
    return IsRootCanvasObject(gameObject());
}

}  // namespace engine::ui
