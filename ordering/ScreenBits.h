#pragma once
// Small helpers the order screen and the computer's screens share.

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiGraphics.h"

#include <string>

namespace game {

// Shows a text on a label unless the label is gone.
inline void SetText(const engine::Handle<engine::ui::Text>& label, std::string text) {
    if (auto* t = label.get()) t->text = std::move(text);
}

// Destroys every child of `parent` (cards and lines built from templates).
inline void DestroyChildren(engine::World& w, engine::GameObject* parent) {
    if (!parent) return;
    for (const auto& child : parent->children()) w.Destroy(child.get());
}

}  // namespace game
