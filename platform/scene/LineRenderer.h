#pragma once
// Lines and labels drawn in the 3D scene.
//
// LineRenderer: a polyline through its points, in world coordinates (useWorldSpace) or in the
// object's space. Its look comes from its Material (colour and width), or its own colour and
// width when it has none. Materials are registered in the resources' typed registry by path
// (Resources::Register<Material>("material/path_mat", ...)).
//
// TextMesh: a text in the scene at its object's position, facing the camera (billboard) or lying
// in the object's right/up plane.

#include "platform/engine/Object.h"
#include "platform/scene/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class LineRenderer : public Component {
    SM_COMPONENT(LineRenderer, positions, useWorldSpace, startWidth, color, material)
  public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    glm::vec4 color{1.f};
    std::shared_ptr<Material> material;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    void Clear() { positions.clear(); }
    // The points in world coordinates.
    std::vector<glm::vec3> WorldPoints() const;
};

class TextMesh : public Component {
    SM_COMPONENT(TextMesh, text, characterSize, color, billboard)
  public:
    std::string text;
    float characterSize = 0.5f;  // em height in world units
    glm::vec4 color{1.f};
    bool billboard = true;
};

}  // namespace engine
