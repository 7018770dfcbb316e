// Shape descriptions and their Bullet counterparts.

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"

namespace engine::physics {

namespace {

// Describes collision shapes as plain data and builds Bullet shapes from those descriptions. The
// Make functions record unscaled values, and BuildShape later bakes the body's scale into the
// sizes or vertices. Sizes are clamped to a small minimum so that flat or empty input still gives
// a valid shape. BuildShape does not read center, so that offset has to be applied outside the
// built shape.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.01f;

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

std::unique_ptr<btCollisionShape> MakeHull(const std::vector<glm::vec3>& vertices,
                                           const glm::vec3& scale) {
    // Keeps the result a valid convex shape even with no points.
    if (vertices.empty()) return std::make_unique<btSphereShape>(kMinExtent);
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update for each point, so recalcLocalAabb must follow once
    // all are added.
    for (const glm::vec3& v : vertices) hull->addPoint(detail::ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace

Shape Shape::MakeBox(const glm::vec3& halfExtents, const glm::vec3& center) {
    Shape s;
    s.kind = Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

Shape Shape::MakeSphere(float radius, const glm::vec3& center) {
    Shape s;
    s.kind = Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

Shape Shape::MakeCapsule(float radius, float height, const glm::vec3& center) {
    Shape s;
    s.kind = Capsule;
    s.radius = radius;
    s.height = height;
    s.center = center;
    return s;
}

Shape Shape::MakeMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    Shape s;
    s.kind = Mesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
}

Shape Shape::MakeConvexHull(std::vector<glm::vec3> vertices) {
    Shape s;
    s.kind = ConvexHull;
    s.vertices = std::move(vertices);
    return s;
}

Shape Shape::MakeFlatPolygon(std::span<const glm::vec2> outline, float depth) {
    std::vector<glm::vec3> v;
    v.reserve(outline.size() * 2);
    // The sign of depth does not matter: 2 and -2 both span z from -1 to 1.
    const float h = 0.5f * std::fabs(depth);
    for (const glm::vec2& p : outline) {
        v.emplace_back(p.x, p.y, -h);
        v.emplace_back(p.x, p.y, h);
    }
    // Four outline points become eight vertices. As a hull, any inward notch in the outline is
    // filled.
    return MakeConvexHull(std::move(v));
}

Shape Shape::MakeFlatBox(const glm::vec2& halfSize, float depth, const glm::vec2& center) {
    return MakeBox({halfSize.x, halfSize.y, 0.5f * std::fabs(depth)}, {center.x, center.y, 0.f});
}

namespace detail {

// needConvex affects only meshes, which are then replaced by the hull of their vertices.
BuiltShape BuildShape(const Shape& shape, const glm::vec3& scale, bool needConvex) {
    BuiltShape out;
    switch (shape.kind) {
        case Shape::Box: {
            const glm::vec3 h =
                glm::max(glm::abs(shape.halfExtents * scale), glm::vec3(kMinExtent));
            // Half extents (1, 0.08, 1) get a margin of 0.25 * 0.08 = 0.02, while (1, 1, 1) keeps
            // the full 0.04.
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // The margin lies inside a box; keep it well inside thin ones.
            box->setMargin(std::min(kBoxMargin, 0.25f * std::min({h.x, h.y, h.z})));
            out.shape = std::move(box);
            break;
        }
        case Shape::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: scale (1, -3, 2) triples the
            // radius.
            const float s = std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
            out.shape = std::make_unique<btSphereShape>(std::max(shape.radius * s, kMinExtent));
            break;
        }
        case Shape::Capsule: {
            const float r = std::max(shape.radius * MaxAbs(scale.x, scale.z), kMinExtent);
            const float h = std::fabs(shape.height * scale.y);
            // Bullet wants the length between the cap centres: total height 2 with radius 0.5
            // gives 1. Anything shorter than its two caps becomes a sphere.
            out.shape = std::make_unique<btCapsuleShape>(r, std::max(h - 2.f * r, 0.f));
            break;
        }
        case Shape::ConvexHull:
            out.shape = MakeHull(shape.vertices, scale);
            break;
        case Shape::Mesh: {
            if (needConvex) {
                out.shape = MakeHull(shape.vertices, scale);
                break;
            }
            out.convex = false;
            auto mesh = std::make_unique<btTriangleMesh>(true, false);
            const int n = static_cast<int>(shape.vertices.size());
            // Passing false turns off merging of equal vertices, which would shift positions and
            // break the indices used below.
            for (const glm::vec3& v : shape.vertices) mesh->findOrAddVertex(ToBt(v * scale), false);
            // A mirroring scale turns the winding inside out; undo it so front faces stay front.
            const bool mirrored = scale.x * scale.y * scale.z < 0.f;
            // An incomplete last triple is ignored: 7 indices give 2 triangles.
            for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
                const uint32_t a = shape.indices[i];
                uint32_t b = shape.indices[i + 1];
                uint32_t c = shape.indices[i + 2];
                // Drops only the triangle with the bad index and keeps the rest.
                if (a >= uint32_t(n) || b >= uint32_t(n) || c >= uint32_t(n)) continue;
                if (mirrored) std::swap(b, c);
                mesh->addTriangleIndices(int(a), int(b), int(c));
            }
            // There is nothing to build a tree from, so the body gets a shape that collides with
            // nothing.
            if (mesh->getNumTriangles() == 0) {
                out.shape = std::make_unique<btEmptyShape>();
                break;
            }
            out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            // The Bullet shape only points at the triangle data, so the mesh must live at least as
            // long as the shape.
            out.mesh = std::move(mesh);
            break;
        }
    }
    return out;
}

}  // namespace detail
}  // namespace engine::physics
