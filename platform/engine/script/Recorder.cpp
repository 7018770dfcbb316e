/*
 * Writes a running game's input as a line-based script that can be replayed and checked. Attach
 * hooks the engine's input feed, OnFeed turns each event into a line, and Write puts a "frames"
 * line before it for the time that has passed. Finish ends the script with the digest of the final
 * state. The frame position written_ is shared by these steps and never moves back while attached.
 */
#include "platform/engine/script/Recorder.h"

#include "platform/engine/script/Digest.h"

#include <cstdio>

namespace engine::script {

namespace {

// Shortest text that reads back as the same float.
std::string Num(float v) {
    // %g drops trailing zeros, so 0.1f gives "0.1" on the first try, while 1.f/3 needs eight
    // digits: "0.33333334". Nine digits are enough for every finite float; NaN never compares
    // equal and leaves the loop with its last text.
    char buf[32];
    for (int prec = 6; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

}  // namespace

std::string QuoteAlways(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

// Empty text needs quotes too, or the word would vanish from the line.
std::string Quote(const std::string& text) {
    if (!text.empty() && text.find_first_of(" \t\"\\") == std::string::npos) return text;
    return QuoteAlways(text);
}

Recorder::~Recorder() {
    Detach();
}

// Ends an earlier recording first. framesDone counts frames to treat as already written: at frame
// 100 with framesDone 1, an event at frame 103 is preceded by "frames 2". The tap captures this
// and eng is kept by pointer, so both must stay in place until Detach.
void Recorder::Attach(Engine& eng, int64_t framesDone) {
    Detach();
    eng_ = &eng;
    written_ = eng.time().frameCount + framesDone;
    axes_.clear();
    touchesEmpty_ = true;
    screenW_ = eng.screen().width;
    screenH_ = eng.screen().height;
    eng.input().SetFeedTap([this](const Input::Feed& f) { OnFeed(f); });
}

// Frames since the last event are flushed while eng_ is still set, because FlushFrames does
// nothing without it. A second call returns at once.
void Recorder::Detach() {
    if (!eng_) return;
    FlushFrames();
    eng_->input().SetFeedTap({});
    eng_ = nullptr;
    out_->flush();
}

void Recorder::FlushFrames() {
    if (!eng_) return;
    const int64_t now = eng_->time().frameCount;
    // With written_ at 10 and the count at 15 this writes "frames 5"; further events in frame 15
    // add no line.
    if (now > written_) *out_ << "frames " << (now - written_) << "\n";
    written_ = std::max(written_, now);
}

// Without an attached engine only the line itself is written, so WriteStore also works before
// Attach.
void Recorder::Write(const std::string& line) {
    FlushFrames();
    *out_ << line << "\n";
}

// Skips ahead to the current frame without writing it, so the frames passed since the last line
// stay out of the script.
void Recorder::Mark() {
    if (eng_) written_ = std::max(written_, eng_->time().frameCount);
}

void Recorder::WriteStore(const SettingsStore& store) {
    for (auto& key : store.Keys()) {
        switch (store.TypeOf(key)) {
            case SettingsStore::Type::Int:
                Write("store int " + Quote(key) + " " + std::to_string(store.GetInt(key)));
                break;
            case SettingsStore::Type::Float:
                Write("store float " + Quote(key) + " " + Num(store.GetFloat(key)));
                break;
            case SettingsStore::Type::String: {
                // Always quoted: a text that reads as a number stays a text. A line of a script
                // cannot hold a line break, so such a text is named and left out.
                const std::string v = store.GetString(key);
                if (v.find_first_of("\r\n") != std::string::npos)
                    Write("# " + Quote(key) +
                          " holds a text with line breaks; the replay starts without it");
                else
                    Write("store text " + Quote(key) + " " + QuoteAlways(v));
                break;
            }
            case SettingsStore::Type::None:
                break;
        }
    }
}

void Recorder::Finish(Engine& eng) {
    if (eng_ != &eng) Attach(eng);
    // The remaining frames must come before the expected hash, which describes the state after
    // them.
    FlushFrames();
    *out_ << "expect hash " << Digest(eng) << "\n";
    Detach();
}

void Recorder::OnFeed(const Input::Feed& f) {
    // Events dropped while paused leave axes_ and touchesEmpty_ alone, so later ones are compared
    // with what was last written.
    if (paused_ || !eng_) return;
    // A window resized while recording: the replay's screen follows.
    const Screen& s = eng_->screen();
    if (s.width != screenW_ || s.height != screenH_) {
        screenW_ = s.width;
        screenH_ = s.height;
        Write("screen " + std::to_string(screenW_) + " " + std::to_string(screenH_));
    }
    switch (f.kind) {
        case Input::Feed::Button:
            Write("input button " + Quote(f.name) + (f.down ? " down" : " up"));
            break;
        case Input::Feed::Axis: {
            auto it = axes_.find(f.name);
            // An axis not seen yet counts as 0, so a first 0 is skipped, but a return from 0.5 to
            // 0 is written.
            if (it != axes_.end() ? it->second == f.value : f.value == 0.f) return;
            axes_[f.name] = f.value;
            Write("input axis " + Quote(f.name) + " " + Num(f.value));
            break;
        }
        case Input::Feed::PointerDown:
        case Input::Feed::PointerMove:
        case Input::Feed::PointerUp: {
            const char* what = f.kind == Input::Feed::PointerDown   ? "down"
                               : f.kind == Input::Feed::PointerMove ? "move"
                                                                    : "up";
            Write(std::string("input pointer ") + what + " " + Num(f.p.x) + " " + Num(f.p.y));
            break;
        }
        case Input::Feed::Look:
            if (f.p.x == 0.f && f.p.y == 0.f) return;
            Write("input look " + Num(f.p.x) + " " + Num(f.p.y));
            break;
        case Input::Feed::Touches: {
            // The window gives its (mostly empty) list every frame: only changes are written.
            if (f.touches.empty() && touchesEmpty_) return;
            // The first empty list after touches is still written, so the replay sees them end.
            touchesEmpty_ = f.touches.empty();
            // One [id, x, y, phase] entry per touch. The phase is stored as its enum number, so
            // renumbering that enum changes what existing recordings mean.
            Json list = Json::array();
            for (auto& t : f.touches)
                list.push_back(
                    Json::array({t.id, t.position.x, t.position.y, static_cast<int>(t.phase)}));
            Write("input touches " + list.dump(-1, ' ', false, Json::error_handler_t::replace));
            break;
        }
    }
}

}  // namespace engine::script
