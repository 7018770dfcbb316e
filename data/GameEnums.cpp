/*
 * Turns a mode into its member name, or its number when unnamed.
 */
#include "data/GameEnums.h"

namespace game {

std::string ModeName(Modes m) {
    auto name = engine::EnumName(m);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<int32_t>(m));
}

}  // namespace game
