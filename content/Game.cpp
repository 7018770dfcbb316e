#include "content/Game.h"

#include "platform/engine/Camera.h"

namespace game {

namespace {

void BuildMainMenu(engine::World& w) {
    auto& cam = w.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
    cam.transform().localPosition = {0, 1.6f, -4};
}

}  // namespace

void RegisterGame(engine::Engine& eng) {
    eng.world().RegisterScene(0, "MainMenu", BuildMainMenu);
}

void Boot(engine::Engine& eng) {
    RegisterGame(eng);
    eng.world().LoadSceneAsync(0);
}

engine::script::Host MakeScriptHost(engine::EngineConfig cfg) {
    engine::script::Host h;
    h.makeEngine = [cfg] { return std::make_unique<engine::Engine>(cfg); };
    h.boot = Boot;
    return h;
}

}  // namespace game
