// The browser's frame loop. The page owns it: one engine frame per animation frame
// (requestAnimationFrame), and nothing in a frame sleeps or waits. The page's visibility is the
// app's pause (and a moment to make the saves durable), and the page's back gesture is the
// game's Back. The page's own script (web/shell.js) keeps the saves folder on IndexedDB.
#include "platform/client/WindowClient.h"

#include "platform/client/InputMapper.h"
#include "platform/engine/Camera.h"
#include "platform/engine/script/ScriptRunner.h"
#include "platform/engine/ui/UiGraphics.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/scene/Physics.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <filesystem>

namespace engine::client {

namespace {

// Asks the page to copy the saves folder to IndexedDB (coalesced there: one copy at a time,
// another one after it when asked for meanwhile).
void SyncSaves() {
    EM_ASM({
        if (Module.smSyncSaves) Module.smSyncSaves();
    });
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto* client = static_cast<WindowClient*>(user);
    if (Engine* eng = client->engine()) {
        if (e->hidden) eng->settings().Flush();
        eng->app().SetPaused(e->hidden != 0);
    }
    if (e->hidden) SyncSaves();
    return EM_FALSE;
}

const char* OnUnload(int, const void*, void* user) {
    auto* client = static_cast<WindowClient*>(user);
    if (Engine* eng = client->engine()) eng->settings().Flush();
    SyncSaves();
    return nullptr;  // no question asked of the player
}

void StepClient(void* client) {
    static_cast<WindowClient*>(client)->Step();
}

}  // namespace

void WindowClient::AdjustForPlatform(sdl::WindowOptions& options) {
    options.preferGles = true;  // WebGL 2
    options.resizable = true;   // the canvas follows the page
}

int WindowClient::Run(std::function<void()> finished) {
    finished_ = std::move(finished);
    webFrameMs_ = 0.0;
    lastStep_ = Clock::now();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(this, OnUnload);
    EM_ASM({ Module.smClient = $0; }, this);
    emscripten_set_main_loop_arg(StepClient, this, 0, EM_FALSE);
    return 0;
}

void WindowClient::Step() {
    if (!engine_ || closed_ || engine_->app().quitRequested()) {
        emscripten_cancel_main_loop();
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
        emscripten_set_beforeunload_callback(nullptr, nullptr);
        if (engine_) engine_->settings().Flush();
        SyncSaves();
        EM_ASM({
            Module.smClient = 0;
            if (Module.smEnded) Module.smEnded();
        });
        if (auto f = std::move(finished_)) f();
        return;
    }
    const auto now = Clock::now();
    const float dt = options_.fixedStep
                         ? 1.f / 60.f
                         : std::clamp(std::chrono::duration<float>(now - lastStep_).count(), 1e-4f,
                                      options_.maxFrameSeconds);
    lastStep_ = now;
    engine_->Frame(dt);
    WatchSaves();
    // The CPU time of a frame (the game, building and issuing its drawing), smoothed.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - now).count();
    webFrameMs_ = webFrameMs_ * 0.95 + ms * 0.05;
}

// A frame that changed a file of the saves folder has it copied to IndexedDB before the next
// frames go on changing it; the copy itself runs beside the game.
void WindowClient::WatchSaves() {
    if (!engine_) return;
    std::error_code ec;
    std::uintmax_t stamp = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine_->config().dataDir, ec)) {
        const auto t = entry.last_write_time(ec).time_since_epoch().count();
        stamp = stamp * 1000003u + static_cast<std::uintmax_t>(t) + entry.file_size(ec);
    }
    if (stamp != savesStamp_) {
        savesStamp_ = stamp;
        SyncSaves();
    }
}

// Animation frames pace the browser's loop. A script the page plays (Module.smShowFrames: the
// page suspends the program in this sleep, app/web/shell.js) hands over after each frame, so the
// canvas shows it, and goes on at the script's 60 frames a second.
void WindowClient::Pace() {
    if (mode_ != ClientMode::Script || !EM_ASM_INT({ return Module.smShowFrames ? 1 : 0; })) return;
    const auto due = lastPace_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(1.0 / 60.0));
    const double ms = std::chrono::duration<double, std::milli>(due - Clock::now()).count();
    emscripten_sleep(static_cast<unsigned>(std::max(0.0, ms)));
    lastPace_ = Clock::now();
}

}  // namespace engine::client

// The page's back gesture or key: the game's Back (Escape), pressed (down 1) and released
// (down 0) on later frames, as a key is.
extern "C" EMSCRIPTEN_KEEPALIVE void sm_web_back(int down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The page's size changed (a resize, a rotation, full screen): the window follows it.
extern "C" EMSCRIPTEN_KEEPALIVE void sm_web_resize(engine::client::WindowClient* client, int w,
                                                   int h) {
    if (client) SDL_SetWindowSize(client->window().Native(), w, h);
}

// The page's look at the game (its browser tests find what to tap with it): the first object
// matching a script selector, active ones first, as JSON {"active", "path", "position" and
// "rotation" (its transform's own), "world" and "forward" (in the world), "aim" (the middle of its
// collider), "x", "y" (a UI element's centre in canvas pixels) or "screen" (where the main
// camera shows anything else: x, y and the distance in front), "text"}; "null" when nothing
// matches. The string lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sm_web_query(engine::client::WindowClient* client,
                                                         const char* selector) {
    static thread_local std::string answer;
    answer = "null";
    engine::Engine* eng = client ? client->engine() : nullptr;
    if (!eng) return answer.c_str();
    auto found = engine::script::Select(*eng, selector, engine::script::Host{});
    engine::GameObject* go = nullptr;
    for (auto* m : found.matches)
        if (!go || (m->activeInHierarchy() && !go->activeInHierarchy())) go = m;
    if (!go) return answer.c_str();
    nlohmann::json j;
    j["active"] = go->activeInHierarchy();
    j["path"] = go->Path();
    const auto& t = go->transform();
    j["position"] = {t.localPosition.x, t.localPosition.y, t.localPosition.z};
    j["rotation"] = {t.localRotation.w, t.localRotation.x, t.localRotation.y, t.localRotation.z};
    const glm::vec3 world = t.position(), forward = t.forward();
    j["world"] = {world.x, world.y, world.z};
    j["forward"] = {forward.x, forward.y, forward.z};
    if (auto* c = go->GetComponent<engine::Collider>()) {  // the middle of its shape
        const glm::vec3 aim = t.TransformPoint(c->center);
        j["aim"] = {aim.x, aim.y, aim.z};
    }
    if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) {
        const auto c = rt->screenRect().center();
        j["x"] = c.x;
        j["y"] = c.y;
    } else if (engine::Camera* cam = engine::Camera::main(eng->world())) {
        // Where the main camera shows it: canvas pixels, and z the distance in front.
        const glm::vec3 s = cam->WorldToScreenPoint(world);
        j["screen"] = {s.x, s.y, s.z};
    }
    if (auto* t = go->GetComponentInChildren<engine::ui::Text>()) j["text"] = t->text;
    answer = j.dump();
    return answer.c_str();
}

// One reflected field of a component of the first object matching a selector, as JSON
// ("Component/pointer", as a script's `expect field` names it); "null" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sm_web_field(engine::client::WindowClient* client,
                                                         const char* selector, const char* spec) {
    static thread_local std::string answer;
    answer = "null";
    engine::Engine* eng = client ? client->engine() : nullptr;
    const std::string field = spec;
    const auto slash = field.find('/');
    if (!eng || slash == std::string::npos) return answer.c_str();
    auto found = engine::script::Select(*eng, selector, engine::script::Host{});
    if (found.matches.empty()) return answer.c_str();
    engine::Component* c = found.matches.front()->GetComponentByName(field.substr(0, slash));
    if (!c) return answer.c_str();
    const nlohmann::json j = c->Reflect();
    const nlohmann::json::json_pointer pointer(field.substr(slash));
    if (j.contains(pointer)) answer = j.at(pointer).dump();
    return answer.c_str();
}

// Where the on-screen stick and the Action, Place and Drop keys sit on the canvas now:
// {"stick": [x, y, radius], "Action": [x, y, radius], ...}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sm_web_touch_layout(
    engine::client::WindowClient* client) {
    static thread_local std::string answer;
    answer = "null";
    if (!client) return answer.c_str();
    const auto l = client->touchLayout();
    nlohmann::json j;
    j["stick"] = {l.stickCentre.x, l.stickCentre.y, l.stickRadius};
    for (const auto& b : l.buttons) j[std::string(b.label)] = {b.centre.x, b.centre.y, b.radius};
    answer = j.dump();
    return answer.c_str();
}

// The game's log from line `from` on, one line each (the page's tests print it when they fail).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sm_web_log(engine::client::WindowClient* client,
                                                       int from) {
    static thread_local std::string answer;
    answer.clear();
    if (engine::Engine* eng = client ? client->engine() : nullptr) {
        const auto& lines = eng->log().Lines();
        for (std::size_t i = static_cast<std::size_t>(std::max(0, from)); i < lines.size(); ++i)
            answer += lines[i] + "\n";
    }
    return answer.c_str();
}

// The smoothed CPU milliseconds of the browser's frames (benchmarks).
extern "C" EMSCRIPTEN_KEEPALIVE double sm_web_frame_ms(engine::client::WindowClient* client) {
    return client ? client->webFrameMs() : 0.0;
}
