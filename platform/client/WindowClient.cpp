/*
 * Runs the game's window: draws the engine's world, feeds input back and keeps window, pointer,
 * quality and sound in step with what the game asks for. Open makes the window and renderer and
 * begins opening the sound device beside them; Attach then hooks the client into an engine through
 * a service. From there the engine drives the client: at the end of each engine frame OnEndFrame
 * presents, pumps events, syncs state and paces. Detach undoes every hook, and it has to run
 * before the renderer and sound device go, because the engine holds callbacks into both.
 */
#include "platform/client/WindowClient.h"

#include "platform/client/SceneFrame.h"
#include "platform/engine/Beside.h"
#include "platform/engine/ui/UiDraw.h"
#include "platform/engine/ui/UiEvents.h"
#include "platform/gfx/Image.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace engine::client {

// The client's step at the end of every engine frame, after the scene's changes are done.
class WindowClient::EndFrameService : public Service {
  public:
    explicit EndFrameService(WindowClient& c) : client_(&c) {}
    // Reports an engine destroyed while still attached, so the client does not keep a dangling
    // pointer.
    ~EndFrameService() override {
        if (client_) client_->OnEngineGone();
    }
    void EndFrame() override {
        if (client_) client_->OnEndFrame();
    }
    // After this the service does nothing more. It may live on inside the engine after a Detach,
    // even beyond the client itself.
    void Release() { client_ = nullptr; }

  private:
    WindowClient* client_;
};

std::unique_ptr<WindowClient> WindowClient::Open(const ClientOptions& options, std::string& error) {
    std::unique_ptr<WindowClient> c(new WindowClient());
    c->options_ = options;
    sdl::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.highDpi = options.highDpi;
    wo.vsync = options.vsync;
    AdjustForPlatform(wo);
#ifdef __linux__
    // Nothing to show a window on: say so before SDL goes looking (and talks about it).
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // Left to itself SDL now and then passes over a display that is there and settles on its
    // offscreen driver; name the real ones so it either opens on them or says why not.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        const bool x11 = std::getenv("DISPLAY"), wayland = std::getenv("WAYLAND_DISPLAY");
        // SDL reads this hint when it starts its video part, so it has to be set before the window
        // is opened.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
    }
#endif
    c->window_ = sdl::Window::Open(wo, error);
    if (!c->window_) return nullptr;
    // SDL falls back on drivers that draw into memory; a player would see nothing, so they
    // are used only when asked for by name (tests, benchmarks).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    // A memory driver passes only when the variable names that same driver; any other value still
    // ends in an error.
    if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
        error = "only SDL's " + driver + " video driver is available";
        return nullptr;
    }
    gfx::RendererOptions ro;
    ro.fontPath = options.fontPath;
    ro.quality = 2;
    c->renderer_ = gfx::Renderer::Create(ro, error);
    if (!c->renderer_) return nullptr;
    if (options.audio) {
        // Opening a device that is not there can take a tenth of a second: do it while the
        // caller boots the game.
        WindowClient* self = c.get();
        // The task holds a plain pointer to the client, so the client must outlive it, and the
        // destructor waits for that. Lines the device logs may come from another thread while no
        // engine is attached, so they are queued under the mutex for FlushDeviceLog.
        c->audioOpening_ = RunBeside([self] {
            return sdl::SdlAudio::Open([self](const std::string& line) {
                std::lock_guard lock(self->logMutex_);
                self->pendingLog_.push_back(line);
            });
        });
    }
    // All three clocks start together so the first frame is not measured from the epoch.
    c->lastPresent_ = c->lastEndFrame_ = c->lastPace_ = Clock::now();
    return c;
}

WindowClient::~WindowClient() {
    // Must come first: it takes the sound backend and the text measurer out of the engine while
    // the device and the renderer they point to still exist.
    Detach();
    audio();  // a device still opening is waited for and closed in order
    if (screenAwake_) SDL_EnableScreenSaver();
    // Textures belong to the renderer, which goes with its context; the sound device closes
    // after every engine backend using it is gone.
}

void WindowClient::Attach(Engine& eng, ClientMode mode) {
    // Attaching the same engine in the same mode changes nothing. The same engine in another mode
    // goes through a full Detach, so the hooks are never installed twice.
    if (engine_ == &eng && mode_ == mode) return;
    Detach();
    engine_ = &eng;
    mode_ = mode;
    audio();  // the device is ready from here on
    FlushDeviceLog();

    // The engine owns the service; service_ is a borrowed pointer, cleared by Detach or
    // OnEngineGone.
    service_ = &eng.AddService<EndFrameService>(*this);
    if (audio_ && !audio_->Silent()) {
        eng.audio().SetBackend(std::make_unique<SdlAudioBackend>(*audio_, *clips_));
    }
    // Without a device the engine keeps its silent backend, whose voices last as long as the
    // clip would have: the game behaves the same with and without sound.
    eng.app().urlOpener = [](const std::string& url) { return sdl::OpenUrl(url); };
    if (auto* events = ui::EventSystem::Of(eng)) {
        // The measurer keeps the bare renderer pointer, which is why Detach replaces it with an
        // empty one.
        gfx::Renderer* r = renderer_.get();
        events->SetTextMeasurer([r](std::string_view text, float size, float wrap) {
            return r->MeasureText(text, size, wrap);
        });
    }
    mapper_.ReleaseAll(eng.input());
    // -1 makes SyncEngineState see a change, so the renderer is given this engine's quality level
    // even when it equals the last one's.
    quality_ = -1;
    SyncEngineState();
    // Time spent attaching, or between two engines, must not count as one long frame.
    lastPresent_ = lastEndFrame_ = lastPace_ = Clock::now();
}

void WindowClient::Detach() {
    if (!engine_) return;
    // Cuts the service off before engine_ is cleared, so a later end of frame or the engine's
    // destruction no longer reaches this client.
    if (service_) service_->Release();
    engine_->app().urlOpener = nullptr;
    if (auto* events = ui::EventSystem::Of(*engine_)) events->SetTextMeasurer({});
    // The backend stops the engine's loops as it goes; the engine gets its silent one back.
    engine_->audio().SetBackend(
        std::make_unique<HeadlessAudioBackend>(&engine_->time().unscaledTime));
    if (window_->PointerLocked()) window_->SetPointerLocked(false);
    engine_ = nullptr;
    service_ = nullptr;
    // The kept frame belongs to the engine just left, so a screenshot has to build a new one.
    haveFrame_ = false;
}

sdl::SdlAudio* WindowClient::audio() {
    // get() empties the future, so this branch runs once, blocking until the device has opened.
    // Later calls return the stored pointer, which stays null when sound was not asked for. The
    // clip cache is made here because it needs the device.
    if (audioOpening_.valid()) {
        audio_ = audioOpening_.get();
        clips_ = std::make_unique<ClipCache>(*audio_);
    }
    return audio_.get();
}

void WindowClient::FlushDeviceLog() {
    // Without an engine there is no log to write to, and the lines stay queued for the next
    // Attach.
    if (!engine_) return;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(logMutex_);
        // Swapping under the lock and writing after it keeps the device's logging from waiting on
        // the engine's log.
        lines.swap(pendingLog_);
    }
    for (auto& line : lines) engine_->log().Write(line);
}

WindowClient::Launched WindowClient::Launch(
    const ClientOptions& options, const std::function<std::unique_ptr<Engine>()>& makeGame,
    std::string& error) {
    // The game boots beside this thread while the window opens and warms up here, so the start
    // takes about as long as the slower of the two rather than their sum.
    auto booting = RunBeside(makeGame);
    Launched out;
    out.client = Open(options, error);
    if (out.client) out.client->WarmUp();
    // Waited for even when the window failed to open: the caller then gets an engine, no client
    // and the reason in error, and may carry on without a window.
    out.engine = booting.get();
    if (out.client && out.engine) out.client->Attach(*out.engine, ClientMode::Play);
    return out;
}

// Draws one made-up frame that touches the renderer's different paths: every primitive, with and
// without texture, an outline, a translucent mesh, world text, a line, plain and filled UI rects,
// a clip and rich text. The cost of first use is paid here rather than as a stutter in play. A new
// kind of draw should be added to it.
void WindowClient::WarmUp() {
    gfx::RenderFrame f;
    const glm::ivec2 fb = window_->PixelSize();
    f.camera.viewport = {0, 0, std::max(1, fb.x), std::max(1, fb.y)};
    f.camera.view = glm::lookAt(glm::vec3(0.f, 2.f, 5.f), glm::vec3(0.f), glm::vec3(0.f, 1.f, 0.f));
    f.camera.projection = glm::perspective(
        glm::radians(60.f),
        static_cast<float>(f.camera.viewport.z) / static_cast<float>(f.camera.viewport.w), 0.3f,
        100.f);
    const std::uint8_t texel[4] = {255, 255, 255, 255};
    const gfx::TextureId tex = renderer_->CreateTexture(1, 1, texel);
    float x = -3.f;
    for (gfx::PrimitiveKind kind : gfx::kAllPrimitiveKinds) {
        gfx::MeshDraw d;
        d.kind = kind;
        // x is raised before use, so the first shape stands at -2 and the rest follow one unit
        // apart.
        d.model = glm::translate(glm::mat4(1.f), glm::vec3(x += 1.f, 0.f, 0.f));
        d.texture = kind == gfx::PrimitiveKind::Box ? tex : gfx::kNoTexture;
        d.outline = kind == gfx::PrimitiveKind::Sphere;
        f.meshes.push_back(d);
    }
    // A copy of the first mesh at half alpha, to bring in blended drawing.
    gfx::MeshDraw glass = f.meshes.front();
    glass.colour.a = 0.5f;
    f.meshes.push_back(glass);
    f.texts.push_back({"1.99", glm::vec3(0.f, 1.f, 0.f)});
    f.lines.push_back({{glm::vec3(0.f), glm::vec3(1.f, 0.f, 1.f)}});
    gfx::UiRect r;
    r.rect = {10.f, 10.f, 100.f, 40.f};
    r.radius = 8.f;
    f.ui.Add(r);
    r.texture = tex;
    r.fill = gfx::FillMethod::Radial360;
    r.fillAmount = 0.5f;
    f.ui.Add(r);
    f.ui.PushClip({0.f, 0.f, 50.f, 50.f});
    gfx::UiText t;
    t.rect = {10.f, 10.f, 200.f, 40.f};
    t.text = "<b>Play</b> now";
    f.ui.Add(t);
    f.ui.PopClip();
    renderer_->Render(f);
    renderer_->ReadPixels();  // waits for the drawing: the compiling is done
    renderer_->DestroyTexture(tex);
}

// Called from the service's destructor while the engine is being torn down, so nothing here may
// call into the engine; Detach, which does, would be too late.
void WindowClient::OnEngineGone() {
    // The engine is going away without a Detach: forget it (its backend goes with it).
    engine_ = nullptr;
    service_ = nullptr;
    haveFrame_ = false;
}

// overUi stays empty when there is no engine or no event system, so callers test it before the
// call. It holds a bare pointer to the event system, so the context is built anew for each use and
// should not be stored.
MapContext WindowClient::Context() const {
    MapContext ctx;
    ctx.screenSize = glm::vec2(window_->PixelSize());
    ctx.pointerLocked = window_->PointerLocked();
    ctx.touchControls = touchControlsShown();
    if (engine_) {
        ctx.bottomInset = engine_->app().bottomInset;
        if (auto* events = ui::EventSystem::Of(*engine_))
            ctx.overUi = [events](glm::vec2 p) { return events->IsPointerOverUI(p); };
    }
    return ctx;
}

TouchLayout WindowClient::touchLayout() const {
    return TouchLayout::For(glm::vec2(window_->PixelSize()),
                            engine_ ? engine_->app().bottomInset : 0.f);
}

bool WindowClient::touchControlsShown() const {
    // On touch screens the game's walking mode (which asks for the pointer on a desktop)
    // brings up the stick and buttons.
    return engine_ && mode_ == ClientMode::Play && (options_.touch || mapper_.touchSeen()) &&
           (engine_->app().walking || engine_->app().pointerLocked);
}

void WindowClient::SyncEngineState() {
    if (!engine_) return;
    const glm::ivec2 px = window_->PixelSize();
    const glm::ivec2 units = window_->WindowSize();
    Screen& s = engine_->screen();
    s.width = std::max(1, px.x);
    s.height = std::max(1, px.y);
    // Pixels per window unit, times 96: 2560 pixels across 1280 units give 192. A window reporting
    // no width falls back to 96.
    s.dpi = units.x > 0 ? 96.f * static_cast<float>(px.x) / static_cast<float>(units.x) : 96.f;

    App& app = engine_->app();
    // The renderer is told about quality on a change, not every frame; the screen saver below is
    // handled the same way.
    if (app.qualityLevel != quality_) {
        quality_ = app.qualityLevel;
        renderer_->SetQuality(quality_);
    }
    if (app.keepScreenAwake != screenAwake_) {
        screenAwake_ = app.keepScreenAwake;
        if (screenAwake_)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    app.touchControls = touchControlsShown();
    capture_.Walking(mode_ == ClientMode::Play && app.pointerLocked);
    // The pointer is held while the game is played, has captured it and has the focus, with no
    // touch controls up and no closing under way. Losing any one of these frees it at the next
    // sync.
    const bool lock = mode_ == ClientMode::Play && capture_.captured() && focused_ &&
                      !touchControlsShown() && !closed_;
    if (lock != window_->PointerLocked()) window_->SetPointerLocked(lock);
}

void WindowClient::PumpEvents() {
    for (const sdl::InputEvent& e : window_->PollEvents()) {
        const bool leftMouse = !e.fromTouch && e.button == sdl::MouseButton::Left;
        // With the pointer free, a left press may be the player's way back into the game. The
        // capture is told whether the press landed on the UI and answers whether it takes the
        // mouse.
        if (leftMouse && e.type == sdl::InputEventType::MouseButtonDown && !touchControlsShown() &&
            !window_->PointerLocked()) {
            const MapContext ctx = Context();
            if (capture_.Press(ctx.overUi && ctx.overUi(e.position))) {
                swallowRelease_ = true;  // a click into the store only takes the mouse
                // Locks the pointer at once, so events later in this same batch already see it
                // locked.
                SyncEngineState();
                continue;
            }
        }
        // The game never saw the press, so its release is held back too; otherwise it would get a
        // release without a press.
        if (leftMouse && e.type == sdl::InputEventType::MouseButtonUp && swallowRelease_) {
            swallowRelease_ = false;
            continue;
        }
        // Outside play mode the event is just read for a client command. In play the mapper
        // decides instead and also passes the event on to the engine's input.
        ClientCommand cmd = CommandOf(e);
        if (engine_ && mode_ == ClientMode::Play)
            cmd = mapper_.Handle(e, Context(), engine_->input());
        switch (cmd) {
            case ClientCommand::Quit:
                // Progress is saved before the game is asked to quit, and from here on OnEndFrame
                // returns at once.
                closed_ = true;
                if (engine_) engine_->Persist();
                if (engine_ && mode_ == ClientMode::Play) engine_->app().Quit();
                break;
            case ClientCommand::ToggleFullscreen:
                window_->ToggleFullscreen();
                break;
            case ClientCommand::ToggleStats:
                showStats = !showStats;
                break;
            case ClientCommand::ToggleCursor:
                capture_.Toggle();
                break;
            case ClientCommand::Screenshot:
                if (engine_) {
                    const auto path = NextScreenshotPath();
                    std::string err;
                    if (Screenshot(path, err))
                        engine_->log().Info("screenshot saved: {}", path.string());
                    else
                        engine_->log().Info("screenshot failed: {}", err);
                }
                break;
            case ClientCommand::FocusLost:
                // The flag makes the next sync free the pointer, so the mouse can be used
                // elsewhere.
                focused_ = false;
                capture_.FocusLost();
                // The player may be gone for good (switched away, minimised): make saves durable.
                if (engine_) engine_->Persist();
                break;
            case ClientCommand::FocusGained:
                focused_ = true;
                break;
            default:
                break;
        }
    }
}

void WindowClient::OnEndFrame() {
    if (!engine_ || closed_) return;
    FlushDeviceLog();
    const auto now = Clock::now();
    // Caps the step handed to the input mapper, so a long stall does not become one huge move.
    // With a cap of 0.1, a pause of 2 s counts as 0.1 s.
    const float dt = std::clamp(std::chrono::duration<float>(now - lastEndFrame_).count(), 0.f,
                                options_.maxFrameSeconds);
    lastEndFrame_ = now;
    // The finished frame is shown first and events are read afterwards, so input gathered here
    // acts on the engine's next frame. The sync follows the events so that a resize or a change of
    // focus is known before that frame begins.
    Present();
    PumpEvents();
    // Checked again before it is used, as the engine may have been let go while events were
    // handled.
    if (!engine_) return;
    if (mode_ == ClientMode::Play) mapper_.Update(dt, engine_->input());
    SyncEngineState();
    Pace();
}

const gfx::RenderFrame& WindowClient::BuildFrame() {
    // BuildScene leaves the UI list as it is, so without this each frame's UI would pile onto the
    // last.
    frame_.ui.Clear();
    const glm::ivec2 fb = window_->PixelSize();
    // With no engine the result is an empty picture, and haveFrame_ stays false so it is not kept
    // for a screenshot.
    if (!engine_) {
        frame_.meshes.clear();
        frame_.texts.clear();
        frame_.lines.clear();
        frame_.camera = gfx::Camera{};
        frame_.camera.viewport = {0, 0, std::max(1, fb.x), std::max(1, fb.y)};
        return frame_;
    }
    World& world = engine_->world();
    BuildScene(world, *this, fb, frame_);
    // Contributors run once the scene is in place, since BuildScene would wipe anything added
    // earlier, and before the UI, so their own UI commands lie under it.
    for (auto& fn : contributors_) fn(*engine_, frame_);
    // The F3 figures go under the game's own screens: they never hide a key or a popup.
    if (showStats) {
        // Sized for 720 lines and never smaller: 1440 gives 2, and 600 stays at 1.
        const float scale = std::max(1.f, static_cast<float>(fb.y) / 720.f);
        AppendStatsPanel(StatsLines(), scale, glm::vec2(fb), frame_.ui);
    }
    AppendUi(ui::CollectDrawList(world), *this, frame_.ui);
    if (touchControlsShown()) AppendTouchControls(touchLayout(), mapper_, frame_.ui);
    haveFrame_ = true;
    // Every 600 frames, about ten seconds at 60 a second, textures whose sprite no longer exists
    // are destroyed. erase returns the next entry, so the iterator moves on by itself just in the
    // other branch.
    if (++framesSincePurge_ >= 600) {
        framesSincePurge_ = 0;
        for (auto it = spriteTextures_.begin(); it != spriteTextures_.end();) {
            if (it->second.sprite.expired()) {
                renderer_->DestroyTexture(it->second.id);
                it = spriteTextures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    return frame_;
}

void WindowClient::Present() {
    BuildFrame();
    renderer_->Render(frame_);
    // Read after drawing, so the panel, built before it, shows the counts of the frame before.
    stats_ = renderer_->Stats();
    window_->Swap();
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - lastPresent_).count();
    lastPresent_ = now;
    // A running mean that moves a tenth of the way to each new value: from 16 ms, one frame of 36
    // ms gives 18 ms. Gaps of a second or more are left out, as they would spoil the figure for
    // many frames.
    if (seconds > 0.0 && seconds < 1.0) smoothedFrame_ += (seconds - smoothedFrame_) * 0.1;
}

std::vector<std::string> WindowClient::StatsLines() const {
    const glm::ivec2 fb = window_->PixelSize();
    std::vector<std::string> lines;
    // The lower bound keeps the division finite while no frame time has been gathered.
    lines.push_back(fmt::format("{:.0f} fps  ({:.1f} ms)", 1.0 / std::max(1e-6, smoothedFrame_),
                                smoothedFrame_ * 1000.0));
    lines.push_back(
        fmt::format("draw calls {}  ui batches {}", stats_.drawCalls, stats_.uiBatches));
    lines.push_back(fmt::format("meshes {}  triangles {}", stats_.instances, stats_.triangles));
    lines.push_back(fmt::format("quality {}  {}x{}{}", renderer_->Quality(), fb.x, fb.y,
                                renderer_->IsGles() ? "  GLES" : ""));
    return lines;
}

bool WindowClient::Screenshot(const std::filesystem::path& path, std::string& error) {
    // Normally the last frame is still there and is drawn once more as it was; it is built here
    // when nothing has been shown since Attach.
    if (!haveFrame_) BuildFrame();
    // The shown buffer is gone after a swap: draw the frame again and read it back.
    renderer_->Render(frame_);
    const gfx::Image image = renderer_->ReadPixels();
    if (image.Empty()) {
        error = "nothing drawn to take a picture of";
        return false;
    }
    std::error_code ec;
    // The error code is there to stop an exception. If the folder could not be made, writing the
    // picture fails below and that is what gets reported.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!gfx::WritePng(path.string(), image)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::filesystem::path WindowClient::NextScreenshotPath() const {
    std::filesystem::path dir = engine_ ? engine_->config().dataDir : std::filesystem::path();
    dir /= "screenshots";
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count() %
                    1000;
    // tm counts years from 1900 and months from 0. The fixed widths make names sort by time, and
    // the milliseconds keep two pictures taken within one second apart.
    return dir / fmt::format("supermarket-{:04}{:02}{:02}-{:02}{:02}{:02}-{:03}.png",
                             tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                             tm.tm_sec, ms);
}

gfx::TextureId WindowClient::SpriteTexture(const std::shared_ptr<const ui::Sprite>& sprite) {
    if (!sprite || sprite->rgba.empty() || sprite->width <= 0 || sprite->height <= 0)
        return gfx::kNoTexture;
    // The map is keyed by the sprite's address and holds a weak reference, so caching a texture
    // does not keep its sprite alive. The address alone proves nothing, hence the comparison with
    // the live pointer.
    auto it = spriteTextures_.find(sprite.get());
    if (it != spriteTextures_.end()) {
        if (it->second.sprite.lock() == sprite) return it->second.id;
        // A new sprite at a freed one's address.
        renderer_->DestroyTexture(it->second.id);
        spriteTextures_.erase(it);
    }
    const gfx::TextureId id = renderer_->CreateTexture(sprite->width, sprite->height, sprite->rgba);
    spriteTextures_[sprite.get()] = SpriteEntry{sprite, id};
    return id;
}

gfx::TextureId WindowClient::FileTexture(const std::string& path) {
    if (auto it = fileTextures_.find(path); it != fileTextures_.end()) return it->second;
    gfx::TextureId id = gfx::kNoTexture;
    if (engine_) {
        std::filesystem::path file = engine_->resources().assetRoot() / path;
        // A path may leave out its extension: "shelf" is looked for as "shelf.png", while
        // "shelf.jpg" is taken as it stands.
        if (!file.has_extension()) file += ".png";
        const gfx::Image image = gfx::LoadImageFile(file.string());
        if (!image.Empty()) id = renderer_->CreateTexture(image.width, image.height, image.rgba);
        // Covers an unreadable file as well as a texture the renderer did not create. As the
        // result is remembered below, the line is logged once per path, not every frame.
        if (id == gfx::kNoTexture)
            engine_->log().Info("texture {}: cannot read {}", path, file.string());
    }
    fileTextures_[path] = id;  // a missing picture is looked for once
    return id;
}

}  // namespace engine::client
