/*
 * Compiles the JSON template in this one place and holds the small helpers that parse text without
 * exceptions and shorten field notes for a log line.
 */
#include "platform/engine/Reflect.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace engine {

std::optional<Json> ParseJson(std::string_view text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string JoinNoted(const std::vector<std::string>& noted) {
    constexpr size_t kShown = 4;
    constexpr size_t kLongest = 80;
    std::string out;
    for (size_t i = 0; i < noted.size() && i < kShown; ++i) {
        if (i) out += ", ";
        out += noted[i].size() > kLongest ? noted[i].substr(0, kLongest) + "..." : noted[i];
    }
    // Six notes print the first four and then " and 2 more".
    if (noted.size() > kShown) out += " and " + std::to_string(noted.size() - kShown) + " more";
    return out;
}

}  // namespace engine
