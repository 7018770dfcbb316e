#include "core/BatchBadge.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"

namespace game {

bool BatchBadge::Earned(engine::Engine& eng, std::string_view key) {
    return engine::ReadSavedFlag(eng.settings(), &eng.log(), key, "badge " + std::string(key));
}

void BatchBadge::Earn() {
    if (Key.empty()) return;
    Earned(engine(), Key);  // a bad saved value is kept aside before 1 is written over it
    engine().settings().SetInt(Key, 1);
}

}  // namespace game
