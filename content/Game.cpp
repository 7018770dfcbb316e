/*
 * Puts the whole game together on an engine and starts it. RegisterGame runs every folder's
 * registration and ends with RegisterScenes, which ties scene indices to the functions that build
 * them. Boot and BootShowcase make the engine current, reset the process-wide values, register,
 * and only then load a scene by its index; they differ only in that index. MakeScriptHost hands
 * the script runner Boot along with hooks into the game.
 */
#include "content/Game.h"

#include "ads/RegisterAds.h"
#include "audio/RegisterAudio.h"
#include "checkout/RegisterCheckout.h"
#include "content/Scenes.h"
#include "content/Services.h"
#include "content/StoreContent.h"
#include "content/StoreDressing.h"
#include "content/UiShell.h"
#include "conversation/RegisterConversation.h"
#include "core/Constant.h"
#include "core/EventsManager.h"
#include "core/RegisterCore.h"
#include "customers/RegisterCustomers.h"
#include "data/RegisterData.h"
#include "economy/RegisterEconomy.h"
#include "inventory/RegisterInventory.h"
#include "market/RegisterMarket.h"
#include "ordering/RegisterOrdering.h"
#include "staff/RegisterStaff.h"
#include "player/PlayerContent.h"
#include "player/RegisterPlayer.h"
#include "tasks/RegisterTasks.h"
#include "ui/RegisterUi.h"
#include "ui/UIManager.h"

#include "platform/engine/ui/Ui.h"

namespace game {

namespace content {

void RegisterScenes(engine::Engine& eng) {
    AddGameServices(eng);
    AddStoreTemplates(eng);
    AddStoreDressing(eng);
    RegisterLevelTemplates(eng.resources());
    RegisterUiTemplates(eng.resources());
    // Boot loads index 0, so the main menu has to keep it.
    eng.world().RegisterScene(0, "MainMenu", BuildMainMenuScene);
    eng.world().RegisterScene(kShowcaseScene, "Showcase", BuildShowcaseScene);
    // A mode's enum value doubles as its scene index, so it must not collide with the main menu's
    // 0 or kShowcaseScene. The builder captures the mode by value because it runs after this loop
    // has ended.
    for (Modes mode : PlayableModes())
        eng.world().RegisterScene(static_cast<int>(mode), ModeName(mode),
                                  [mode](engine::World& w) { BuildGameplayScene(w, mode); });
}

}  // namespace content

void RegisterGame(engine::Engine& eng) {
    // One line per folder, in the import order: each registers its types and operations, its
    // templates and what it fits to the objects of the folders below it.
    RegisterData(eng);
    RegisterCore(eng);
    RegisterAudio(eng);
    RegisterAds(eng);
    RegisterUi(eng);
    RegisterEconomy(eng);
    RegisterMarket(eng);
    RegisterPlayer(eng);
    RegisterInventory(eng);
    RegisterConversation(eng);
    RegisterCustomers(eng);
    RegisterCheckout(eng);
    RegisterOrdering(eng);
    RegisterStaff(eng);
    RegisterTasks(eng);
    content::RegisterScenes(eng);
}

void Boot(engine::Engine& eng) {
    engine::Engine::Scope running(eng);  // the managers and events below are this engine's
    // A boot is a fresh start of the game: the process-wide values begin again.
    Constant::Reset();
    EventsManager::Reset();
    RegisterGame(eng);
    eng.world().LoadSceneAsync(0);
}

// Keeps Boot's order: the resets come before registration, so they cannot wipe anything that
// registering sets up.
void BootShowcase(engine::Engine& eng) {
    engine::Engine::Scope running(eng);
    Constant::Reset();
    EventsManager::Reset();
    RegisterGame(eng);
    eng.world().LoadSceneAsync(content::kShowcaseScene);
}

engine::script::Host MakeScriptHost(engine::EngineConfig cfg) {
    engine::script::Host h;
    // The configuration is copied into the factory, which can therefore be called after this
    // function returns and builds a new engine each time.
    h.makeEngine = [cfg] { return std::make_unique<engine::Engine>(cfg); };
    h.boot = Boot;
    h.screenPointOf = [](engine::Engine&, engine::GameObject& go) -> std::optional<glm::vec2> {
        auto* rt = go.GetComponent<engine::ui::RectTransform>();
        // Without a rectangle on a canvas there is no UI point to give, so the script gets an
        // empty result.
        if (!rt || !rt->canvas()) return std::nullopt;
        return rt->screenRect().center();
    };
    h.messageText = [](engine::Engine&) -> std::optional<std::string> {
        // No UI manager, as before its scene is built, reads the same as no message showing.
        auto ui = UIManager::instance;
        return ui ? ui->shownMessage() : std::nullopt;
    };
    h.look = LookAt;
    h.goTo = GoTo;
    h.analyticsEvents = AnalyticsEventsForScripts;
    h.ads = AdsScriptCommand;
    return h;
}

}  // namespace game
