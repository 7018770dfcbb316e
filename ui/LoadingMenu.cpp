/*
 * Empties the bar on showing, then adds each frame's share of the fill time: 0.05 s adds 0.01.
 */
#include "ui/LoadingMenu.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace game {

void LoadingMenu::OnEnable() {
    if (auto* bar = loadingBar.get()) bar->fillAmount = 0.f;
}

void LoadingMenu::Update() {
    auto* bar = loadingBar.get();
    if (!bar) return;
    bar->fillAmount = std::min(1.f, bar->fillAmount + engine().time().deltaTime / kFillSeconds);
}

}  // namespace game
