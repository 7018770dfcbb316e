// Primitive renderers.

#include "platform/scene/MeshRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiOutline.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Works out where a primitive is drawn and in what look. Scale applies first, then rotation,
// offset and the object's transform, so `scale` does not stretch `offset`.
glm::mat4 MeshRenderer::ModelMatrix() const {
    return transform().localToWorldMatrix() * glm::translate(glm::mat4(1.f), offset) *
           glm::mat4_cast(QuatFromEuler(rotation)) * glm::scale(glm::mat4(1.f), scale);
}

bool MeshRenderer::outlined() const {
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (HasOutlineShown(*g)) return true;
    return false;
}

namespace {

// Looked up by path at each call, so a changed material shows at once.
std::shared_ptr<Material> MaterialOf(const MeshRenderer& r) {
    return r.material.empty() ? nullptr : r.engine().resources().Get<Material>(r.material);
}

}  // namespace

std::string MeshRenderer::drawnTexture() const {
    auto m = MaterialOf(*this);
    return m ? m->mainTexture : texture;
}

glm::vec4 MeshRenderer::drawnColor() const {
    auto m = MaterialOf(*this);
    // Alpha multiplies too: 0.5 times 0.5 draws at 0.25.
    return m ? m->color * color : color;
}

}  // namespace engine
