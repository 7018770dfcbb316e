#pragma once
// Scenario scripts: one command per line, run against a headless (or windowed) game.
// The language is described in docs/scripting.md.

#include "platform/engine/Engine.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::script {

// A token of a script line. Quoted tokens are texts; others are read as JSON when they parse.
struct Token {
    std::string text;
    bool quoted = false;
};

struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

// Splits a line into tokens. Returns false with `error` for an unterminated quote or a bad
// escape.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error);
// Reads a script; false with "line N: ..." in `error` when it cannot be parsed.
bool Parse(std::string_view text, std::vector<Line>& out, std::string& error);

// A token as a value: quoted -> text, otherwise JSON when it parses, otherwise text.
Json ValueOf(const Token& t);
// Compares a found JSON value with an expected one: numbers numerically (1e-4), booleans,
// texts exactly, arrays and objects member by member.
bool ValuesMatch(const Json& found, const Json& expected);

// What the runner needs from the game. Each hook may be left empty; commands that need an
// empty hook fail with a clear message.
struct Host {
    // Creates an engine on the data directory (the runner calls it again on `restart`).
    std::function<std::unique_ptr<Engine>()> makeEngine;
    // Registers services, scenes and types, then loads the main-menu scene.
    std::function<void(Engine&)> boot;
    // Centre of a UI element in screen pixels (null when the object is not a UI element);
    // without it, the centre of the object's RectTransform is used.
    std::function<std::optional<glm::vec2>(Engine&, GameObject&)> screenPointOf;
    std::function<std::optional<std::string>(Engine&)> messageText;
    // Turn the player's view at a point / put the player in front of an object.
    std::function<bool(Engine&, const glm::vec3&, std::string& err)> look;
    std::function<bool(Engine&, GameObject&, std::string& err)> goTo;
    std::function<bool(Engine&, const std::string& what, std::string& err)> ads;
    std::function<std::vector<std::string>(Engine&)> analyticsEvents;
    std::function<bool(Engine&, const std::string& file, std::string& err)> screenshot;
    // Called before an engine is destroyed (shutdown as quitting does).
    std::function<void(Engine&)> shutdown;
    // Name of the label component and its text field ("Text"/"text").
    std::string labelType = "Text";
    std::string buttonType = "Button";
};

class Recorder;

class Runner {
public:
    Runner(Host host, std::ostream& out, std::ostream& err);
    ~Runner();

    // Runs a parsed script. Every line is checked against the command table first (a line
    // that fits none of its command's forms exits 2 naming the line); the operations and
    // argument kinds of `call` lines are checked once the game has registered its types,
    // before the first frame. Returns 0 when every check held, 1 at the first failed check
    // (with "line N: expected ..., found ..." on the error stream), 2 for a bad script.
    int Run(const std::vector<Line>& lines);
    // Reads and runs a script file.
    int RunFile(const std::string& path);

    // Writes the run as a replayable script (see Recorder); the recorder outlives the run.
    void SetRecorder(Recorder* rec) { rec_ = rec; }
    // Pins the game's clock (App::Now) at this many seconds since 1970, going on with the
    // frames, in this engine and every one a `restart` makes.
    void PinClock(int64_t seconds) {
        clock_ = seconds;
        if (engine_) {
            engine_->app().pinnedClock = std::chrono::system_clock::from_time_t(seconds);
            engine_->app().pinnedSeconds = 0.0;
        }
    }
    // Writes a line after every frame: the frame's number and the digest of its exact state
    // (StateOf with `exact`), and from frame `stateFrom` on the exact state itself, so two runs
    // that end apart can be compared frame by frame (scripts/trace-diff).
    void SetTrace(std::ostream* trace, int64_t stateFrom) {
        trace_ = trace;
        traceStateFrom_ = stateFrom;
    }

    Engine* engine() const { return engine_.get(); }
    static constexpr float kFrame = 1.f / 60.f;

private:
    struct Fail {
        std::string message;
        int code = 1;
    };
    // When a command may run: any time, once there is an engine (setup), only before the game
    // starts, or in a running game (started on demand).
    enum class Phase { Any, Engine, BeforeStart, Game };
    // One row of the command table. The form is the command's usage: its name, then one
    // placeholder per argument (literals "a|b", counts N, whole numbers INT, numbers X Y Z S,
    // "Component.Operation", "Component/POINTER", optional "[X]", a rest "CHECK..." or
    // "[ARGS...]", any token otherwise).
    struct Command {
        std::string_view form;
        Phase phase;
        bool recorded;  // written as given into a recording
        std::optional<Fail> (*run)(Runner&, const std::vector<Token>&);
    };
    static const std::vector<Command>& Commands();
    // The table row a line fits; null with the reason in `error`.
    static const Command* Find(const Line& l, std::string* error);

    std::optional<Fail> Exec(const Line& l);
    std::optional<Fail> Check(const std::vector<Token>& t, size_t first, bool& held);
    std::optional<Fail> CheckCalls();
    Fail StartFailure();
    // Centre of a UI element (the host's answer first, then its rect transform).
    std::optional<glm::vec2> ScreenPointOf(Engine& eng, GameObject& go) const;
    std::optional<Fail> SelectFirst(const std::string& sel, GameObject*& out);
    std::optional<Fail> NeedActive(const std::string& sel, GameObject*& out);
    // Resolves object arguments and references as script selectors.
    ReadContext Resolver();
    bool EnsureEngine();
    bool EnsureStarted();
    void Frames(int n);
    void Trace();
    void Shutdown();

    Host host_;
    std::ostream* out_;
    std::ostream* err_;
    std::unique_ptr<Engine> engine_;
    bool started_ = false;
    std::vector<std::pair<std::string, std::pair<std::string, Json>>> assetOverrides_;
    std::optional<uint64_t> seed_;
    std::optional<int64_t> clock_;
    std::optional<glm::ivec2> screen_;
    Recorder* rec_ = nullptr;
    std::ostream* trace_ = nullptr;
    int64_t traceStateFrom_ = 0;
    const std::vector<Line>* script_ = nullptr;
    bool callsChecked_ = false;
    bool savesWritten_ = false;
    std::optional<Fail> bootFailure_;
};

// Selectors: /A/B/C, NAME, text:"T", type:Component, type:Component.field[N], SCOPE >> SEL, #N.
struct SelectorResult {
    std::vector<GameObject*> matches;
    std::string error;  // set when the selector itself is malformed
};
SelectorResult Select(Engine& eng, const std::string& selector, const Host& host);

}  // namespace engine::script
