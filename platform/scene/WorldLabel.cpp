/*
 * Picks a label's text afresh on each call, so a ui::Text added later takes over.
 */
#include "platform/scene/WorldLabel.h"

#include "platform/engine/ui/UiGraphics.h"

namespace engine {

std::string WorldLabel::shownText() const {
    if (auto* label = gameObject().GetComponent<ui::Text>()) return label->text;
    return text;
}

}  // namespace engine
