#pragma once
// The low-poly shapes every scene object is built from. Each fits the unit box centred on
// the origin, so a model matrix's scale is the object's size in metres:
//   Box       1 x 1 x 1
//   Cylinder  diameter 1, height 1, axis Y
//   Sphere    diameter 1
//   Capsule   diameter 0.5, height 1 (hemispherical ends), axis Y
//   Plane     1 x 1 in XZ at y = 0, facing +Y
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::gfx {

enum class PrimitiveKind : std::uint8_t { Box, Cylinder, Sphere, Capsule, Plane, Cone };
inline constexpr std::array<PrimitiveKind, 6> kAllPrimitiveKinds{
    PrimitiveKind::Box,     PrimitiveKind::Cylinder, PrimitiveKind::Sphere,
    PrimitiveKind::Capsule, PrimitiveKind::Plane,    PrimitiveKind::Cone};
std::string_view PrimitiveName(PrimitiveKind kind);

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;        // facet normal: flat shading
    glm::vec3 smoothNormal;  // averaged over coincident vertices: used to inflate outlines
    glm::vec2 uv;            // v = 0 at the top, like image rows
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles, counter-clockwise seen from outside
    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// Low detail is for passes where facets cannot be seen, such as the blurred shadow map.
enum class MeshDetail : std::uint8_t { Normal, Low };

MeshData BuildPrimitive(PrimitiveKind kind, MeshDetail detail = MeshDetail::Normal);

}  // namespace engine::gfx
