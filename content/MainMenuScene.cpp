/*
 * Builds the main-menu scene in one construction: camera, game manager with its player data, UI
 * shell, service managers, character preview, a Referance object and the no-internet notice. The
 * shell has to exist before the wallet is wired, because the wallet's labels and coin effect are
 * handles to objects the shell made. The service managers in turn have to exist before the wallet
 * can be looked up among their children.
 */
#include "inventory/CharacterModels.h"
#include "content/Scenes.h"
#include "content/Services.h"
#include "content/UiShell.h"
#include "art/UiStyle.h"
#include "core/GameManager.h"
#include "core/Referance.h"
#include "economy/EconomySystemManager.h"
#include "platform/engine/Camera.h"

namespace game::content {

using namespace engine::ui;

namespace {

void BuildInternetNotice(engine::World& w) {
    engine::GameObject& canvas = MakeCanvas(w, "InternetCheck", 40);
    // The checker sits on the canvas, which stays active, and not on the panel, which starts
    // switched off; it reaches the panel through the handle set below.
    InternetCheckManager& check = canvas.AddComponent<InternetCheckManager>();
    engine::GameObject& panel =
        RoundPanel(canvas, "InterNetCheckPanel",
                   RectSpec::At(kBottom, {0.f, 40.f}, {1100.f, 130.f}), palette::kCoral, 44.f);
    BoldLabel(panel, "Text", "No internet connection", RectSpec::Fill(), 52.f, palette::kWhite);
    panel.SetActive(false);
    check.InterNetCheckPanel = engine::Handle<engine::GameObject>(&panel);
}

}  // namespace

void BuildMainMenuScene(engine::World& w) {
    w.Construct([&] {
        auto& cam = w.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        cam.transform().localPosition = {0, 1.6f, -4};

        // The game manager comes first: the managers after it reload the record as they wake.
        auto& gm = w.CreateObject("GameManager").AddComponent<GameManager>();
        gm.PlayerPrefDataObject =
            w.engine().resources().LoadAsset<PlayerPrefScriptibal>("PlayerPrefScriptibal");

        UiShell shell = BuildUiShell(w);

        // Wallet, audio, ads and analytics; the wallet shows its numbers on the top bar.
        auto& services = w.CreateObject("Services");
        AddServiceManagers(services);
        // The search takes in inactive objects too. If no wallet turns up, the wiring is skipped
        // and the rest of the scene is still built.
        if (auto* wallet = services.GetComponentInChildren<EconomySystemManager>(true)) {
            wallet->MoneyText = engine::Handle<Text>(shell.moneyText);
            wallet->GemText = engine::Handle<Text>(shell.gemText);
            wallet->ShopLevelText = engine::Handle<Text>(shell.shopLevelText);
            wallet->DayCountText = engine::Handle<Text>(shell.dayCountText);
            wallet->CoinPrefab = engine::Handle<engine::GameObject>(shell.coinEffect);
        }

        // The character store's preview, seen through the main-menu camera.
        BuildCharacterPreview(w, cam);

        w.CreateObject("Referance").AddComponent<Referance>();
        BuildInternetNotice(w);
    });
}

}  // namespace game::content
