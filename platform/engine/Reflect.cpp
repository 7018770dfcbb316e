#include "platform/engine/Reflect.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace engine {

std::optional<Json> ParseJson(std::string_view text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace engine
