// The game binary: window client, headless runner and scenario scripts.
#include "app/Options.h"
#include "content/AutoplayBot.h"
#include "content/Game.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#ifdef SM_WINDOW_CLIENT
#include "platform/client/WindowClient.h"
#endif

namespace {

// A private folder for a script run that named none, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path =
            std::filesystem::temp_directory_path() / ("supermarket-script-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The settings of a real play, headless or in a window, on the player's data folder.
engine::EngineConfig PlayConfig(const app::Options& o, bool headless) {
    engine::EngineConfig cfg;
    cfg.headless = headless;
    cfg.seed = o.seed;
    cfg.dataDir = o.dataDir.empty() ? app::DefaultDataDir() : o.dataDir;
    cfg.screenWidth = o.width;
    cfg.screenHeight = o.height;
    return cfg;
}

// Without a script, a headless run plays the autoplay demo (assets/autoplay.txt) on a private
// folder, so it never touches the player's saves; without the demo it idles for 600 frames.
int RunScript(const app::Options& o);

int RunHeadless(const app::Options& o) {
    const auto demo = engine::DefaultAssetRoot() / "autoplay.txt";
    if (std::filesystem::exists(demo)) {
        app::Options play = o;
        play.script = demo.string();
        std::cout << "Supermarket autoplay (" << demo.string() << "):\n";
        return RunScript(play);
    }
    engine::Engine eng(PlayConfig(o, true));
    game::Boot(eng);
    const int frames = 600;
    for (int i = 0; i < frames && !eng.app().quitRequested(); ++i) eng.Frame(1.f / 60);
    std::cout << "Supermarket ran " << eng.time().frameCount << " frames headless; open scene "
              << eng.world().activeSceneIndex() << ".\n";
    return 0;
}

// The script's engine settings; a script without --data-dir gets a private folder.
engine::EngineConfig ScriptConfig(const app::Options& o, std::optional<TempDir>& temp) {
    engine::EngineConfig cfg;
    cfg.headless = o.headless;
    cfg.seed = o.seed;
    cfg.screenWidth = o.width;
    cfg.screenHeight = o.height;
    if (o.dataDir.empty()) {
        temp.emplace();
        cfg.dataDir = temp->path;
    } else {
        cfg.dataDir = o.dataDir;
    }
    return cfg;
}

int RunScript(const app::Options& o) {
    std::optional<TempDir> temp;
    engine::script::Runner runner(game::MakeScriptHost(ScriptConfig(o, temp)), std::cout,
                                  std::cerr);
    return runner.RunFile(o.script);
}

// The checkout bot, headless: fixed 1/60 s frames as fast as they run. A run without
// --data-dir plays on a private folder.
int RunAutoplayHeadless(const app::Options& o) {
    std::optional<TempDir> temp;
    engine::EngineConfig cfg = ScriptConfig(o, temp);
    cfg.headless = true;
    cfg.echoLog = std::getenv("SM_ECHO_LOG") != nullptr;
    engine::Engine eng(cfg);
    game::Boot(eng);
    auto& bot = eng.AddService<game::content::AutoplayBot>(eng, o.customers);
    // Far more frames than any run needs: a stalled level ends itself well before.
    const long long cap = 60LL * (600 + 120LL * o.customers);
    for (long long i = 0; i < cap && !eng.app().quitRequested(); ++i) eng.Frame(1.f / 60);
    std::cout << bot.Report() << std::endl;
    const bool ok = bot.succeeded();
    eng.Shutdown();
    return ok ? 0 : 1;
}

#ifdef SM_WINDOW_CLIENT
engine::client::ClientOptions WindowOptions(const app::Options& o) {
    engine::client::ClientOptions co;
    co.width = o.width;
    co.height = o.height;
    co.fullscreen = o.fullscreen;
    co.touch = o.touch;
    return co;
}

void SayNoWindow(const std::string& error) {
    std::cerr << "supermarket: no display to open a window on (" << error
              << "); run with --headless\n";
}

// The game boots while the window opens; then it plays in real time until it quits.
int PlayWindow(const app::Options& o) {
    const engine::EngineConfig cfg = PlayConfig(o, false);
    std::string error;
    game::content::AutoplayBot* bot = nullptr;
    auto game = engine::client::WindowClient::Launch(
        WindowOptions(o),
        [&cfg, &o, &bot] {
            auto eng = std::make_unique<engine::Engine>(cfg);
            game::Boot(*eng);
            if (o.autoplay) bot = &eng->AddService<game::content::AutoplayBot>(*eng, o.customers);
            return eng;
        },
        error);
    if (!game.client) {
        SayNoWindow(error);
        return 2;
    }
    game.client->Run();
    int rc = 0;
    if (bot) {
        std::cout << bot->Report() << std::endl;
        rc = bot->succeeded() ? 0 : 1;
    }
    game.engine->Shutdown();
    game.client->Detach();
    return rc;
}

// The script plays visibly: the runner drives the frames, the window shows each one at
// real-time pace and answers `screenshot FILE`.
int RunScriptInWindow(const app::Options& o) {
    std::string error;
    auto client = engine::client::WindowClient::Open(WindowOptions(o), error);
    if (!client) {
        SayNoWindow(error);
        return 2;
    }
    std::optional<TempDir> temp;
    engine::EngineConfig cfg = ScriptConfig(o, temp);
    const glm::ivec2 px = client->window().PixelSize();
    cfg.screenWidth = px.x;
    cfg.screenHeight = px.y;
    engine::script::Host host = game::MakeScriptHost(cfg);
    engine::client::WindowClient* c = client.get();
    host.boot = [boot = host.boot, c](engine::Engine& eng) {
        if (boot) boot(eng);
        c->Attach(eng, engine::client::ClientMode::Script);
    };
    host.shutdown = [shutdown = host.shutdown, c](engine::Engine& eng) {
        if (shutdown) shutdown(eng);
        c->Detach();
    };
    host.screenshot = [c](engine::Engine&, const std::string& file, std::string& err) {
        return c->Screenshot(file, err);
    };
    engine::script::Runner runner(std::move(host), std::cout, std::cerr);
    return runner.RunFile(o.script);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = app::ParseOptions(args, error);
    if (!opts) {
        std::cerr << "supermarket: " << error << "\n";
        app::PrintUsage(std::cerr);
        return 2;
    }
    if (opts->help) {
        app::PrintUsage(std::cout);
        return 0;
    }
    if (opts->version) {
        std::cout << "supermarket 0.1.0\n";
        return 0;
    }
    if (opts->autoplay && opts->headless) return RunAutoplayHeadless(*opts);
    if (!opts->headless) {
#ifdef SM_WINDOW_CLIENT
        return opts->script.empty() || opts->autoplay ? PlayWindow(*opts) : RunScriptInWindow(*opts);
#else
        std::cerr << "supermarket: built without the window client; run with --headless\n";
        return 2;
#endif
    }
    if (!opts->script.empty()) return RunScript(*opts);
    return RunHeadless(*opts);
}
