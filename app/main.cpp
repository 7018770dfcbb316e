// The game binary: window client, headless runner and scenario scripts.
#include "app/Options.h"
#include "bot/AutoplayBot.h"
#include "content/Game.h"

#include "platform/engine/script/Digest.h"
#include "platform/engine/script/Recorder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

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
    if (!o.showcase && std::filesystem::exists(demo)) {
        app::Options play = o;
        play.script = demo.string();
        std::cout << "Supermarket autoplay (" << demo.string() << "):\n";
        return RunScript(play);
    }
    engine::Engine eng(PlayConfig(o, true));
    o.showcase ? game::BootShowcase(eng) : game::Boot(eng);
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

// A recording of a session (--record FILE): opened before the game starts, so a file that
// cannot be written is said at once. The session's clock is pinned at the moment it starts
// (`clock`), so what the game stamps with the date and time replays the same.
struct Recording {
    std::ofstream file;
    std::optional<engine::script::Recorder> rec;
    int64_t clock = 0;

    bool Open(const app::Options& o, const std::string& what) {
        if (o.record.empty()) return true;
        file.open(o.record, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::cerr << "supermarket: cannot write the recording " << o.record << "\n";
            return false;
        }
        rec.emplace(file);
        rec->Write("# A recording of " + what + "; replay it with");
        rec->Write("#   supermarket --headless --script " + o.record);
        rec->Write("seed " + std::to_string(o.seed));
        clock = static_cast<int64_t>(
            std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
        rec->Write("clock " + std::to_string(clock));
        return true;
    }
    engine::script::Recorder* get() { return rec ? &*rec : nullptr; }
};

// The runner with the game's host; a recording, when asked for, sees every line.
int RunScriptWith(const app::Options& o, engine::script::Host host, glm::ivec2 screen) {
    Recording recording;
    if (!recording.Open(o, "the script " + o.script)) return 2;
    if (auto* rec = recording.get())
        rec->Write("screen " + std::to_string(screen.x) + " " + std::to_string(screen.y));
    std::ofstream trace;
    if (!o.trace.empty()) {
        trace.open(o.trace, std::ios::binary | std::ios::trunc);
        if (!trace) {
            std::cerr << "supermarket: cannot write the trace " << o.trace << "\n";
            return 2;
        }
    }
    engine::script::Runner runner(std::move(host), std::cout, std::cerr);
    runner.SetRecorder(recording.get());
    if (recording.get()) runner.PinClock(recording.clock);
    if (trace.is_open())
        runner.SetTrace(&trace,
                        o.traceFrom < 0 ? std::numeric_limits<int64_t>::max() : o.traceFrom);
    return runner.RunFile(o.script);
}

int RunScript(const app::Options& o) {
    std::optional<TempDir> temp;
    return RunScriptWith(o, game::MakeScriptHost(ScriptConfig(o, temp)), {o.width, o.height});
}

game::content::AutoplayBot::Plan BotPlan(const app::Options& o) {
    return {o.customers, o.levels, o.mode, o.days, o.prices, o.staff};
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
    auto& bot = eng.AddService<game::content::AutoplayBot>(eng, BotPlan(o));
    // Far more frames than any run needs: a stalled level ends itself well before.
    const long long cap = 60LL * (600 + 120LL * o.customers + 1800LL * o.levels + 900LL * o.days);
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
    co.fixedStep = !o.record.empty();
    return co;
}

void SayNoWindow(const std::string& error) {
    std::cerr << "supermarket: no display to open a window on (" << error
              << "); run with --headless\n";
}

// The game boots while the window opens; then it plays in real time until it quits. A
// recording plays in fixed sixtieths, starts from the saves as they were before the boot and
// ends with the digest of the game as the window closed. Everything the end needs lives on
// the heap: in the browser the frames run after main has returned.
int PlayWindow(const app::Options& o) {
    struct Play {
        app::Options o;
        engine::EngineConfig cfg;
        Recording recording;
        std::ostringstream saves;
        game::content::AutoplayBot* bot = nullptr;
        engine::client::WindowClient::Launched game;
        int rc = 0;
    };
    auto play = std::make_shared<Play>();
    play->o = o;
    play->cfg = PlayConfig(o, false);
    if (!play->recording.Open(o, "a session in the window")) return 2;
    std::string error;
    Play* p = play.get();
    p->game = engine::client::WindowClient::Launch(
        WindowOptions(o),
        [p, record = p->recording.get() != nullptr] {
            auto eng = std::make_unique<engine::Engine>(p->cfg);
            if (record) {
                engine::script::Recorder(p->saves).WriteStore(eng->settings());
                eng->app().pinnedClock = std::chrono::system_clock::from_time_t(p->recording.clock);
            }
            p->o.showcase ? game::BootShowcase(*eng) : game::Boot(*eng);
            if (p->o.autoplay)
                p->bot = &eng->AddService<game::content::AutoplayBot>(*eng, BotPlan(p->o));
            return eng;
        },
        error);
    if (!p->game.client) {
        SayNoWindow(error);
        return 2;
    }
    if (auto* rec = p->recording.get()) {
        p->recording.file << p->saves.str();
        const glm::ivec2 px = p->game.client->window().PixelSize();
        rec->Write("screen " + std::to_string(px.x) + " " + std::to_string(px.y));
        rec->Write("start");
        rec->Attach(*p->game.engine, 1);  // the replay's start runs the first frame
    }
    p->game.client->Run([play] {
        Play* p = play.get();
        if (auto* rec = p->recording.get()) {
            rec->Finish(*p->game.engine);
            std::cout << "hash " << engine::script::Digest(*p->game.engine) << "\n";
        }
        if (p->bot) {
            std::cout << p->bot->Report() << std::endl;
            p->rc = p->bot->succeeded() ? 0 : 1;
        }
        p->game.engine->Shutdown();
        p->game.client->Detach();
    });
    return play->rc;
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
    return RunScriptWith(o, std::move(host), px);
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
        return opts->script.empty() || opts->autoplay ? PlayWindow(*opts)
                                                      : RunScriptInWindow(*opts);
#else
        std::cerr << "supermarket: built without the window client; run with --headless\n";
        return 2;
#endif
    }
    if (!opts->script.empty()) return RunScript(*opts);
    return RunHeadless(*opts);
}
