#pragma once
// The screens from level choice to reward, built in code: the level buttons of the level
// selection, the store's HUD with its task list, highlight and objective arrow, the
// instruction popup, the level-complete popup with its counting reward, and the main menu's
// daily gift. content/UiShell.cpp calls these while it builds the shell.

#include "art/UiStyle.h"
#include "platform/engine/ui/Ui.h"

namespace game {
class UIManager;
}

namespace game::content {

// Template path of one task-list row.
inline constexpr const char* kTaskRowTemplate = "UI/TaskRow";

// The level buttons (with "Lock" and "Ad" children) and the LevelSelection on `menu`.
void BuildLevelButtons(engine::GameObject& menu);
// The HUD popup's contents on `root`.
void BuildStoreHud(UIManager& ui, engine::GameObject& root);
// The instruction popup's panel (LevelInstruction), its OK back to the HUD.
void BuildInstructionPanel(UIManager& ui, const PopupParts& popup);
// The level-complete popup's reward panel and its buttons.
void BuildLevelCompletePanel(UIManager& ui, const PopupParts& popup);
// The daily gift button on the main menu (claimed once).
void BuildDailyGift(engine::GameObject& menu);
// The task-list row template.
void RegisterLevelScreenTemplates(engine::Resources& resources);

}  // namespace game::content
