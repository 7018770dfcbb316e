/*
 * Gathers the live canvases that form a layer of their own, sorts them and walks their trees,
 * calling the visitor for graphics and clip changes. Fading, pointer and clip state goes down the
 * recursion by value, so a change made for one subtree does not reach its siblings. A nested
 * canvas that overrides sorting is left out of the surrounding walk and handled as its own layer,
 * with its state rebuilt from its ancestors.
 */
#include "platform/engine/ui/UiWalk.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine::ui::detail {

namespace {

template <class T>
T* Live(const GameObject& go) {
    for (auto* c : go.GetComponents<T>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void ApplyGroups(const GameObject& go, WalkState& st) {
    for (auto* g : go.GetComponents<CanvasGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        // Replaces the inherited state instead of combining with it. Under a parent alpha of 0.5,
        // a group with 0.8 gives 0.4 normally and 0.8 here.
        if (g->ignoreParentGroups) {
            st.alpha = g->alpha;
            st.blocksRaycasts = g->blocksRaycasts;
            st.interactable = g->interactable;
        } else {
            st.alpha *= g->alpha;
            st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
            st.interactable = st.interactable && g->interactable;
        }
    }
}

void PushClip(WalkState& st, ScreenRect r) {
    // Intersecting with the previous clip makes the last entry the complete clip on its own.
    if (!st.clips.empty()) r = r.Intersect(st.clips.back());
    st.clips.push_back(r);
}

class Walker {
  public:
    Walker(UiVisitor& v, const Screen& s) : v_(v), screen_(s) {}

    void Visit(GameObject& go, const UiSpace& space, WalkState st) {
        ApplyGroups(go, st);
        Mask* mask = Live<Mask>(go);
        if (go.GetComponent<RectTransform>() || go.GetComponent<Canvas>()) {
            for (auto& c : go.components()) {
                auto* g = ComponentCast<Graphic>(*c);
                if (!g || !g->isActiveAndEnabled()) continue;
                v_.OnGraphic(*g, space, st, !mask || mask->showMaskGraphic);
            }
        }
        // The clip starts after the object's own graphics, so a mask limits its children but not
        // itself.
        if (mask) {
            PushClip(st, space.Bounds());
            v_.OnPushClip(st.clips.back(), go);
        }
        // The loop runs over a copy that shares ownership, so a visitor may change the child list
        // during the walk.
        for (auto& ch : std::vector<std::shared_ptr<GameObject>>(go.children())) {
            if (!ch->activeSelf()) continue;
            // A disabled nested canvas hides its whole subtree.
            if (auto* c = ch->GetComponent<Canvas>())
                if (!c->isActiveAndEnabled() || c->overrideSorting) continue;
            Visit(*ch, ChildSpace(space, *ch, screen_), st);
        }
        if (mask) v_.OnPopClip();
    }

  private:
    UiVisitor& v_;
    const Screen& screen_;
};

}  // namespace

WalkState GroupStateAt(const GameObject& go) {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &go; g; g = g->parent()) chain.push_back(g);
    WalkState st;
    // Goes from the root down, because a group that ignores its parents must overwrite what came
    // before it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) ApplyGroups(**it, st);
    return st;
}

void WalkUi(World& world, UiVisitor& visitor) {
    struct Layer {
        Canvas* canvas;
        bool root;
    };
    // The live canvases, without walking the world; in hierarchy order, so equal sorting
    // orders keep it.
    std::vector<GameObject*> holders;
    for (auto* c : world.LiveComponents<Canvas>()) holders.push_back(&c->gameObject());
    // Sorting by address only brings duplicates together, as an object with two canvases is listed
    // twice.
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    world.SortInHierarchyOrder(holders);
    std::vector<Layer> layers;
    for (GameObject* go : holders) {
        auto* c = Live<Canvas>(*go);
        if (!c) continue;
        bool root = c->isRootCanvas();
        if (root || c->overrideSorting) layers.push_back({c, root});
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    const Screen& screen = world.engine().screen();
    Walker walker(visitor, screen);
    for (auto& layer : layers) {
        GameObject& go = layer.canvas->gameObject();
        WalkState st;
        int pushed = 0;
        if (!layer.root) {
            // A nested layer keeps the fading and clipping of the tree it sits in.
            std::vector<const GameObject*> chain;
            for (const GameObject* g = go.parent(); g; g = g->parent()) chain.push_back(g);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                ApplyGroups(**it, st);
                if (Live<Mask>(**it)) {
                    PushClip(st, SpaceOf(**it).Bounds());
                    ++pushed;
                }
            }
            // One push covers all the masks above, since the last clip is already their
            // intersection; one pop below matches it.
            if (pushed) visitor.OnPushClip(st.clips.back(), go);
        }
        walker.Visit(go, layer.root ? CanvasSpace(*layer.canvas, screen) : SpaceOf(go), st);
        if (pushed) visitor.OnPopClip();
    }
}

}  // namespace engine::ui::detail
