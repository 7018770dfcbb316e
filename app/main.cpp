// The game binary: window client, headless runner and scenario scripts.
#include "app/Options.h"
#include "content/Game.h"

#include <filesystem>
#include <iostream>
#include <random>

namespace {

// A private folder for a script run that named none, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("supermarket-script-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

int RunHeadless(const app::Options& o) {
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.seed = o.seed;
    cfg.dataDir = o.dataDir.empty() ? app::DefaultDataDir() : o.dataDir;
    cfg.screenWidth = o.width;
    cfg.screenHeight = o.height;
    engine::Engine eng(cfg);
    game::Boot(eng);
    const int frames = 600;
    for (int i = 0; i < frames && !eng.app().quitRequested(); ++i) eng.Frame(1.f / 60);
    std::cout << "Supermarket ran " << eng.time().frameCount << " frames headless; open scene "
              << eng.world().activeSceneIndex() << ".\n";
    return 0;
}

int RunScript(const app::Options& o) {
    std::optional<TempDir> temp;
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
    engine::script::Runner runner(game::MakeScriptHost(cfg), std::cout, std::cerr);
    return runner.RunFile(o.script);
}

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
    if (!opts->headless) {
        std::cerr << "supermarket: the window client is not built yet; run with --headless\n";
        return 2;
    }
    if (!opts->script.empty()) return RunScript(*opts);
    return RunHeadless(*opts);
}
