#pragma once
// The game on a real display: the window, the renderer and the sound device around an
// engine. Attach() hooks an engine up (audio backend, link opener, text measuring, and a
// service whose end-of-frame step draws the frame, shows it and reads the window's events);
// Run() then plays in real time. A script runner that calls Engine::Frame itself gets the same
// drawing, paced to real time, with the script alone driving the game's input.
//
//   WindowClient client = *WindowClient::Open(options, error);
//   game::Boot(engine);
//   client.Attach(engine);
//   client.Run();
//
// The client must outlive every engine attached to it (the engine's audio backend uses the
// client's sound device).

#include "platform/client/InputMapper.h"
#include "platform/client/PointerCapture.h"
#include "platform/client/SdlAudioBackend.h"
#include "platform/client/UiFrame.h"
#include "platform/engine/Engine.h"
#include "platform/gfx/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/Window.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::client {

struct ClientOptions {
    int width = 1280;  // window units
    int height = 720;
    bool fullscreen = false;
    bool highDpi = true;
    bool vsync = true;
    bool touch = false;            // on-screen touch controls even before a finger is seen
    bool audio = true;             // open the sound device (silent when there is none)
    std::string fontPath;          // empty: the system's DejaVu Sans
    float maxFrameSeconds = 0.1f;  // longer real frames (a stall, a drag of the window) clamp
    // Every frame advances the game by exactly 1/60 s (paced to real time), so a recording of
    // the session replays frame for frame.
    bool fixedStep = false;
};

enum class ClientMode {
    Play,    // real input feeds the game; Run() drives the frames
    Script,  // a script runner drives frames and input; the window only shows them
};

class WindowClient : private TextureSource {
  public:
    // Null with `error` when no window or renderer can be had (no display, no OpenGL 3.3).
    // The sound device opens in the background; the first use of audio() or Attach() waits.
    static std::unique_ptr<WindowClient> Open(const ClientOptions& options, std::string& error);

    // A launch: the game boots on a worker thread while the window, the renderer and the sound
    // device open and the renderer warms up on this one (the two share nothing until both are
    // done); the engine comes back attached in play mode. Without a window `client` is null,
    // with `error` filled (the engine is still made, to be dropped by the caller).
    struct Launched {
        std::unique_ptr<WindowClient> client;
        std::unique_ptr<Engine> engine;  // declared last: goes before the client
    };
    static Launched Launch(const ClientOptions& options,
                           const std::function<std::unique_ptr<Engine>()>& makeGame,
                           std::string& error);

    // Draws a throwaway frame with every kind of draw, so the driver's shader compiling is
    // done before the game's first frame. Shows nothing.
    void WarmUp();
    ~WindowClient() override;
    WindowClient(const WindowClient&) = delete;
    WindowClient& operator=(const WindowClient&) = delete;

    // Hooks an engine up (after the game has registered its services). A client serves one
    // engine at a time; attaching another detaches the first.
    void Attach(Engine& eng, ClientMode mode = ClientMode::Play);
    // Unhooks the engine (before it is destroyed); its sounds stop.
    void Detach();
    Engine* engine() const { return engine_; }

    // Plays the attached engine in real time until the game quits or the window is closed,
    // then calls `finished`. On the desktop Run returns after that; in the browser
    // (RunLoop.cpp's web twin) it returns at once and the frames follow the page's animation
    // frames, so whatever `finished` needs must outlive the caller's stack.
    int Run(std::function<void()> finished = {});

    // The attached engine's current frame as a PNG. Parent folders are created.
    bool Screenshot(const std::filesystem::path& path, std::string& error);
    // Where F12 pictures go: <data dir>/screenshots/supermarket-<time>.png.
    std::filesystem::path NextScreenshotPath() const;

    // Adds world texts, line strips or a light to every frame (game code that knows them).
    using FrameContributor = std::function<void(Engine&, gfx::RenderFrame&)>;
    void AddFrameContributor(FrameContributor fn) { contributors_.push_back(std::move(fn)); }

    // ---- the pieces (tests, benchmarks) ----
    // Builds the frame of the attached engine without drawing it.
    const gfx::RenderFrame& BuildFrame();
    // Builds, draws and shows the frame (what the end of every engine frame does).
    void Present();
    // Reads the window's events into the input layer and acts on window commands.
    void PumpEvents();
    // One turn of the browser's frame loop (Run's web twin): one engine frame.
    void Step();
    double webFrameMs() const { return webFrameMs_; }

    sdl::Window& window() { return *window_; }
    gfx::Renderer& renderer() { return *renderer_; }
    sdl::SdlAudio* audio();  // null when opened without sound
    InputMapper& mapper() { return mapper_; }
    const gfx::FrameStats& stats() const { return stats_; }
    bool closed() const { return closed_; }  // the window's close button was used
    bool touchControlsShown() const;
    // Where the on-screen stick and keys stand now: above the strip the game keeps free for
    // its banner.
    TouchLayout touchLayout() const;

    bool showStats = false;  // F3

  private:
    class EndFrameService;
    friend class EndFrameService;

    WindowClient() = default;
    void OnEndFrame();
    void OnEngineGone();
    void FlushDeviceLog();
    void SyncEngineState();
    void Pace();
    static void AdjustForPlatform(sdl::WindowOptions& options);
    std::vector<std::string> StatsLines() const;
    MapContext Context() const;

    gfx::TextureId SpriteTexture(const std::shared_ptr<const ui::Sprite>& sprite) override;
    gfx::TextureId FileTexture(const std::string& path) override;

    ClientOptions options_;
    std::unique_ptr<sdl::Window> window_;
    std::unique_ptr<gfx::Renderer> renderer_;
    std::mutex logMutex_;                  // the device may log from its opening thread
    std::vector<std::string> pendingLog_;  // device lines not yet in a game's log
    std::future<std::unique_ptr<sdl::SdlAudio>> audioOpening_;
    std::unique_ptr<sdl::SdlAudio> audio_;
    std::unique_ptr<ClipCache> clips_;

    Engine* engine_ = nullptr;
    EndFrameService* service_ = nullptr;
    ClientMode mode_ = ClientMode::Play;
    InputMapper mapper_;
    std::vector<FrameContributor> contributors_;

    gfx::RenderFrame frame_;
    bool haveFrame_ = false;
    gfx::FrameStats stats_;
    bool closed_ = false;
    bool focused_ = true;
    // Looking around or the free pointer while walking (PointerCapture.h has the rule).
    PointerCapture capture_;
    bool swallowRelease_ = false;  // the press that captured the mouse: its release goes too
    bool screenAwake_ = false;
    int quality_ = -1;

    using Clock = std::chrono::steady_clock;
    Clock::time_point lastPresent_{};
    Clock::time_point lastEndFrame_{};
    Clock::time_point lastPace_{};
    double smoothedFrame_ = 1.0 / 60.0;

    // The browser's frame loop (RunLoop.cpp's web twin).
    void WatchSaves();
    std::function<void()> finished_;
    Clock::time_point lastStep_{};
    std::uintmax_t savesStamp_ = 0;
    double webFrameMs_ = 0.0;

    struct SpriteEntry {
        std::weak_ptr<const ui::Sprite> sprite;
        gfx::TextureId id = gfx::kNoTexture;
    };
    std::unordered_map<const ui::Sprite*, SpriteEntry> spriteTextures_;
    std::unordered_map<std::string, gfx::TextureId> fileTextures_;
    int framesSincePurge_ = 0;
};

}  // namespace engine::client
