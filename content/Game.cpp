#include "content/Game.h"

#include "ads/AdsTypes.h"
#include "ads/PromotionTypes.h"
#include "audio/AudioTypes.h"
#include "conversation/ConversationTypes.h"
#include "inventory/BagScreens.h"
#include "inventory/CharacterModels.h"
#include "core/CoreTypes.h"
#include "data/DataTypes.h"
#include "economy/EconomyTypes.h"
#include "market/MarketTypes.h"
#include "ordering/OrderingTypes.h"
#include "player/PlayerTypes.h"
#include "tasks/ProgressTypes.h"
#include "tasks/TaskTypes.h"
#include "ui/UiTypes.h"
#include "tasks/LevelTasks.h"
#include "ordering/OrderingContent.h"
#include "checkout/CheckoutContent.h"
#include "customers/CustomerContent.h"
#include "conversation/ConversationContent.h"
#include "player/PlayerContent.h"
#include "content/Scenes.h"
#include "content/Services.h"
#include "economy/ShopFittings.h"
#include "content/StoreContent.h"
#include "customers/StreetContent.h"
#include "content/StoreDressing.h"
#include "content/UiShell.h"
#include "core/Constant.h"
#include "core/EventsManager.h"
#include "economy/StoreUIManager.h"
#include "inventory/CharacterStore.h"
#include "inventory/InventoryTypes.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Ui.h"
#include "player/CameraTypes.h"
#include "ui/SettingsTypes.h"
#include "ui/UIManager.h"

namespace game {

void RegisterGame(engine::Engine& eng) {
    if (!engine::ui::EventSystem::Of(eng)) eng.AddService<engine::ui::EventSystem>(eng);
    if (!engine::TweenSystem::Of(eng)) eng.AddService<engine::TweenSystem>(eng);
    // Each game folder registers its own types and operations.
    engine::TypeRegistry& types = eng.types();
    engine::ui::RegisterUiTypes(types);
    RegisterCoreTypes(types);
    RegisterUiTypes(types);
    RegisterEconomyTypes(types);
    RegisterAudioTypes(types);
    RegisterAdsTypes(types);
    RegisterDataTypes(types);
    RegisterMarketTypes(types);
    RegisterPlayerTypes(types);
    RegisterTaskTypes(types);
    RegisterSettingsTypes(types);
    RegisterCameraTypes(types);
    RegisterProgressTypes(types);
    RegisterConversationTypes(types);
    RegisterServices(eng);
    RegisterStoreContent(eng);
    RegisterPlayerContent(eng);
    content::RegisterStreetContent(eng);
    RegisterInventoryTypes(types);
    RegisterPromotionTypes(types);
    content::RegisterBagContent(eng);
    RegisterShopTypes(types);
    RegisterCharacterStoreTypes(types);
    content::RegisterShopArt(eng);
    content::RegisterCharacterContent(eng);
    RegisterOrderingTypes(types);
    content::RegisterOrderingContent(eng);
    content::RegisterCustomerContent(eng);
    content::RegisterCheckoutContent(eng);
    content::RegisterStoreDressing(eng);
    content::RegisterConversationContent(eng);

    content::RegisterLevelTemplates(eng.resources());
    content::RegisterUiTemplates(eng.resources());
    content::RegisterLevelTasks(eng.resources());
    eng.world().RegisterScene(0, "MainMenu", content::BuildMainMenuScene);
    eng.world().RegisterScene(content::kShowcaseScene, "Showcase", content::BuildShowcaseScene);
    for (Modes mode : content::PlayableModes())
        eng.world().RegisterScene(static_cast<int>(mode), ModeName(mode), [mode](engine::World& w) {
            content::BuildGameplayScene(w, mode);
        });
}

void Boot(engine::Engine& eng) {
    engine::Engine::Scope running(eng);  // the managers and events below are this engine's
    // A boot is a fresh start of the game: the process-wide values begin again.
    Constant::Reset();
    EventsManager::Reset();
    RegisterGame(eng);
    eng.world().LoadSceneAsync(0);
}

void BootShowcase(engine::Engine& eng) {
    engine::Engine::Scope running(eng);
    Constant::Reset();
    EventsManager::Reset();
    RegisterGame(eng);
    eng.world().LoadSceneAsync(content::kShowcaseScene);
}

engine::script::Host MakeScriptHost(engine::EngineConfig cfg) {
    engine::script::Host h;
    h.makeEngine = [cfg] { return std::make_unique<engine::Engine>(cfg); };
    h.boot = Boot;
    h.screenPointOf = [](engine::Engine&, engine::GameObject& go) -> std::optional<glm::vec2> {
        auto* rt = go.GetComponent<engine::ui::RectTransform>();
        if (!rt || !rt->canvas()) return std::nullopt;
        return rt->screenRect().center();
    };
    h.messageText = [](engine::Engine&) -> std::optional<std::string> {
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
