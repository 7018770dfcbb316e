#pragma once
// Writes what a player does as a scenario script that replays it frame for frame: every call
// into the input layer becomes an `input` line, the frames between them `frames N`, and the
// script commands that act on the game directly (call, set, look, store, ...) are written as
// they were given. The end of a recording checks the game's digest (`expect hash`), so its
// replay fails when the game no longer ends up where the recorded session did.
//
//   Recorder rec(file);
//   rec.Write("start");  rec.Attach(engine, 1);  ... frames run, input arrives ...
//   rec.Finish(engine);

#include "platform/engine/Engine.h"

#include <map>
#include <ostream>
#include <string>

namespace engine::script {

// A token as a script writes it: quoted when it has blanks, quotes or is empty.
std::string Quote(const std::string& text);
// The same, always quoted (a text that would read as a number or JSON).
std::string QuoteAlways(const std::string& text);

class Recorder {
  public:
    explicit Recorder(std::ostream& out) : out_(&out) {}
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Starts listening to the engine's input; `framesDone` frames count as already written
    // (those a replayed `start` runs itself).
    void Attach(Engine& eng, int64_t framesDone = 0);
    // Writes the frames run since the last line and stops listening.
    void Detach();
    bool attached() const { return eng_ != nullptr; }

    // Writes the frames run so far, then the line as given.
    void Write(const std::string& line);
    // The frames run so far are accounted for (a command written with Write ran them).
    void Mark();
    // While paused, input fed to the engine is not written (a written command feeds it).
    void Pause(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Writes the settings store as `store` lines, so a replay on a fresh data folder starts
    // from the same saves.
    void WriteStore(const SettingsStore& store);

    // Writes the trailing frames and a check of the game's digest as it is now; detaches.
    void Finish(Engine& eng);

  private:
    void OnFeed(const Input::Feed& f);
    void FlushFrames();

    std::ostream* out_;
    Engine* eng_ = nullptr;
    int64_t written_ = 0;  // frames of the attached engine the script already runs
    bool paused_ = false;
    int screenW_ = 0, screenH_ = 0;
    std::map<std::string, float> axes_;  // last written value of each axis
    bool touchesEmpty_ = true;           // the last written list of touches was empty
};

}  // namespace engine::script
