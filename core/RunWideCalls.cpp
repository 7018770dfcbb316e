/*
 * Routes the core's calls through the running engine's Offers table, which the managers fill.
 * CallOffer looks up the table and the chosen member on each call, so an offer takes effect as
 * soon as it is set. With no table or an empty entry, a call has no effect or returns a default
 * value.
 */
#include "core/RunWideCalls.h"

#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"

namespace game::runwide {

namespace {

engine::PerEngine<Offers> runWideOffers;

// Runs the running engine's offer `member` with `args`, or answers R{} when nobody offers it.
template <class R = void, class Member, class... A>
R CallOffer(Member member, A&&... args) {
    Offers* o = runWideOffers.get();
    // Both checks are needed: the running engine may have no table, and calling an empty
    // std::function would throw.
    if (!o || !(o->*member)) {
        if constexpr (!std::is_void_v<R>)
            return R{};
        else
            return;
    }
    return (o->*member)(std::forward<A>(args)...);
}

}  // namespace

// The table belongs to the given engine, so offers made in one engine are not seen by another.
Offers& OffersOf(engine::Engine& eng) {
    return runWideOffers.In(eng);
}

void TapSound() {
    CallOffer(&Offers::tapSound);
}
void MenuSelectionSound() {
    CallOffer(&Offers::menuSelectionSound);
}
void LevelCompleteSound() {
    CallOffer(&Offers::levelCompleteSound);
}
void ModeSelectionSound() {
    CallOffer(&Offers::modeSelectionSound);
}

void LevelStarted(const std::string& levelId) {
    CallOffer(&Offers::levelStarted, levelId);
}
void LevelCompleted(const std::string& levelId) {
    CallOffer(&Offers::levelCompleted, levelId);
}
void LevelFailed(const std::string& levelId) {
    CallOffer(&Offers::levelFailed, levelId);
}

std::optional<Modes> ModeUnlockAt(int levelIndex) {
    // With no offer this is an empty optional, which NewModeUnlockCheck treats as no unlock.
    return CallOffer<std::optional<Modes>>(&Offers::modeUnlockAt, levelIndex);
}

bool HasMenus() {
    return CallOffer<bool>(&Offers::hasMenus);
}
void LoadingScreen(bool shown) {
    CallOffer(&Offers::loadingScreen, shown);
}
void TopBar(bool shown) {
    CallOffer(&Offers::topBar, shown);
}
void LoadMenu(Menus menu) {
    CallOffer(&Offers::loadMenu, menu);
}
void LoadPopup(Popups popup) {
    CallOffer(&Offers::loadPopup, popup);
}
void LevelFailScreen() {
    CallOffer(&Offers::levelFail);
}
void Ask(const std::string& text, Action yes, Action no) {
    // When nobody offers the message box, neither action runs.
    CallOffer(&Offers::ask, text, std::move(yes), std::move(no));
}

}  // namespace game::runwide
