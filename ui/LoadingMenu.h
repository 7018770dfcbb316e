#pragma once
// Fills the loading panel's bar in 5 s of game time from the moment the panel is shown
// (the game manager waits those 5 s before it loads a scene), then keeps it full.

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

namespace game {

class LoadingMenu : public engine::Component {
    SM_COMPONENT(LoadingMenu, loadingBar)
  public:
    engine::Handle<engine::ui::Image> loadingBar;  // a filled picture: 0 empty, 1 full

    static constexpr float kFillSeconds = 5.f;

    void OnEnable() override;
    void Update() override;
};

}  // namespace game
