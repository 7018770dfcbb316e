#pragma once
// Keeps the game's screens clear of the ad banner while it shows, as phone games do: the
// listed screen containers give up the strip of the screen the banner takes (at the bottom or
// the top, wherever it is placed) and lay out in the rest; when the banner goes they fill the
// screen again.

#include "platform/engine/Object.h"

#include <vector>

namespace game {

class BannerSafeArea : public engine::Component {
    SM_COMPONENT(BannerSafeArea, Areas, Raised, Strip, bottomInset, topInset)
  public:
    // Stretched containers (the menus, the popups) that keep out of the banner's strip.
    std::vector<engine::Handle<engine::GameObject>> Areas;
    // Keys pinned to the screen's bottom edge (the walk's Action, Place, Drop) that move up by
    // the strip while the banner shows at the bottom, and back down when it goes.
    std::vector<engine::Handle<engine::GameObject>> Raised;
    // A plain bar under the banner across the whole strip, shown with it (optional).
    engine::Handle<engine::GameObject> Strip;
    float bottomInset = 0.f;  // run time: canvas units now kept free at each edge
    float topInset = 0.f;

    void LateUpdate() override;

  private:
    void Apply();
    std::vector<float> raisedFrom_;  // each raised key's own height above the edge
};

}  // namespace game
