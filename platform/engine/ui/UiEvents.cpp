/*
 * Finds the UI objects under the pointer and turns raw pointer input into handler calls. PreUpdate
 * drives it once per frame: it refreshes the position, repeats the hit test when needed, then runs
 * UpdateHover, Press, Drag and Release in that order. These steps share data_, which handlers
 * receive by reference, so the moment a field is set or cleared decides what a handler sees.
 * Objects are kept between frames as handles and resolved again before use.
 */
#include "platform/engine/ui/UiEvents.h"

#include "platform/engine/ui/UiWalk.h"

#include <algorithm>

namespace engine::ui {

namespace {

class RayCollector : public detail::UiVisitor {
  public:
    explicit RayCollector(glm::vec2 p) : point_(p) {}
    std::vector<RaycastResult> hits;

    void OnGraphic(Graphic& g, const UiSpace& space, const detail::WalkState& st, bool) override {
        if (!g.raycastTarget || !st.blocksRaycasts) return;
        // Only the innermost clip is tested, which covers the outer masks as long as a pushed clip
        // is already cut down to the ones around it.
        if (!st.clips.empty() && !st.clips.back().Contains(point_)) return;
        if (!space.Contains(point_)) return;
        RaycastResult r;
        r.gameObject = Handle<GameObject>(&g.gameObject());
        r.graphic = Handle<Graphic>(&g);
        r.screenPosition = point_;
        hits.push_back(std::move(r));
    }

  private:
    glm::vec2 point_;
};

// Lists the object first and its root last; null gives an empty chain, which makes UpdateHover
// send exits to everything still hovered.
std::vector<GameObject*> ChainOf(GameObject* go) {
    std::vector<GameObject*> out;
    for (GameObject* g = go; g; g = g->parent()) out.push_back(g);
    return out;
}

}  // namespace

std::vector<RaycastResult> RaycastAll(World& world, glm::vec2 screen) {
    RayCollector c(screen);
    detail::WalkUi(world, c);
    // The walk reports graphics in painting order, so the last hit lies on top and has to come
    // first.
    std::reverse(c.hits.begin(), c.hits.end());
    for (size_t i = 0; i < c.hits.size(); ++i) c.hits[i].index = static_cast<int>(i);
    return std::move(c.hits);
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) const {
    // The ui:: prefix is needed because the member function of the same name hides the free one.
    return ui::RaycastAll(engine_->world(), screen);
}

bool EventSystem::IsPointerOverUI(glm::vec2 screen) const {
    return !RaycastAll(screen).empty();
}
bool EventSystem::IsPointerOverUI() const {
    return IsPointerOverUI(engine_->input().pointerPosition());
}

// Does not depend on enabled, so layouts stay current even while pointer events are switched off.
void EventSystem::LateUpdate() {
    layout_.Run(engine_->world(), measure_);
}

void EventSystem::PreUpdate() {
    if (!enabled) return;
    Input& in = engine_->input();
    glm::vec2 pos = in.pointerPosition();
    // The first frame has no earlier position to compare with, so it reports no movement instead
    // of a jump from the origin.
    data_.delta = havePosition_ ? pos - lastPosition_ : glm::vec2(0.f);
    data_.position = pos;
    const bool still = havePosition_ && data_.delta == glm::vec2(0.f) && !in.pointerDown() &&
                       !in.pointerHeld() && !in.pointerUp();
    havePosition_ = true;
    lastPosition_ = pos;

    // A pointer standing still looks again a few times a second (for what moved in under it);
    // one that moves, presses or releases looks every frame.
    if (!still || ++framesStill_ >= kStillRecheck) {
        framesStill_ = 0;
        // The frame's own pass runs after the late updates; this one catches what changed
        // since (scene loads, code between frames) before the pointer is matched to it. A
        // pointer standing still between rechecks needs neither.
        layout_.Run(engine_->world(), measure_);
        auto hits = RaycastAll(pos);
        data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    } else if (!data_.pointerCurrentRaycast.gameObject.get()) {
        // Between rechecks the remembered object may have gone; the whole result is dropped so
        // that no stale graphic or position stays with an empty handle.
        data_.pointerCurrentRaycast = RaycastResult{};
    }
    GameObject* over = data_.pointerCurrentRaycast.gameObject.get();

    // Hover comes first so that an object gets its enter before its down. The checks below are
    // independent, so a press and release within one frame still delivers both.
    UpdateHover(over);
    if (in.pointerDown()) Press(over);
    // The release frame counts as a last move, so a press and a far release is a drag.
    if (in.pointerHeld() || in.pointerUp()) Drag();
    if (in.pointerUp()) Release(over);
}

// Compares the old and new parent chains and notifies only the difference. Moving from button A to
// button B inside the same panel sends an exit to A and an enter to B, while the panel hears
// nothing. Exit handlers run before pointerEnter is replaced, so they still see the previous
// object there.
void EventSystem::UpdateHover(GameObject* over) {
    std::vector<GameObject*> now = ChainOf(over);
    std::vector<Handle<GameObject>> before = std::move(hovered_);
    hovered_.clear();
    auto contains = [](const std::vector<GameObject*>& v, GameObject* g) {
        return std::find(v.begin(), v.end(), g) != v.end();
    };
    std::vector<GameObject*> was;
    for (auto& h : before)
        if (GameObject* g = h.get()) {
            was.push_back(g);
            if (!contains(now, g))
                ExecuteOn<IPointerExitHandler>(
                    g, [&](IPointerExitHandler& x) { x.OnPointerExit(data_); });
        }
    data_.pointerEnter = Handle<GameObject>(over);
    for (GameObject* g : now)
        if (!contains(was, g))
            ExecuteOn<IPointerEnterHandler>(
                g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data_); });
    for (GameObject* g : now) hovered_.push_back(Handle<GameObject>(g));
}

void EventSystem::Press(GameObject* over) {
    data_.pressPosition = data_.position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    data_.eligibleForClick = true;
    data_.dragging = false;
    travelled_ = false;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // Without a down handler, the nearest click handler counts as the pressed object, because
    // Release needs one to match against.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    data_.pointerPress = Handle<GameObject>(pressed);
    data_.rawPointerPress = Handle<GameObject>(over);
    // The drag target is fixed at the press and found through IDragHandler, so an object with just
    // a begin-drag or end-drag handler is not picked.
    data_.pointerDrag = Handle<GameObject>(GetEventHandler<IDragHandler>(over));
}

void EventSystem::Drag() {
    // Reaching the threshold counts: with 10 pixels, a move of (6, 8) is enough. travelled_ stays
    // set until the next Press, so coming back to the start neither restores the click nor begins
    // the drag again.
    if (!travelled_ && glm::length(data_.position - data_.pressPosition) >= dragThreshold) {
        travelled_ = true;
        data_.eligibleForClick = false;
        if (GameObject* drag = data_.pointerDrag.get()) {
            ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
            data_.dragging = true;
            // The press ends for a handler other than the one being dragged.
            GameObject* press = data_.pointerPress.get();
            // For a button inside a draggable panel, the button gets its up here, and clearing
            // pointerPress keeps Release from sending a second one. When one object both took the
            // press and is dragged, its up waits for Release.
            if (press && press != drag) {
                ExecuteOn<IPointerUpHandler>(press,
                                             [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
                data_.pointerPress.reset();
                data_.rawPointerPress.reset();
            }
        }
    }
    // The handle is resolved again because the begin-drag handler may have destroyed the object.
    // The first drag step can come in the same frame as begin-drag.
    if (data_.dragging && data_.delta != glm::vec2(0.f))
        if (GameObject* drag = data_.pointerDrag.get())
            ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(GameObject* over) {
    GameObject* press = data_.pointerPress.get();
    ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The click needs the nearest click handler under the release point to be the very object that
    // took the press, so letting go over a different button clicks neither.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    GameObject* drag = data_.pointerDrag.get();
    if (press && press == clickHandler && data_.eligibleForClick) {
        double now = engine_->time().unscaledTime;
        // Repeated clicks count up while they hit the same object less than 0.3 seconds apart:
        // clicks at 1.0, 1.2 and 1.6 seconds count 1, 2, 1. Unscaled time keeps this independent
        // of the game's time scale.
        data_.clickCount =
            (lastClick_.get() == press && now - data_.clickTime < 0.3) ? data_.clickCount + 1 : 1;
        data_.clickTime = now;
        lastClick_ = Handle<GameObject>(press);
        ExecuteOn<IPointerClickHandler>(press,
                                        [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    } else if (data_.dragging && drag) {
        // The drop runs while dragging and pointerDrag are still set, so the receiver can tell
        // from the event data what was dropped on it.
        ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data_); });
    }
    data_.eligibleForClick = false;
    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
    // Resolved anew, since the drop handler may have destroyed the dragged object.
    if (data_.dragging && (drag = data_.pointerDrag.get()))
        ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    data_.pointerDrag.reset();
    if (exitOnRelease) UpdateHover(nullptr);
}

}  // namespace engine::ui
