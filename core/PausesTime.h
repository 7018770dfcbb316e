#pragma once
// Game time stands still while anything over the game asks it to: the pause popup, the
// settings opened from it, an image ad. Each holds a PausesTime; the time scale is 0 while one
// of them is enabled and 1 once none is, whatever order they come and go in (the settings
// replacing the pause popup, an ad closing while the settings stay up).

#include "platform/engine/Object.h"

namespace game {

class PausesTime : public engine::Component {
    SM_COMPONENT(PausesTime, Paused, InStoreOnly)
  public:
    bool Paused = false;       // this one holds time still now
    bool InStoreOnly = false;  // only while a store is being played (the shared settings popup)
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();
};

}  // namespace game
