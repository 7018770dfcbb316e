#pragma once
// Inside the store content: rack classes, goods looks and templates, shared by the store's
// files.

#include "art/StoreLayout.h"
#include "content/StoreContent.h"

#include <glm/glm.hpp>

#include <string_view>

namespace game::store {

// Height of the goods' flight curve. The flight adds the height anew at every step, so the
// arc rises to about three times this at 60 frames a second.
inline constexpr float kArcHeight = 0.3f;

// The rack class of authored goods (shelf for goods without an authored look).
const char* RackClassOf(std::string_view goodsName);
// The goods' bounding box (bottom centre at the origin).
glm::vec3 SizeOf(std::string_view goodsName);

// Icons and templates of every catalogue record.
void AddGoodsTemplates(engine::Engine& eng);

}  // namespace game::store
