// The monkey: random but valid input, fed into the game the way a window feeds it. Each frame
// may bring key presses (held for a while), mouse moves, clicks and wheel steps, taps on the
// buttons on screen, finger touches and drags, typed text, a game pad's sticks and buttons,
// and now and then the window losing focus. The events go through the window client's input
// mapper into the engine's input layer, and the game runs headless in fixed 1/60 s frames.
// The same seed plays the same session.
//
//   monkey [--frames N | --wall SECONDS] [--seed N] [--data-dir DIR] [--stuck SECONDS]
//
// It fails (exit 1) when a frame takes longer than --stuck seconds (default 20: a watchdog
// ends the run, naming the frame) or the game reports an exception; a crash or a sanitizer
// report ends the process itself. When the game quits (its Quit button) it is started again
// on the same data folder, as a player would. The last line is a JSON report.

#include "content/Game.h"

#include "platform/client/InputMapper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiEvents.h"
#include "platform/engine/ui/UiRect.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using engine::sdl::InputEvent;
using engine::sdl::InputEventType;
using engine::sdl::MouseButton;
using Clock = std::chrono::steady_clock;

struct Options {
    long long frames = 3600;
    double wall = 0.0;  // > 0: play until this many seconds have passed instead
    unsigned long long seed = 1;
    std::string dataDir;
    double stuck = 20.0;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) return false;
        ++i;
        try {
            if (a == "--frames")
                o.frames = std::stoll(v);
            else if (a == "--wall")
                o.wall = std::stod(v);
            else if (a == "--seed")
                o.seed = std::stoull(v);
            else if (a == "--data-dir")
                o.dataDir = v;
            else if (a == "--stuck")
                o.stuck = std::stod(v);
            else
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return o.frames > 0 && o.stuck > 0.0;
}

// Keys a player may press: walking, the actions, the menus' keys, digits for the keypads.
const std::vector<std::string> kKeys = {
    "W",      "A", "S", "D", "Up",    "Down",   "Left",      "Right", "E",          "F",
    "G",      "T", "Q", "R", "Space", "Return", "Backspace", "Tab",   "Left Shift", "1",
    "2",      "3", "4", "5", "6",     "7",      "8",         "9",     "0",          "Keypad Enter",
    "Delete", "M", "P", "F3"};
const std::vector<std::string> kPadButtons = {"a",    "b",      "x",      "y",
                                              "dpup", "dpdown", "dpleft", "dpright"};
const std::vector<std::string> kPadAxes = {"leftx", "lefty", "rightx", "righty"};
const std::vector<std::string> kTexts = {"1",    "25", "9.99", "abc",        "Ü",  "ß",
                                         "日本", "😀",  " ",    "0000000000", "-1", "$"};

class Monkey {
  public:
    Monkey(const Options& o) : o_(o), rng_(o.seed) {}

    // The events of one frame: some now, the releases of earlier presses when due.
    std::vector<InputEvent> Next(engine::Engine& eng, long long frame) {
        std::vector<InputEvent> out;
        while (!later_.empty() && later_.front().first <= frame) {
            out.push_back(later_.front().second);
            later_.pop_front();
        }
        const glm::vec2 screen(static_cast<float>(eng.screen().width),
                               static_cast<float>(eng.screen().height));
        const int n = Chance(0.45) ? 0 : Int(1, 3);
        for (int i = 0; i < n; ++i) One(eng, frame, screen, out);
        return out;
    }

    std::map<std::string, long long> counts;

  private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(Int(0, static_cast<int>(v.size()) - 1))];
    }
    glm::vec2 Anywhere(glm::vec2 screen) {
        return {Real(0.f, screen.x - 1.f), Real(0.f, screen.y - 1.f)};
    }

    void Later(long long frame, InputEvent e) {
        // Kept in frame order (a release is never due before its press).
        auto it = later_.begin();
        while (it != later_.end() && it->first <= frame) ++it;
        later_.insert(it, {frame, std::move(e)});
    }

    // The centre of a button on screen that takes taps now, if any.
    std::optional<glm::vec2> AButton(engine::Engine& eng) {
        std::vector<std::pair<glm::vec2, std::string>> at;
        for (auto* b : eng.world().LiveComponents<engine::ui::Button>()) {
            if (!b->interactable || !b->gameObject().activeInHierarchy()) continue;
            auto* rt = b->gameObject().GetComponent<engine::ui::RectTransform>();
            if (!rt) continue;
            // Only a button the tap would reach (not one under a popup).
            const glm::vec2 c = rt->screenRect().center();
            const auto hits = engine::ui::RaycastAll(eng.world(), c);
            engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
            while (top && top != &b->gameObject()) top = top->parent();
            if (!top) continue;
            at.emplace_back(c, b->gameObject().name());
        }
        if (at.empty()) return std::nullopt;
        // Buttons tapped less often come first, so the monkey gets to screens deeper in.
        std::vector<double> weights;
        for (const auto& [p, name] : at)
            weights.push_back(1.0 / (1.0 + static_cast<double>(tapped_[name])));
        const auto& [p, name] =
            at[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng_)];
        ++tapped_[name];
        if (std::getenv("SM_MONKEY_TRACE")) eng.log().Info("monkey: tap {}", name);
        return p;
    }

    void Click(long long frame, glm::vec2 p, std::vector<InputEvent>& out, int hold) {
        InputEvent down;
        down.type = InputEventType::MouseButtonDown;
        down.button = MouseButton::Left;
        down.position = p;
        InputEvent move = down;
        move.type = InputEventType::MouseMove;
        out.push_back(move);
        out.push_back(down);
        InputEvent up = down;
        up.type = InputEventType::MouseButtonUp;
        Later(frame + hold, up);
    }

    void One(engine::Engine& eng, long long frame, glm::vec2 screen, std::vector<InputEvent>& out) {
        const int kind = Int(0, 99);
        InputEvent e;
        if (kind < 25) {  // a tap on a button on screen
            if (auto p = AButton(eng)) {
                ++counts["button_taps"];
                if (Chance(0.5)) {
                    InputEvent t;
                    t.type = InputEventType::TouchDown;
                    t.id = 7;
                    t.position = *p;
                    out.push_back(t);
                    t.type = InputEventType::TouchUp;
                    Later(frame + Int(1, 4), t);
                } else {
                    Click(frame, *p, out, Int(1, 4));
                }
                return;
            }
        }
        if (kind < 45) {  // a key, held for up to a second and a half
            e.type = InputEventType::KeyDown;
            // The back key (Escape, the pad's Start) now and then: it asks to quit the game.
            e.key = Chance(0.01) ? "Escape" : Pick(kKeys);
            e.physicalKey = e.key;
            e.shift = Chance(0.1);
            out.push_back(e);
            e.type = InputEventType::KeyUp;
            Later(frame + Int(1, 90), e);
            ++counts["keys"];
            return;
        }
        if (kind < 60) {  // the mouse moves (a look while the pointer is locked)
            e.type = InputEventType::MouseMove;
            e.position = Anywhere(screen);
            e.delta = {Real(-60.f, 60.f), Real(-40.f, 40.f)};
            out.push_back(e);
            ++counts["mouse_moves"];
            return;
        }
        if (kind < 70) {  // a click anywhere, or a wheel step
            if (Chance(0.8))
                Click(frame, Anywhere(screen), out, Int(1, 30));
            else {
                e.type = InputEventType::MouseWheel;
                e.delta = {0.f, Chance(0.5) ? 1.f : -1.f};
                out.push_back(e);
            }
            ++counts["clicks"];
            return;
        }
        if (kind < 82) {  // a finger: down, a few moves, up
            const std::int64_t id = Int(1, 3);
            glm::vec2 p = Anywhere(screen);
            e.type = InputEventType::TouchDown;
            e.id = id;
            e.position = p;
            out.push_back(e);
            const int moves = Int(0, 12);
            long long at = frame;
            for (int i = 0; i < moves; ++i) {
                InputEvent m = e;
                m.type = InputEventType::TouchMove;
                m.delta = {Real(-40.f, 40.f), Real(-40.f, 40.f)};
                p = glm::clamp(p + m.delta, glm::vec2(0.f), screen - 1.f);
                m.position = p;
                Later(at += Int(1, 3), m);
            }
            InputEvent up = e;
            up.type = InputEventType::TouchUp;
            up.position = p;
            Later(at + Int(1, 5), up);
            ++counts["touches"];
            return;
        }
        if (kind < 87) {  // typed text
            e.type = InputEventType::TextInput;
            e.text = Pick(kTexts);
            out.push_back(e);
            ++counts["texts"];
            return;
        }
        if (kind < 97) {  // the game pad
            if (!padAdded_) {
                InputEvent add;
                add.type = InputEventType::ControllerAdded;
                add.key = "monkey pad";
                add.id = 0;
                out.push_back(add);
                padAdded_ = true;
            }
            e.id = 0;
            if (Chance(0.5)) {
                e.type = InputEventType::ControllerAxis;
                e.key = Pick(kPadAxes);
                e.value = Chance(0.3) ? 0.f : Real(-1.f, 1.f);
                out.push_back(e);
            } else {
                e.type = InputEventType::ControllerButtonDown;
                e.key = Pick(kPadButtons);
                out.push_back(e);
                e.type = InputEventType::ControllerButtonUp;
                Later(frame + Int(1, 40), e);
            }
            ++counts["pad"];
            return;
        }
        // The window loses focus for a moment (everything held is let go).
        e.type = InputEventType::FocusLost;
        out.push_back(e);
        e.type = InputEventType::FocusGained;
        Later(frame + Int(1, 30), e);
        ++counts["focus"];
    }

    Options o_;
    std::mt19937_64 rng_;
    std::deque<std::pair<long long, InputEvent>> later_;
    bool padAdded_ = false;
    std::map<std::string, long long> tapped_;  // button name -> taps
};

engine::client::MapContext Context(engine::Engine& eng, const engine::client::InputMapper& m) {
    engine::client::MapContext ctx;
    ctx.screenSize = {static_cast<float>(eng.screen().width),
                      static_cast<float>(eng.screen().height)};
    engine::App& app = eng.app();
    ctx.touchControls = m.touchSeen() && (app.walking || app.pointerLocked);
    ctx.pointerLocked = app.pointerLocked && !ctx.touchControls;
    if (auto* events = engine::ui::EventSystem::Of(eng))
        ctx.overUi = [events](glm::vec2 p) { return events->IsPointerOverUI(p); };
    return ctx;
}

std::unique_ptr<engine::Engine> Start(const Options& o, const std::filesystem::path& dir) {
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.seed = o.seed;
    cfg.dataDir = dir;
    cfg.echoLog = std::getenv("SM_ECHO_LOG") != nullptr;
    auto eng = std::make_unique<engine::Engine>(cfg);
    game::Boot(*eng);
    return eng;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: monkey [--frames N | --wall SECONDS] [--seed N] [--data-dir DIR] "
                     "[--stuck SECONDS]\n";
        return 2;
    }
    std::filesystem::path dir = o.dataDir;
    const bool ownDir = dir.empty();
    if (ownDir) {
        dir = std::filesystem::temp_directory_path() /
              ("supermarket-monkey-" + std::to_string(o.seed) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }

    // The watchdog: a frame that has not ended after --stuck seconds ends the run.
    std::atomic<long long> frameNow{0};
    std::atomic<long long> frameStartNs{Clock::now().time_since_epoch().count()};
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto started = Clock::time_point(Clock::duration(frameStartNs.load()));
            const double s = std::chrono::duration<double>(Clock::now() - started).count();
            if (s > o.stuck) {
                std::fprintf(stderr, "monkey: frame %lld stuck for %.0f s (seed %llu)\n",
                             frameNow.load(), s, o.seed);
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    });

    Monkey monkey(o);
    engine::client::InputMapper mapper;
    std::unique_ptr<engine::Engine> eng = Start(o, dir);
    long long exceptions = 0, restarts = 0;
    std::string firstException;
    auto watch = [&](engine::Engine& e) {
        e.log().AddSink([&](const std::string& line) {
            if (line.find("Exception") == std::string::npos) return;
            if (exceptions++ == 0) firstException = line;
        });
    };
    watch(*eng);
    std::map<int, long long> scenes;
    double slowest = 0.0;
    long long slowestFrame = 0;
    const auto began = Clock::now();
    long long frame = 0;
    for (;; ++frame) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
        if (o.wall > 0.0 ? elapsed >= o.wall : frame >= o.frames) break;
        const auto t0 = Clock::now();
        frameNow = frame;
        frameStartNs = t0.time_since_epoch().count();
        {
            engine::Engine::Scope running(*eng);
            for (const InputEvent& e : monkey.Next(*eng, frame))
                mapper.Handle(e, Context(*eng, mapper), eng->input());
            mapper.Update(1.f / 60.f, eng->input());
            eng->app().touchControls = Context(*eng, mapper).touchControls;
        }
        eng->Frame(1.f / 60.f);
        eng->log().Clear();  // the sink has seen the lines; a long run keeps no history
        ++scenes[eng->world().activeSceneIndex()];
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        if (s > slowest) {
            slowest = s;
            slowestFrame = frame;
        }
        if (eng->app().quitRequested()) {
            // The player quit: the game starts again on the same saves.
            eng->Shutdown();
            mapper.ReleaseAll(eng->input());
            eng = Start(o, dir);
            watch(*eng);
            ++restarts;
        }
    }
    eng->Shutdown();
    eng.reset();
    done = true;
    watchdog.join();
    if (ownDir) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    std::string counts, seen;
    for (const auto& [k, v] : monkey.counts)
        counts += (counts.empty() ? "" : ",") + ("\"" + k + "\":" + std::to_string(v));
    for (const auto& [k, v] : scenes)
        seen += (seen.empty() ? "" : ",") + ("\"" + std::to_string(k) + "\":" + std::to_string(v));
    if (exceptions) std::cerr << "monkey: the game reported: " << firstException << "\n";
    std::printf(
        "{\"seed\":%llu,\"frames\":%lld,\"wall_seconds\":%.1f,\"slowest_frame_ms\":%.1f,"
        "\"slowest_frame\":%lld,\"restarts\":%lld,\"exceptions\":%lld,\"input\":{%s},"
        "\"frames_in_scene\":{%s}}\n",
        o.seed, frame, wall, slowest * 1000.0, slowestFrame, restarts, exceptions, counts.c_str(),
        seen.c_str());
    return exceptions ? 1 : 0;
}
