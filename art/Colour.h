#pragma once
// Colours written as 0-255 channels, the way the palette and the models are authored.

#include <glm/glm.hpp>

namespace game::content {

constexpr glm::vec4 Rgb(int r, int g, int b, float a = 1.f) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
}

}  // namespace game::content
