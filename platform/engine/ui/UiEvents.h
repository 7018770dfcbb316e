#pragma once
// Pointer events for the UI: hit-testing in draw order and dispatch of enter/exit, down/up,
// click and drag-and-drop to components that implement the handler interfaces.
//
// An event goes to the handlers on the object under the pointer or, when it has none, on its
// nearest ancestor that has one. A click is a press and a release on the same handler without
// the pointer travelling dragThreshold pixels in between; travelling that far cancels the click
// and, when a drag handler was found at the press, starts a drag: begin-drag, a drag step for
// every frame the pointer moves, a drop on the handler under the pointer at the release, then
// end-drag.

#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiLayout.h"

#include <vector>

namespace engine::ui {

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    glm::vec2 screenPosition{0.f};
    int index = 0;  // 0 = topmost
    bool valid() const { return static_cast<bool>(gameObject); }
};

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    glm::vec2 position{0.f};       // pixels, top-left origin
    glm::vec2 delta{0.f};          // since the previous frame
    glm::vec2 pressPosition{0.f};  // where the current press began
    PointerButton button = PointerButton::Left;
    Handle<GameObject> pointerEnter;     // handler object the pointer is over
    Handle<GameObject> pointerPress;     // handler object that took the press
    Handle<GameObject> rawPointerPress;  // object hit at the press
    Handle<GameObject> pointerDrag;      // handler object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    double clickTime = 0.0;  // real time of the last click
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

// Every graphic under `screen` that takes the pointer, topmost first: live, raycastTarget set,
// not under a CanvasGroup that lets rays through and inside every mask above it.
std::vector<RaycastResult> RaycastAll(World& world, glm::vec2 screen);

// The first object from `go` up its parents with an enabled component implementing T.
template <class T>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && ComponentCast<T>(*c)) return g;
    return nullptr;
}

// Calls `fn` on each enabled component of `go` implementing T; false when there was none.
template <class T, class F>
bool ExecuteOn(GameObject* go, F&& fn) {
    if (!go) return false;
    bool any = false;
    auto comps = go->components();  // handlers may add or remove components
    for (auto& c : comps)
        if (c->isActiveAndEnabled())
            if (auto* h = ComponentCast<T>(*c)) {
                fn(*h);
                any = true;
            }
    return any;
}

// Runs on the nearest handler object at or above `go`; returns that object.
template <class T, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<T>(go);
    if (target) ExecuteOn<T>(target, fn);
    return target;
}

// The pointer's UI service: keeps layouts current (after the late updates, and before the
// updates when the pointer is matched against the UI) and turns the engine's pointer input
// into UI events before the updates run.
class EventSystem : public Service {
  public:
    explicit EventSystem(Engine& engine) : engine_(&engine) {}

    void PreUpdate() override;
    void LateUpdate() override;

    std::vector<RaycastResult> RaycastAll(glm::vec2 screen) const;
    // Whether a UI element that takes the pointer is under it now (or under `screen`).
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(glm::vec2 screen) const;

    const PointerEventData& pointer() const { return data_; }
    GameObject* hovered() const { return data_.pointerEnter.get(); }

    // Installs the real text measurer used for layout sizes of labels.
    void SetTextMeasurer(TextMeasureFn fn) {
        measure_ = std::move(fn);
        layout_.Invalidate();
    }
    const TextMeasureFn& textMeasurer() const { return measure_; }
    // The layout pass of the frames (runs only when something it reads changed).
    const LayoutPass& layoutPass() const { return layout_; }

    bool enabled = true;
    float dragThreshold = 10.f;  // pixels
    // With a mouse the pointer hovers; on touch screens the pointer leaves when released.
    bool exitOnRelease = false;

    static EventSystem* Of(Engine& e) { return e.GetService<EventSystem>(); }

  private:
    void UpdateHover(GameObject* over);
    void Press(GameObject* over);
    void Drag();
    void Release(GameObject* over);

    Engine* engine_;
    TextMeasureFn measure_;
    LayoutPass layout_;
    PointerEventData data_;
    std::vector<Handle<GameObject>> hovered_;  // the object under the pointer and its parents
    Handle<GameObject> lastClick_;
    glm::vec2 lastPosition_{0.f};
    bool havePosition_ = false;
    static constexpr int kStillRecheck = 6;
    int framesStill_ = 0;
    bool travelled_ = false;  // the pointer went dragThreshold away from the press
};

}  // namespace engine::ui
