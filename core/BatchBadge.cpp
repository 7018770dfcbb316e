#include "core/BatchBadge.h"

#include "platform/engine/Engine.h"

namespace game {

void BatchBadge::Earn() {
    if (Key.empty()) return;
    engine().settings().SetInt(Key, 1);
}

}  // namespace game
