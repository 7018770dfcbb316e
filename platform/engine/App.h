#pragma once
// Application services: links, quitting, reachability, screen, pointer lock, quality, clock,
// pause and resume. The window client installs the real backends; headless runs record.

#include "platform/engine/Events.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

class App {
public:
    explicit App(Log& log) : log_(&log) {}

    // Opens an http or https address in the system browser (never through a shell). Returns
    // false and logs for anything else.
    bool OpenURL(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    std::function<bool(const std::string&)> urlOpener;  // set by the window client
    const std::vector<std::string>& openedUrls() const { return opened_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void ClearQuit() { quitRequested_ = false; }

    bool networkReachable = true;
    bool keepScreenAwake = false;
    bool pointerLocked = false;
    // The player walks a store (the menu manager sets it every frame, with pointerLocked; a
    // spot that wants taps rather than looks, like the counter, clears only pointerLocked).
    // Touch screens show the stick and buttons while it is set.
    bool walking = false;
    // The window draws its own on-screen stick and action buttons (set by the window client),
    // so the game leaves out its own buttons for the same actions.
    bool touchControls = false;
    // Pixels at the bottom of the screen the game keeps for itself (the ad banner's strip, set
    // by the game's UI): the window's own touch controls stand above them.
    float bottomInset = 0.f;
    int qualityLevel = 2;
    static constexpr int kQualityLevels = 3;
    void SetQualityLevel(int level);

    // Local date and time; scripts and tests may shift it. A recorded session and its replay
    // pin it (a script's `clock`): it then starts at the recorded instant and goes on with the
    // frames (the engine adds each frame's time), so whatever the game stamps with it comes out
    // the same in the replay.
    std::chrono::system_clock::time_point Now() const {
        if (pinnedClock)
            return *pinnedClock +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(pinnedSeconds)) +
                   clockOffset;
        return std::chrono::system_clock::now() + clockOffset;
    }
    std::tm LocalNow() const;
    std::chrono::seconds clockOffset{0};
    std::optional<std::chrono::system_clock::time_point> pinnedClock;
    double pinnedSeconds = 0.0;

    // Raised with true when the app goes to the background and false when it comes back.
    StaticEvent<bool> onPause;
    bool paused() const { return paused_; }
    void SetPaused(bool p);

private:
    Log* log_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
    bool paused_ = false;
};

}  // namespace engine
