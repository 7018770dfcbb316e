#pragma once
// Command-line options of the game binary.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool touch = false;
    bool showcase = false;  // open the showcase walk instead of the main menu
    int width = 1280;
    int height = 720;
    uint64_t seed = 1;
    std::string dataDir;  // empty: the default data folder
    std::string script;
    std::string record;     // write the session as a replayable script
    std::string trace;      // with a script: each frame's exact digest, a line each
    long long traceFrom = -1;  // and from this frame on its exact state (-1: never)
    bool autoplay = false;  // the checkout bot (bot/AutoplayBot.h)
    int customers = 10;     // customers the bot serves
    int levels = 0;         // with autoplay: levels the bot plays instead (0: the checkout only)
    std::string mode = "Story";  // the mode of those levels
    int days = 0;                // with autoplay: full store days the bot plays (0: by customers)
    float prices = 1.f;  // with autoplay: every good sells at this times its catalogue price
    bool staff = false;          // with autoplay: hired staff serve and stock
};

// Parses argv; nullopt with a one-line reason in `error` for anything it does not know.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
void PrintUsage(std::ostream& out);
// $XDG_DATA_HOME/supermarket, or ~/.local/share/supermarket.
std::string DefaultDataDir();

}  // namespace app
