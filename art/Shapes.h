#pragma once
// One low-poly shape drawn on an object: the scene builders' common brush. Returns the renderer
// for anything further (a material, no shadow).

#include "platform/engine/Object.h"
#include "platform/scene/MeshRenderer.h"

#include <glm/glm.hpp>

namespace game::content {

inline engine::MeshRenderer& Draw(engine::GameObject& go, engine::PrimitiveShape shape,
                                  glm::vec4 color, glm::vec3 offset, glm::vec3 scale,
                                  glm::vec3 rotation = {}, const char* material = nullptr) {
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.shape = shape;
    r.color = color;
    r.offset = offset;
    r.scale = scale;
    r.rotation = rotation;
    if (material) r.material = material;
    return r;
}

// The same, choosing whether it casts a shadow.
inline engine::MeshRenderer& Draw(engine::GameObject& go, engine::PrimitiveShape shape,
                                  glm::vec4 color, glm::vec3 offset, glm::vec3 scale,
                                  bool shadows) {
    auto& r = Draw(go, shape, color, offset, scale);
    r.castShadows = shadows;
    return r;
}

}  // namespace game::content
