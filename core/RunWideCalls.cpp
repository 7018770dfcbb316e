#include "core/RunWideCalls.h"

#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"

namespace game::runwide {

namespace {

engine::PerEngine<Offers> kOffers;

// Runs the running engine's offer `member` with `args`, or answers R{} when nobody offers it.
template <class R = void, class Member, class... A>
R Call(Member member, A&&... args) {
    Offers* o = kOffers.get();
    if (!o || !(o->*member)) {
        if constexpr (!std::is_void_v<R>) return R{};
        else return;
    }
    return (o->*member)(std::forward<A>(args)...);
}

}  // namespace

Offers& OffersOf(engine::Engine& eng) {
    return kOffers.In(eng);
}

void TapSound() { Call(&Offers::tapSound); }
void MenuSelectionSound() { Call(&Offers::menuSelectionSound); }
void LevelCompleteSound() { Call(&Offers::levelCompleteSound); }
void ModeSelectionSound() { Call(&Offers::modeSelectionSound); }
void ShowImageInterstitial() { Call(&Offers::showImageInterstitial); }
void ShowRewardedAd() { Call(&Offers::showRewardedAd); }

void DesignEvent(engine::Engine& eng, const std::string& name) {
    if (auto* c = engine::services::Analytics::Of(eng)) c->AddDesignEvent(name);
}
void LevelStarted(const std::string& levelId) { Call(&Offers::levelStarted, levelId); }
void LevelCompleted(const std::string& levelId) { Call(&Offers::levelCompleted, levelId); }
void LevelFailed(const std::string& levelId) { Call(&Offers::levelFailed, levelId); }

std::optional<Modes> ModeUnlockAt(int levelIndex) {
    return Call<std::optional<Modes>>(&Offers::modeUnlockAt, levelIndex);
}
std::optional<Links> AdLinks() { return Call<std::optional<Links>>(&Offers::adLinks); }

bool HasMenus() { return Call<bool>(&Offers::hasMenus); }
void LoadingScreen(bool shown) { Call(&Offers::loadingScreen, shown); }
void TopBar(bool shown) { Call(&Offers::topBar, shown); }
void LoadMenu(Menus menu) { Call(&Offers::loadMenu, menu); }
void LoadPopup(Popups popup) { Call(&Offers::loadPopup, popup); }
void LevelFailScreen() { Call(&Offers::levelFail); }
void Ask(const std::string& text, Action yes, Action no) {
    Call(&Offers::ask, text, std::move(yes), std::move(no));
}

}  // namespace game::runwide
