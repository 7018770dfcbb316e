/*
 * Fills the type registry with the interface components, pairing text names with the methods they
 * run. Code that holds just a component and a name can then call an operation, as UIManager does
 * for its level requirement check. RegisterUiTypes is the entry point and hands the level screen
 * and the counters to a helper. A component without operations is still registered as a type.
 */
#include "ui/UiTypes.h"

#include "ui/BannerSafeArea.h"
#include "ui/ButtonListener.h"
#include "ui/LevelSelection.h"
#include "ui/RewardScreens.h"
#include "ui/LoadingMenu.h"
#include "ui/MessageBox.h"
#include "ui/ModeSelection.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// The level-selection screen and the counters.
void RegisterLevelAndCounterTypes(engine::TypeRegistry& types) {
    types.Type<LevelSelection>()
        .Op("OnLevelButtonClick", &LevelSelection::OnLevelButtonClick)
        .Op("OnLockButtonClick", &LevelSelection::OnLockButtonClick)
        .Op("LevelUnlockReward", &LevelSelection::LevelUnlockReward)
        .Op("HighlightLastLevel", &LevelSelection::HighlightLastLevel)
        .Op("ResetAllLevels", &LevelSelection::ResetAllLevels);
    types.Type<CoinCounter>().Op("UpdateCoins", &CoinCounter::UpdateCoins);
    types.Type<coinsmanger>()
        .Op("OnRewardedAdCompleted", &coinsmanger::OnRewardedAdCompleted)
        .Op("watchad", &coinsmanger::watchad);
    // Operations are found by their text, so a spelling such as "UpdateHelath" is part of the name
    // and has to match what callers use.
    types.Type<HUDStatus>()
        .Op("UpdateHelath", &HUDStatus::UpdateHelath)
        .Op("UpdateHunger", &HUDStatus::UpdateHunger);
    types.Type<DailyCheck>()
        .Op("GetDailyReward", &DailyCheck::GetDailyReward)
        .Op("LoadDay", &DailyCheck::LoadDay);
}

}  // namespace

void RegisterUiTypes(engine::TypeRegistry& types) {
    // The name ShowFakeLoadingScreen runs RunFakeLoadingScreen, because the method of that name
    // returns a routine that something must start; the wrapper starts it on the component itself.
    types.Type<UIManagerExtra>()
        .Op("LoadLoadingScreen", &UIManagerExtra::LoadLoadingScreen)
        .Op("ShowFakeLoadingScreen", &UIManagerExtra::RunFakeLoadingScreen)
        .Op("OpenRateUs", &UIManagerExtra::OpenRateUs)
        .Op("OpenMoreGames", &UIManagerExtra::OpenMoreGames)
        .Op("OpenPrivacy", &UIManagerExtra::OpenPrivacy);
    // Inherit names the base type, registered just above, whose loading screen and link operations
    // belong to the manager too.
    types.Type<UIManager>()
        .Inherit(UIManagerExtra::kTypeName)
        .Op("LoadMenu", &UIManager::LoadMenu)
        .Op("LoadPopup", &UIManager::LoadPopup)
        .Op("DisplayMessageBox", &UIManager::ShowMessageBox)
        .Op("BackButtonClick", &UIManager::BackButtonClick)
        .Op("ActiveDeavtiveTopBar", &UIManager::ActiveDeavtiveTopBar)
        .Op("LoadMainMenu", &UIManager::LoadMainMenu)
        .Op("LoadNextLevel", &UIManager::LoadNextLevel)
        .Op("RestartLevel", &UIManager::RestartLevel)
        .Op("LevelFail", &UIManager::LevelFail)
        .Op("ShowRewardedAd", &UIManager::ShowRewardedAd)
        .Op("OpenLinks", &UIManager::OpenLinks)
        .Op("PlayerSelection_NextButton", &UIManager::PlayerSelection_NextButton)
        .Op("ShowInventoryBagPopup", &UIManager::ShowInventoryBagPopup)
        .Op("HideInventoryBagWithDelay", &UIManager::HideInventoryBagWithDelay)
        .Op("HideInventoryBagPopup", &UIManager::HideInventoryBagPopup);
    // Here, and in ModeSelection below, some names lead to a method called differently, such as
    // MessageDisplayText to ShowText. Renaming a method leaves callers by name unaffected as long
    // as the text stays.
    types.Type<MessageBox>()
        .Op("MessageDisplayText", &MessageBox::ShowText)
        .Op("ActionButtonYes", &MessageBox::ActionButtonYes)
        .Op("ActionButtonOK_Close", &MessageBox::ActionButtonOK_Close);
    types.Type<LoadingMenu>();
    types.Type<ButtonListener>()
        .Op("MenuClick", &ButtonListener::MenuClick)
        .Op("PopupClick", &ButtonListener::PopupClick)
        .Op("OnSkipClick", &ButtonListener::OnSkipClick);
    types.Type<CloseOnClick>();
    types.Type<BannerSafeArea>();
    types.Type<StoryMissions>();
    types.Type<ModeSelection>()
        .Op("ModeUnlocked", &ModeSelection::ModeUnlockedOn)
        .Op("SelectMode", &ModeSelection::SelectModeOn)
        .Op("OnLockButtonClick", &ModeSelection::OnLockButtonClick)
        .Op("UnlockSeletedMode", &ModeSelection::UnlockSeletedMode);
    types.Type<PlayerSelection>()
        .Op("MaleSelected", &PlayerSelection::MaleSelected)
        .Op("FemaleSelected", &PlayerSelection::FemaleSelected);
    RegisterLevelAndCounterTypes(types);
}

}  // namespace game
