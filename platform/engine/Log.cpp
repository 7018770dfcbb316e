/*
 * Each line goes to stderr if echo is on, then to the sinks in the order added, and is stored
 * last, where Contains can search it.
 */
#include "platform/engine/Log.h"

namespace engine {

void Log::Write(std::string line) {
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    for (auto& e : sinks_) e.sink(line);
    lines_.push_back(std::move(line));
}

int Log::AddSink(Sink s) {
    sinks_.push_back({nextId_, std::move(s)});
    return nextId_++;
}

void Log::RemoveSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

bool Log::Contains(std::string_view sub) const {
    for (auto& l : lines_)
        if (l.find(sub) != std::string::npos) return true;
    return false;
}

}  // namespace engine
