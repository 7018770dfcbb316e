#pragma once
// The menu manager: the one place through which the game shows its screens. It shows exactly
// one menu and one popup at a time, answers the back button, opens the shared message box and
// shows the loading screen and the top bar. It lives on a run-wide object, so the same screens
// serve the main-menu scene and the gameplay scenes.

#include "core/Callback.h"
#include "core/GameEnums.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiRect.h"
#include "ui/MessageBox.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// The loading screen, the fake loading screen and the outside links.
class UIManagerExtra : public engine::Component {
    SM_COMPONENT(UIManagerExtra, LoadingScreen)
  public:
    engine::Handle<engine::GameObject> LoadingScreen;

    void LoadLoadingScreen(bool active);
    // Offers an image interstitial, then shows the loading panel for 2 s of game time. Screens
    // start it with RunFakeLoadingScreen: a routine started on a screen stops when the screen
    // is left, and the panel would stay.
    engine::Routine ShowFakeLoadingScreen();
    // The fake loading screen started on the menu manager itself (buttons, scripts).
    void RunFakeLoadingScreen() { StartCoroutine(ShowFakeLoadingScreen()); }
    void OpenRateUs();
    void OpenMoreGames();
    void OpenPrivacy();

    // The app store's fixed details-page address; the package id is appended as `id`.
    static constexpr const char* kStoreDetailsAddress =
        "https://apps.example.com/store/details?id=";

  protected:
    void OpenAddress(const std::string& address);
};

class UIManager : public UIManagerExtra {
  public:
    struct UIMenus {
        std::string Name;
        engine::Handle<engine::GameObject> Menu;
        Menus Type = Menus::None;
        SM_RECORD(UIMenus, Name, Menu, Type)
    };
    struct PopUp {
        std::string Name;
        engine::Handle<engine::GameObject> Popup;
        Popups Type = Popups::None;
        SM_RECORD(PopUp, Name, Popup, Type)
    };

    SM_COMPONENT(UIManager, LoadingScreen, gameUiCanvas, instance, _Menus, _Popups, _currentMenu,
                 _currentPopup, TopBar, Message, Coin2xObject, Spinner, LastMenu,
                 InstructionPanelEnd, InstructionPanelReferance)

    engine::Handle<engine::ui::Canvas> gameUiCanvas;
    static inline engine::Instance<UIManager> instance;
    std::vector<UIMenus> _Menus;
    std::vector<PopUp> _Popups;
    UIMenus _currentMenu;
    PopUp _currentPopup;
    engine::Handle<engine::GameObject> TopBar;
    engine::Handle<engine::GameObject> Message;
    engine::Handle<engine::GameObject> Coin2xObject;
    engine::Handle<engine::GameObject> Spinner;
    Menus LastMenu = Menus::MainMenu;
    engine::AuthoredEvent<> InstructionPanelEnd;
    // The LevelInstruction panel of the Instruction popup, filled by the task manager.
    engine::Handle<engine::Component> InstructionPanelReferance;

    void Awake() override;
    void Start() override;
    void Update() override;  // the device back button runs BackButtonClick

    void LoadMenu(Menus type);
    void LoadPopup(Popups ty);
    void DisplayMessageBox(MessageBoxType typ, const std::string& txt, bool yes, bool no,
                           bool close, Action OkPopup = {}, Action NoPopup = {},
                           Action ClosePopup = {});
    // DisplayMessageBox without actions (buttons, scripts).
    void ShowMessageBox(MessageBoxType typ, std::string txt, bool yes, bool no, bool close) {
        DisplayMessageBox(typ, txt, yes, no, close);
    }
    void BackButtonClick();
    // A popup's Close. Over the menus every popup closes; in a store the player goes back to
    // the popup this one was opened from (the level-complete popup, the pause menu) or, when
    // there is none, to the store with its HUD, so a Close never leaves the player stranded.
    void ClosePopup();
    // Esc (the device back button) in a store: the HUD opens the pause menu, the pause menu
    // resumes, a popup with a Close closes as its Close does; the level's own result popups
    // and questions wait for their buttons.
    void StoreBack();
    void ActiveDeavtiveTopBar(bool value);
    void LoadMainMenu();
    void LoadNextLevel();
    void RestartLevel();
    void LevelFail();
    void ShowRewardedAd();
    void OpenLinks(std::string links);
    void PlayerSelection_NextButton();
    void ShowInventoryBagPopup();
    void HideInventoryBagWithDelay();
    void HideInventoryBagPopup();

    // The message box component on `Message` (null when it is missing).
    MessageBox* messageBox() const;
    // The text the message box shows, or nothing when it is hidden.
    std::optional<std::string> shownMessage() const;
    // In a store with nothing over it but the HUD: the player walks and looks around.
    bool WalkingTheStore() const;
    // A screen of the store that wants the pointer (clicks on its keys) while it is shown.
    void FreePointerWhileShown(engine::GameObject& screen);

  private:
    std::vector<engine::Handle<engine::GameObject>> pointerScreens_;
    // The popup that was on screen when the current one was opened (None: nothing was).
    Popups openedFrom_ = Popups::None;
    // The popup now on screen, or None.
    Popups ShownPopup() const;
    // Opens the level-requirement popup and runs its check for the chosen level.
    void OpenLevelRequirements();
};

// The message box of the running game, when its UI is up: a question with Yes and No (onYes
// runs on Yes), or a notice with only a close button.
void AskInMessageBox(const std::string& text, Action onYes);
void TellInMessageBox(const std::string& text);

}  // namespace game
