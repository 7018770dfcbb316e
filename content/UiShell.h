#pragma once
// The game's UI shell, built in code: the menu manager on its canvas with every menu and popup,
// the top bar, the message box and the loading screen.

#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Ui.h"

namespace game {
class UIManager;
}

namespace game::content {

struct UiShell {
    UIManager* manager = nullptr;
    engine::GameObject* canvas = nullptr;
    // The top bar's labels, shown and updated by the wallet.
    engine::ui::Text* moneyText = nullptr;
    engine::ui::Text* gemText = nullptr;
    engine::ui::Text* shopLevelText = nullptr;
    engine::ui::Text* dayCountText = nullptr;
    engine::GameObject* coinEffect = nullptr;  // shown while a balance counts up
};

// Template path of the shop's item card (also listed by the level requirements).
inline constexpr const char* kStoreItemCard = "UI/StoreItemCard";
void RegisterUiTemplates(engine::Resources& resources);

// The cross promotion (panel and banner) with its manager, under `parent` (the daily rewards
// screen; content/CrossPromotion.cpp).
engine::GameObject& BuildCrossPromotion(engine::GameObject& parent);

// Builds the shell as one construction (components wake with every field in place). The main
// menu is shown; every popup, the message box and the loading screen are hidden.
UiShell BuildUiShell(engine::World& world);

}  // namespace game::content
