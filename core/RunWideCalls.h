#pragma once
// Calls from the game core into the run-wide managers above it (audio, ads, analytics, wallet,
// menus). The core includes none of them: each manager offers its part of the calls in the
// running engine's table below when it claims its instance, and every call does nothing (or
// answers "nothing") once that manager is gone, so screens and scenes work in any combination
// of managers (tests, partial scenes).

#include "core/Callback.h"
#include "data/GameEnums.h"
#include "platform/engine/EngineLocal.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace game::runwide {

void TapSound();
void MenuSelectionSound();
void LevelCompleteSound();
void ModeSelectionSound();

// Analytics: the level progression events ("Level-" + id).
void LevelStarted(const std::string& levelId);
void LevelCompleted(const std::string& levelId);
void LevelFailed(const std::string& levelId);

// The wallet's mode-unlock entry at a level index; nothing when the wallet or the entry is
// missing.
std::optional<Modes> ModeUnlockAt(int levelIndex);

// The menus: whether the menu manager is there, and what the core asks of it.
bool HasMenus();
void LoadingScreen(bool shown);
void TopBar(bool shown);
void LoadMenu(Menus menu);
void LoadPopup(Popups popup);
void LevelFailScreen();
// A yes/no message box.
void Ask(const std::string& text, Action yes, Action no);

// The table the managers fill. Each entry is bound to its manager (a weak reference): it is
// skipped once the manager is gone.
struct Offers {
    std::function<void()> tapSound, menuSelectionSound, levelCompleteSound, modeSelectionSound;
    std::function<void(const std::string&)> levelStarted, levelCompleted, levelFailed;
    std::function<std::optional<Modes>(int)> modeUnlockAt;
    std::function<bool()> hasMenus;
    std::function<void(bool)> loadingScreen, topBar;
    std::function<void(Menus)> loadMenu;
    std::function<void(Popups)> loadPopup;
    std::function<void()> levelFail;
    std::function<void(const std::string&, Action, Action)> ask;
};
Offers& OffersOf(engine::Engine& eng);

// Binds `fn(manager, args...)` to `manager`: the call does nothing (and answers R{}) once the
// manager is gone.
template <class M, class F>
auto Bound(M& manager, F fn) {
    return [h = engine::Handle<M>(&manager), fn](auto&&... args) {
        using R = decltype(fn(*h.get(), args...));
        if (M* m = h.get()) return fn(*m, args...);
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

}  // namespace game::runwide
