#pragma once
// What the window client draws for an object: one low-poly primitive, placed in the object's
// space. Plain data; an object may carry several to build a compound model (a shelf from boxes,
// a customer from a capsule and a sphere), or children with their own.
//
// The primitives fit the unit box centred on their origin (see the renderer's primitives):
// Box 1x1x1, Cylinder and Sphere of diameter 1, Capsule 0.5 wide and 1 tall, Plane 1x1 facing +Y,
// Cone with its base at y = -0.5. `scale` gives the size in the object's units.

#include "platform/engine/Object.h"
#include "platform/scene/Material.h"

#include <string>

namespace engine {

enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane, Cone };
SM_ENUM(PrimitiveShape, Box, Cylinder, Sphere, Capsule, Plane, Cone)


class MeshRenderer : public Component {
    SM_COMPONENT(MeshRenderer, shape, color, texture, material, uvTiling, castShadows, offset,
                 rotation, scale)
  public:
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec4 color{1.f};  // RGBA, sRGB; alpha below 1 draws see-through
    std::string texture;   // resource path of an image, empty for none
    std::string material;  // resource path of a shared Material; its texture replaces `texture`
    glm::vec2 uvTiling{1.f};
    bool castShadows = true;
    glm::vec3 offset{0.f};    // primitive centre in the object's local space
    glm::vec3 rotation{0.f};  // Euler degrees, applied Z, X, Y like transforms
    glm::vec3 scale{1.f};

    // Places the unit primitive in the world.
    glm::mat4 ModelMatrix() const;
    // Drawn this frame: enabled on an active object.
    bool visible() const { return isActiveAndEnabled(); }
    // An outline highlight shown on this object or one above it.
    bool outlined() const;
    // The texture and colour drawn: the material's when one is named and registered.
    std::string drawnTexture() const;
    glm::vec4 drawnColor() const;
};

}  // namespace engine
