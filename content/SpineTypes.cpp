/*
 * Registers the game's managers and menu components with the engine's type registry, pairing
 * operation names with member functions so that they can be called by name. Nothing is created or
 * run here. The registry is filled once per type, and a type without operations is registered just
 * to be known.
 */
#include "content/Scenes.h"
#include "core/BatchBadge.h"
#include "core/GameManager.h"
#include "core/GamePlayManager.h"
#include "core/LevelManager.h"
#include "core/Referance.h"
#include "economy/LevelRequirements.h"
#include "ui/ButtonListener.h"
#include "ui/LoadingMenu.h"
#include "ui/MessageBox.h"
#include "ui/ModeSelection.h"
#include "ui/UIManager.h"

namespace game::content {

// The quoted names are the contract with whoever calls by name, and the C++ methods behind them
// can differ: "Load" runs StartLoad and "ModeUnlocked" runs ModeUnlockedOn. Renaming a method is
// therefore harmless as long as its string stays, while changing a string breaks its callers.
void RegisterSpineTypes(engine::TypeRegistry& r) {
    r.Type<GameManager>()
        .Op("LoadGamePlayScene", &GameManager::LoadGamePlayScene)
        .Op("LoadNextLevel", &GameManager::LoadNextLevel)
        .Op("Restart", &GameManager::Restart)
        .Op("LoadMainMenu", &GameManager::LoadMainMenu)
        .Op("Load", &GameManager::StartLoad)
        .Op("LoadData", &GameManager::LoadData)
        .Op("SaveData", &GameManager::SaveData);
    r.Type<GamePlayManager>()
        .Op("OnLevelComplete", &GamePlayManager::OnLevelComplete)
        .Op("OnLevelFail", &GamePlayManager::OnLevelFail)
        .Op("OnRoundFail", &GamePlayManager::OnRoundFail);
    r.Type<LevelManager>().Op("SpawnLevel", &LevelManager::SpawnLevel);

    // UIManager below inherits from this type, so these five operations are listed here once and
    // not repeated there.
    r.Type<UIManagerExtra>()
        .Op("LoadLoadingScreen", &UIManagerExtra::LoadLoadingScreen)
        .Op("ShowFakeLoadingScreen", &UIManagerExtra::RunFakeLoadingScreen)
        .Op("OpenRateUs", &UIManagerExtra::OpenRateUs)
        .Op("OpenMoreGames", &UIManagerExtra::OpenMoreGames)
        .Op("OpenPrivacy", &UIManagerExtra::OpenPrivacy);
    // Some names, such as "LoadMainMenu" and "LoadNextLevel", also exist on GameManager. They do
    // not clash, since each operation belongs to its own type, but the two lead to different
    // methods.
    r.Type<UIManager>()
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
    // Here too the first name differs from its method: "MessageDisplayText" runs ShowText.
    r.Type<MessageBox>()
        .Op("MessageDisplayText", &MessageBox::ShowText)
        .Op("ActionButtonYes", &MessageBox::ActionButtonYes)
        .Op("ActionButtonOK_Close", &MessageBox::ActionButtonOK_Close);
    // Registered without operations, like CloseOnClick and Referance below: the type is known, but
    // nothing on it can be called by name.
    r.Type<LoadingMenu>();
    r.Type<ButtonListener>()
        .Op("MenuClick", &ButtonListener::MenuClick)
        .Op("PopupClick", &ButtonListener::PopupClick)
        .Op("OnSkipClick", &ButtonListener::OnSkipClick);
    r.Type<CloseOnClick>();
    r.Type<ModeSelection>()
        .Op("ModeUnlocked", &ModeSelection::ModeUnlockedOn)
        .Op("SelectMode", &ModeSelection::SelectModeOn)
        .Op("OnLockButtonClick", &ModeSelection::OnLockButtonClick)
        .Op("UnlockSeletedMode", &ModeSelection::UnlockSeletedMode);
    r.Type<LevelRequirements>().Op("CheckRequriments", &LevelRequirements::CheckRequriments);
    r.Type<PlayerSelection>()
        .Op("MaleSelected", &PlayerSelection::MaleSelected)
        .Op("FemaleSelected", &PlayerSelection::FemaleSelected);
    r.Type<BatchBadge>().Op("Earn", &BatchBadge::Earn);
    r.Type<Referance>();
    r.Type<InternetCheckManager>().Op("CheckNetwork", &InternetCheckManager::CheckNetwork);
}

}  // namespace game::content
