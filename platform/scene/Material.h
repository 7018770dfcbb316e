#pragma once
// A surface shared by several renderers, registered with the resources by path
// (Resources::Register<Material>("material/path_mat", ...)). Mesh renderers that name one draw
// with its main texture and its colour times their own, so changing the material changes every
// renderer that uses it; line renderers take their colour and width from it.

#include "platform/engine/Reflect.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

struct Material {
    std::string name;
    glm::vec4 color{1.f};
    float width = 0.1f;  // line width in world units
    bool depthTest = true;
    std::string mainTexture;  // resource path of an image, empty for none
    SM_RECORD(Material, name, color, width, depthTest, mainTexture)
};

}  // namespace engine
