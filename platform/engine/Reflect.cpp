#include "platform/engine/Reflect.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace engine
