#pragma once
// A small RGBA canvas for the game's generated pictures (goods and shop icons, outfit
// textures): shapes filled in unit coordinates (0..1, y down) with alpha blending.

#include "art/Pictures.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::content {

// The shop's icon tiles: the card behind a picture and the outline drawn on it.
inline constexpr glm::vec4 kIconTile{0.96f, 0.95f, 0.90f, 1.f};
inline constexpr glm::vec4 kIconEdge{0.25f, 0.25f, 0.28f, 1.f};

// A painter for icons, with the rounded tile every icon sits on.
struct IconCanvas : Painter {
    using Painter::Painter;
    void Tile(glm::vec4 c, float r = 0.14f) { RoundRect(0.f, 0.f, 1.f, 1.f, r, c); }
};

}  // namespace game::content
