#pragma once
// The debug log: plain lines, with sinks that tests and scripts read.

#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    // Writes one line to every sink and keeps it for later inspection.
    void Write(std::string line);

    template <class... A>
    void Info(fmt::format_string<A...> f, A&&... args) {
        Write(fmt::format(f, std::forward<A>(args)...));
    }

    int AddSink(Sink s);
    void RemoveSink(int id);

    // Echo every line to stderr (on by default for the command-line runner).
    void SetEcho(bool on) { echo_ = on; }

    // Lines since the log was created (or since Clear).
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view sub) const;
    void Clear() { lines_.clear(); }

private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> sinks_;
    std::vector<std::string> lines_;
    int nextId_ = 1;
    bool echo_ = false;
};

}  // namespace engine
