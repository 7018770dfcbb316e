/*
 * Switches the game's menus, popups, message box and loading panel, and decides when the mouse is
 * captured for walking. Awake claims the shared instance and offers callbacks to run-wide code;
 * Update then handles Escape and sets the pointer state each frame. LoadMenu and LoadPopup hide
 * their whole list before showing the entry asked for and recording it as current. Closing and
 * going back depend on whether GamePlayManager::instance exists, which marks a store scene, and on
 * the popup remembered in openedFrom_.
 */
#include "ui/UIManager.h"

#include "core/Analytics.h"
#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/GamePlayManager.h"
#include "core/RunWideCalls.h"
#include "core/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiEvents.h"
#include "platform/engine/ui/UiLayout.h"

namespace game {

// ---------------------------------------------------------------- UIManagerExtra

void UIManagerExtra::LoadLoadingScreen(bool active) {
    if (auto* s = LoadingScreen.get()) s->SetActive(active);
}

engine::Routine UIManagerExtra::ShowFakeLoadingScreen() {
    // Runs on the caller's component: hold the panel weakly.
    engine::Handle<engine::GameObject> panel = LoadingScreen;
    if (auto a = AdsManager::instance) a->ShowImageInterstitial();
    if (auto* s = panel.get()) s->SetActive(true);
    // Two seconds once the ad is gone, counted in real time: the settings opened from the pause
    // popup hold game time still.
    co_await engine::WaitUntil([] {
        // The manager is looked up again on each check, so a missing manager or overlay ends the
        // wait instead of blocking it.
        auto a = AdsManager::instance;
        const ImageInterstitalAD* overlay = a ? a->imageInterstitalAD.get() : nullptr;
        return !overlay || !overlay->isActiveAndEnabled();
    });
    co_await engine::WaitForSecondsRealtime(2.f);
    // The panel may have been destroyed during the waits, so the handle is resolved again here.
    if (auto* s = panel.get()) s->SetActive(false);
}

void UIManagerExtra::OpenAddress(const std::string& address) {
    engine().app().OpenURL(address);
    if (auto a = AudioManager::instance) a->TapSound();
}

// RateUs holds just the part that follows `id=` in the store address, while MoreGames and
// PrivacyPolicy are used as whole addresses.
void UIManagerExtra::OpenRateUs() {
    const AdsData* ads = AdsManager::RunningAdData();
    OpenAddress(std::string(kStoreDetailsAddress) + (ads ? ads->RateUs : std::string()));
}

void UIManagerExtra::OpenMoreGames() {
    const AdsData* ads = AdsManager::RunningAdData();
    OpenAddress(ads ? ads->MoreGames : std::string());
}

void UIManagerExtra::OpenPrivacy() {
    const AdsData* ads = AdsManager::RunningAdData();
    OpenAddress(ads ? ads->PrivacyPolicy : std::string());
}

// ---------------------------------------------------------------- UIManager

namespace {

// Lays out what was just shown, so its buttons are where they are drawn before the next frame.
void RefreshLayout(engine::Component& c) {
    // Without an event system there is no text measurer, and the layout runs with an empty
    // function in its place.
    auto* events = engine::ui::EventSystem::Of(c.engine());
    engine::ui::ApplyLayouts(c.world(),
                             events ? events->textMeasurer() : engine::ui::TextMeasureFn{});
}

}  // namespace

void UIManager::Awake() {
    // A manager that fails the claim leaves here, before it can reset the pointer flags or replace
    // the callbacks of the one in charge.
    if (!ClaimInstance(*this, instance, true)) return;
    engine().app().walking = engine().app().pointerLocked = false;
    auto& offers = runwide::OffersOf(engine());
    offers.hasMenus = runwide::Bound(*this, [](UIManager&) { return true; });
    offers.loadingScreen = runwide::Bound(*this, [](UIManager& u, bool on) { u.LoadLoadingScreen(on); });
    offers.topBar = runwide::Bound(*this, [](UIManager& u, bool on) { u.ActiveDeavtiveTopBar(on); });
    offers.loadMenu = runwide::Bound(*this, [](UIManager& u, Menus m) { u.LoadMenu(m); });
    offers.loadPopup = runwide::Bound(*this, [](UIManager& u, Popups p) { u.LoadPopup(p); });
    offers.levelFail = runwide::Bound(*this, [](UIManager& u) { u.LevelFail(); });
    // Offers Yes and No but no close button, so an answer runs through one of the two actions
    // given.
    offers.ask = runwide::Bound(*this, [](UIManager& u, const std::string& text, Action yes, Action no) {
        u.DisplayMessageBox(MessageBoxType::Message, text, true, true, false, std::move(yes),
                            std::move(no));
    });
}

void UIManager::Start() {
    // Start can also run on a manager that lost the claim in Awake; it must not act as the shared
    // one.
    if (instance.get() != this) return;
    engine().app().keepScreenAwake = true;
    ActiveDeavtiveTopBar(true);
    // Once per run: the game plays from the saves it could read, and says that it cannot add
    // to them.
    if (!engine().settings().CanSave())
        TellInMessageBox(
            "Your progress can't be saved on this device right now (the save folder "
            "can't be written). You can keep playing.");
}

void UIManager::Update() {
    if (engine().input().GetKeyDown("Escape")) {
        // In a store with no menu current, Escape follows the popup rules of StoreBack; otherwise
        // it acts as the menus' back button.
        if (GamePlayManager::instance && _currentMenu.Type == Menus::None)
            StoreBack();
        else
            BackButtonClick();
    }
    // Walking the store: the window takes the mouse for looking around (touch screens show
    // the stick and buttons instead) until a popup, the message box or a load comes up.
    engine().app().walking = engine().app().pointerLocked = WalkingTheStore();
}

// Tells whether a screen really is visible, since one can be active yet faded out. Any CanvasGroup
// from the screen up to its root hides it when its alpha is 0 or less and it lets clicks through;
// a group at alpha 0 that still blocks raycasts counts as shown.
bool UIManager::OnShow(const engine::GameObject& screen) {
    if (!screen.activeInHierarchy()) return false;
    for (const engine::GameObject* g = &screen; g; g = g->parent())
        if (const auto* group = g->GetComponent<engine::ui::CanvasGroup>();
            group && group->alpha <= 0.f && !group->blocksRaycasts)
            return false;
    return true;
}

void UIManager::FreePointerWhileShown(engine::GameObject& screen) {
    // Dropping dead handles on each call keeps the list from growing as screens are destroyed and
    // new ones register.
    std::erase_if(pointerScreens_, [](const auto& h) { return !h; });
    pointerScreens_.emplace_back(&screen);
}

bool UIManager::WalkingTheStore() const {
    if (!GamePlayManager::instance) return false;  // not in a store
    // The HUD stays up while the player walks, so it is the one popup that does not count as being
    // in the way.
    for (const auto& p : _Popups)
        if (p.Type != Popups::HUD && p.Popup && p.Popup->activeInHierarchy()) return false;
    for (const auto& screen : pointerScreens_)
        if (screen && OnShow(*screen)) return false;
    const auto* loading = LoadingScreen.get();
    return !shownMessage() && !(loading && loading->activeInHierarchy());
}

void UIManager::LoadMenu(Menus type) {
    for (auto& m : _Menus)
        if (auto* go = m.Menu.get()) go->SetActive(false);
    // There is no break: if several entries share the type, all are shown and the last becomes
    // current. If none matches, the menus stay hidden and _currentMenu keeps its old value.
    for (auto& m : _Menus) {
        if (m.Type != type) continue;
        _currentMenu = m;
        if (auto* go = m.Menu.get()) go->SetActive(true);
    }
    RefreshLayout(*this);
}

// _currentPopup alone is not enough: LoadPopup(None) can hide everything and leave it naming the
// old popup, so the object must also be active.
Popups UIManager::ShownPopup() const {
    for (const auto& p : _Popups)
        if (p.Type == _currentPopup.Type && p.Popup && p.Popup->activeInHierarchy()) return p.Type;
    return Popups::None;
}

void UIManager::LoadPopup(Popups ty) {
    // Must run before the hiding below, because ShownPopup looks at active objects. Loading the
    // popup already on screen keeps the earlier origin. Example: Settings opened over Pause stores
    // Pause.
    if (const Popups shown = ShownPopup(); shown != ty) openedFrom_ = shown;
    for (auto& p : _Popups)
        if (auto* go = p.Popup.get()) go->SetActive(false);
    for (auto& p : _Popups) {
        if (p.Type != ty) continue;
        // _currentPopup still names the popup loaded before, so this test is about the HUD being
        // replaced; it has to stay ahead of the assignment below.
        if (_currentPopup.Type == Popups::HUD)
            if (auto gm = GameManager::instance) gm->isPlaying = true;
        _currentPopup = p;
        if (auto* go = p.Popup.get()) go->SetActive(true);
    }
    RefreshLayout(*this);
}

MessageBox* UIManager::messageBox() const {
    auto* go = Message.get();
    return go ? go->GetComponent<MessageBox>() : nullptr;
}

std::optional<std::string> UIManager::shownMessage() const {
    auto* go = Message.get();
    auto* box = messageBox();
    if (!go || !box || !go->activeInHierarchy()) return std::nullopt;
    auto* label = box->MessageArea.get();
    // A visible box without a label gives an empty text, not nullopt, so callers that test for a
    // message still see one.
    return label ? label->text : std::string();
}

void UIManager::DisplayMessageBox(MessageBoxType typ, const std::string& txt, bool yes, bool no,
                                  bool close, Action OkPopup, Action NoPopup, Action ClosePopup) {
    auto* go = Message.get();
    // Without a message object nothing is shown, and the actions passed in are dropped without
    // being run.
    if (!go) return;
    go->SetActive(true);
    if (auto* box = messageBox())
        box->MessageDisplayText(typ, txt, yes, no, close, std::move(OkPopup), std::move(NoPopup),
                                std::move(ClosePopup));
    RefreshLayout(*this);
}

void UIManager::BackButtonClick() {
    // LastMenu is a target for one use: it overrides the choices below and is then cleared, so the
    // next press goes by the current menu.
    if (LastMenu != Menus::None) {
        LoadMenu(LastMenu);
        LastMenu = Menus::None;
    } else {
        switch (_currentMenu.Type) {
            case Menus::None:
                break;
            case Menus::MainMenu:
                DisplayMessageBox(MessageBoxType::Quit, "Do you want to Quit ?", true, true, false);
                break;
            // Level selection steps back to player selection, and the menus below go straight to
            // the main menu; with LastMenu clear, two presses lead from level selection to the
            // main menu.
            case Menus::LevelSelection:
                LoadMenu(Menus::PlayerSelection);
                break;
            case Menus::MissionSelection:
            case Menus::PlayerSelection:
            case Menus::ModeSelection:
            case Menus::MainStore:
            case Menus::DaiyRewards:
                LoadMenu(Menus::MainMenu);
                break;
            default:
                engine().log().Info("Back button: menu {} is out of range",
                                    static_cast<int>(_currentMenu.Type));
                return;
        }
    }
    // The default case returns before this, so a menu that is not handled gives a log line but no
    // tap sound.
    if (auto a = AudioManager::instance) a->TapSound();
}

void UIManager::ClosePopup() {
    if (!GamePlayManager::instance) {
        LoadPopup(Popups::None);
        return;
    }
    // Read before LoadPopup changes what is shown. An origin equal to the popup being closed
    // counts as none, as returning to it would close nothing.
    const Popups shown = ShownPopup();
    const Popups back = openedFrom_ != shown ? openedFrom_ : Popups::None;
    // Popups that come up over the store on their own: going back to them would only hide
    // the store again for no reason.
    const bool worthReturning = back != Popups::None && back != Popups::HUD &&
                                back != Popups::Bag && back != Popups::Instruction;
    // Settings opened from Pause returns to Pause; Settings opened from the HUD or over an empty
    // screen ends at the HUD.
    LoadPopup(worthReturning ? back : Popups::HUD);
}

void UIManager::StoreBack() {
    if (shownMessage()) return;  // the question waits for its answer
    switch (ShownPopup()) {
        // With nothing on screen, back restores the HUD, just as it does from the pause popup.
        case Popups::None:
        case Popups::Pause:
            LoadPopup(Popups::HUD);
            break;
        case Popups::HUD:
            LoadPopup(Popups::Pause);
            break;
        case Popups::Settings:
        case Popups::Rewards:
        case Popups::Inapp:
        case Popups::Store:
        case Popups::Inventory:
        case Popups::Bag:
        case Popups::LevelRequirment:
        case Popups::OrderScreen:
        case Popups::Computer:
            ClosePopup();
            break;
        default:
            return;  // level results and instructions have their own buttons
    }
    runwide::TapSound();
}

void UIManager::ActiveDeavtiveTopBar(bool value) {
    if (auto* bar = TopBar.get()) bar->SetActive(value);
}

void UIManager::LoadMainMenu() {
    if (auto a = AdsManager::instance) a->ShowImageInterstitial();
    if (auto gm = GameManager::instance) gm->LoadMainMenu(Menus::MainMenu);
}

// Shows the popup first, then finds its check by component name and calls it through the type
// registry, so no header of that component is needed here. CurrentSelectedLevel must be set before
// this runs.
void UIManager::OpenLevelRequirements() {
    LoadPopup(Popups::LevelRequirment);
    // The check sits on the popup, so it can be found only now that the popup is shown.
    engine::Component* check = nullptr;
    world().ForEach(
        [&](engine::GameObject& g) {
            // The visit goes on after a match, so this test keeps the first component found.
            if (!check) check = g.GetComponentByName("LevelRequirements");
        },
        false);
    if (!check) return;
    if (auto* op = engine().types().Find("LevelRequirements", "CheckRequriments")) {
        std::string err;
        op->call(*check, {engine::Json(static_cast<int32_t>(Constant::CurrentSelectedLevel))}, err);
        // A failed check is just logged; the popup stays open.
        if (!err.empty()) engine().log().Info("Level requirements check failed: {}", err);
    }
}

// Takes CurrentSelectedLevel as it stands, unlike PlayerSelection_NextButton, which first reads it
// from the saved data.
void UIManager::LoadNextLevel() {
    OpenLevelRequirements();
}

void UIManager::PlayerSelection_NextButton() {
    auto gm = GameManager::instance;
    const PlayerPrefData* data = GameManager::Data();
    if (!gm || !data) return;
    // Progress is kept per mode; a mode without an entry leaves the selection as it was and opens
    // nothing.
    const PlayerLevels* entry = data->LevelsOf(gm->CurrentMode);
    if (!entry) return;
    // Has to come before the call below, which passes this value to the requirement check.
    Constant::CurrentSelectedLevel = entry->Level;
    OpenLevelRequirements();
}

void UIManager::RestartLevel() {
    if (auto gm = GameManager::instance) gm->Restart();
}

void UIManager::LevelFail() {
    LoadPopup(Popups::LevelFail);
    DesignEvent(engine(), "LevelFail_Opened");
}

void UIManager::ShowRewardedAd() {
    if (auto a = AdsManager::instance) a->ShowRewardedAd();
}

void UIManager::OpenLinks(std::string links) {
    OpenAddress(links);
}

// Opens the bag for a short look: the delayed call brings the HUD back after 2 seconds, with a
// second tap sound.
void UIManager::ShowInventoryBagPopup() {
    LoadPopup(Popups::Bag);
    if (auto a = AudioManager::instance) a->TapSound();
    HideInventoryBagWithDelay();
}

void UIManager::HideInventoryBagWithDelay() {
    Invoke(&UIManager::HideInventoryBagPopup, 2.f);
}

void UIManager::HideInventoryBagPopup() {
    LoadPopup(Popups::HUD);
    if (auto a = AudioManager::instance) a->TapSound();
}

// Passes no action for No. When no manager is up, the question is not shown and onYes never runs.
void AskInMessageBox(const std::string& text, Action onYes) {
    if (auto* ui = UIManager::instance.get())
        ui->DisplayMessageBox(MessageBoxType::Message, text, true, true, false, std::move(onYes));
}

void TellInMessageBox(const std::string& text) {
    if (auto* ui = UIManager::instance.get())
        ui->DisplayMessageBox(MessageBoxType::Message, text, false, false, true);
}

}  // namespace game
