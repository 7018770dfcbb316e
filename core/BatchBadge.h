#pragma once
// Records a finished batch: stores 1 under its key (presence is what the profile's badges
// read). Wired to the gameplay manager's BatchUnlocked in each mode's scene.

#include "platform/engine/Object.h"

#include <string>
#include <string_view>

namespace game {

class BatchBadge : public engine::Component {
    SM_COMPONENT(BatchBadge, Key)
  public:
    std::string Key;  // "Batch1" for the story mode, "Batch2", "Batch3" for the others

    void Earn();
    // Whether the batch under `key` was finished (a saved value that is not the 1 the game
    // writes is set aside with a line and reads not finished).
    static bool Earned(engine::Engine& eng, std::string_view key);
};

}  // namespace game
