#pragma once
// What the fuzz harnesses share: the whole game booted once into a story level (so every saved
// key's reader is there to call), and a small engine for scripts.

#include "content/Game.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/script/ScriptRunner.h"
#include "platform/engine/ui/UiBuild.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace fuzz {

inline void Frames(engine::Engine& eng, int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.f / 60.f);
}

// The game, headless on an in-memory store, in story level 1 with its store open. Made on
// first use and kept for the process (a harness calls it for every input).
inline engine::Engine& StoreGame() {
    static std::unique_ptr<engine::Engine> eng = [] {
        engine::EngineConfig cfg;
        cfg.headless = true;
        auto e = std::make_unique<engine::Engine>(cfg);
        e->log().SetEcho(false);
        engine::Engine::Scope running(*e);
        game::Boot(*e);
        Frames(*e, 6);
        if (auto gm = game::GameManager::instance) {
            gm->CurrentMode = game::Modes::Story;
            game::Constant::CurrentSelectedLevel = 0;
            gm->LoadNextLevel();
        }
        Frames(*e, 330);
        return e;
    }();
    return *eng;
}

// The input as text, and its first byte as a choice among `n` (0 when empty).
struct Choice {
    size_t which = 0;
    std::string text;
};
inline Choice Split(const uint8_t* data, size_t size, size_t n) {
    Choice c;
    if (size == 0) return c;
    c.which = data[0] % n;
    c.text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    return c;
}

// A script host on a small engine with a menu of buttons (no game): scripts and recordings
// run through the real runner and command table, fast enough to fuzz.
inline engine::script::Host SmallHost() {
    engine::script::Host h;
    h.makeEngine = [] {
        engine::EngineConfig cfg;
        cfg.headless = true;
        auto e = std::make_unique<engine::Engine>(cfg);
        e->log().SetEcho(false);
        return e;
    };
    h.boot = [](engine::Engine& e) {
        e.world().RegisterScene(0, "Menu", [](engine::World& w) {
            auto& canvas = engine::ui::MakeCanvas(w, "Canvas", 0);
            for (const char* name : {"Play", "Shop", "Play"})
                engine::ui::MakeButton(canvas, name, name,
                                       engine::ui::RectSpec::At(engine::ui::kCenter, {0.f, 0.f}, {200.f, 80.f}));
        });
        e.world().LoadSceneAsync(0);
    };
    h.labelType = "Text";
    h.buttonType = "Button";
    return h;
}

// Runs a script unless it asks for more frames than a fuzzing run can spend on one input.
inline void RunScript(std::string_view text, std::string_view prefix = {}) {
    std::vector<engine::script::Line> lines;
    std::string error;
    if (!engine::script::Parse(std::string(prefix) + std::string(text), lines, error)) return;
    size_t frames = 0;
    for (const auto& l : lines) {
        const std::string& cmd = l.tokens.front().text;
        if (cmd == "frames" || cmd == "wait" || cmd == "waitfor" || cmd == "hold" || cmd == "restart") {
            // Their numbers are the last token; anything long is left out.
            double v = 0;
            try {
                v = std::stod(l.tokens.back().text);
            } catch (...) {
                v = 0;
            }
            if (!(v < 1e4)) return;  // long runs are the runner's to time, not the fuzzer's
            frames += cmd == "frames" ? static_cast<size_t>(v > 0 ? v : 0)
                                      : static_cast<size_t>(v > 0 ? v * 60 : 0);
            if (cmd == "restart") frames += 10;
        }
        if (cmd == "screenshot" || cmd == "record") return;
    }
    if (frames > 600 || lines.size() > 200) return;
    std::ostringstream out, err;
    engine::script::Runner r(SmallHost(), out, err);
    r.Run(lines);
}

}  // namespace fuzz
