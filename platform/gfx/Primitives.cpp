/*
 * Generates unit-sized meshes for the primitive kinds. BuildPrimitive picks a tessellation and
 * either emits quads directly for boxes and planes or describes a profile that Lathe spins around
 * the Y axis. Both routes feed a Builder, which gives every facet its own vertices for flat
 * shading, and its Finish step then adds the smooth normals.
 */
#include "platform/gfx/Primitives.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::gfx {
namespace {

// Kept low on purpose: the faceted look is the style, and shelves hold hundreds of these.
struct Tessellation {
    int segments;     // around the Y axis
    int sphereRings;  // pole to pole
    int capRings;     // per capsule hemisphere
};
constexpr Tessellation kNormalDetail{12, 8, 3};
constexpr Tessellation kLowDetail{8, 6, 2};

// Collects facets without sharing vertices between them, since neighbours need different normals.
// Indices are 16-bit, so a mesh must stay below 65536 vertices; the normal sphere uses 360. Use a
// Builder once, because Finish moves the mesh out.
class Builder {
  public:
    // Corners counter-clockwise as seen from the side the face shows.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub,
              glm::vec2 uc, glm::vec2 ud) {
        // The cross product of the diagonals gives the outward normal for counter-clockwise
        // corners and treats all four corners alike.
        const glm::vec3 n = glm::normalize(glm::cross(c - a, d - b));
        const auto base = static_cast<std::uint16_t>(mesh_.vertices.size());
        mesh_.vertices.push_back({a, n, n, ua});
        mesh_.vertices.push_back({b, n, n, ub});
        mesh_.vertices.push_back({c, n, n, uc});
        mesh_.vertices.push_back({d, n, n, ud});
        for (int i : {0, 1, 2, 0, 2, 3}) {
            mesh_.indices.push_back(static_cast<std::uint16_t>(base + i));
        }
    }

    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const auto base = static_cast<std::uint16_t>(mesh_.vertices.size());
        mesh_.vertices.push_back({a, n, n, ua});
        mesh_.vertices.push_back({b, n, n, ub});
        mesh_.vertices.push_back({c, n, n, uc});
        for (int i : {0, 1, 2}) mesh_.indices.push_back(static_cast<std::uint16_t>(base + i));
    }

    // Smooth normals: the normalised sum of the distinct facet normals meeting at each
    // position, so a box corner points along its diagonal however its faces are split.
    MeshData Finish() {
        using Key = std::tuple<long, long, long>;
        // Rounding to 1/10000 of a unit makes positions that differ by float error, such as both
        // ends of a lathe seam, share one key.
        auto quantise = [](glm::vec3 p) {
            return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
        };
        std::map<Key, std::vector<glm::vec3>> normalsAt;
        for (const auto& v : mesh_.vertices) {
            auto& list = normalsAt[quantise(v.position)];
            bool seen = false;
            // Normals within about 0.8 degrees count as the same, so a face split into several
            // facets is not weighted more than once.
            for (const auto& n : list) seen = seen || glm::dot(n, v.normal) > 0.9999f;
            if (!seen) list.push_back(v.normal);
        }
        for (auto& v : mesh_.vertices) {
            glm::vec3 sum(0.0f);
            for (const auto& n : normalsAt[quantise(v.position)]) sum += n;
            // Opposing normals can cancel out to zero, which cannot be normalised; the facet
            // normal stands in.
            v.smoothNormal = glm::length(sum) > 1e-6f ? glm::normalize(sum) : v.normal;
        }
        return std::move(mesh_);
    }

  private:
    MeshData mesh_;
};

struct ProfilePoint {
    float radius;
    float y;
};

// Surface of revolution around Y from a profile running top to bottom. Points of zero
// radius become poles (triangle fans), so flat caps and apexes come out of the same loop.
MeshData Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    Builder b;
    std::vector<float> along(profile.size(), 0.0f);
    for (std::size_t i = 1; i < profile.size(); ++i) {
        // Distance along the profile drives v, so textures are not squeezed on short bands. For
        // the cylinder the steps are 0.5, 1 and 0.5, which puts the side between v = 0.25 and
        // 0.75. The profile needs a non-zero total length.
        along[i] = along[i - 1] + std::hypot(profile[i].radius - profile[i - 1].radius,
                                             profile[i].y - profile[i - 1].y);
    }
    const float total = along.back();
    // Increasing angle runs counter-clockwise seen from above.
    auto point = [&](std::size_t i, int k) {
        const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        return glm::vec3(profile[i].radius * std::cos(a), profile[i].y,
                         -profile[i].radius * std::sin(a));
    };
    auto uv = [&](std::size_t i, int k) {
        return glm::vec2(static_cast<float>(k) / static_cast<float>(segments), along[i] / total);
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const std::size_t lo = i + 1;  // lower ring
        for (int k = 0; k < segments; ++k) {
            // Lower edge first, then upper edge backwards, is counter-clockwise from outside.
            // Swapping corners would flip both the normal and the side that culling removes.
            const glm::vec3 a = point(lo, k), bb = point(lo, k + 1);
            const glm::vec3 c = point(i, k + 1), d = point(i, k);
            const bool upperPole = profile[i].radius < 1e-5f;
            const bool lowerPole = profile[lo].radius < 1e-5f;
            if (upperPole && lowerPole) continue;
            if (upperPole) {
                // A pole has no angle of its own, so each fan triangle takes the u halfway across
                // its segment.
                const glm::vec2 tip((static_cast<float>(k) + 0.5f) / static_cast<float>(segments),
                                    uv(i, k).y);
                b.Triangle(a, bb, c, uv(lo, k), uv(lo, k + 1), tip);
            } else if (lowerPole) {
                const glm::vec2 tip((static_cast<float>(k) + 0.5f) / static_cast<float>(segments),
                                    uv(lo, k).y);
                b.Triangle(a, c, d, tip, uv(i, k + 1), uv(i, k));
            } else {
                b.Quad(a, bb, c, d, uv(lo, k), uv(lo, k + 1), uv(i, k + 1), uv(i, k));
            }
        }
    }
    return b.Finish();
}

MeshData Box() {
    Builder b;
    // Per-face axes; u must point right and v up as seen from outside, or the winding and the
    // texture would be mirrored.
    struct Face {
        glm::vec3 n, u, v;  // u x v = n
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Face& f : faces) {
        const glm::vec3 c = f.n * 0.5f;
        b.Quad(c - 0.5f * f.u - 0.5f * f.v, c + 0.5f * f.u - 0.5f * f.v,
               c + 0.5f * f.u + 0.5f * f.v, c - 0.5f * f.u + 0.5f * f.v, {0, 1}, {1, 1}, {1, 0},
               {0, 0});
    }
    return b.Finish();
}

MeshData Plane() {
    Builder b;
    b.Quad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1}, {1, 1},
           {1, 0}, {0, 0});
    return b.Finish();
}

// Quarter circle from top to bottom with rings + 1 points. The angle runs 0 to 90 degrees for the
// top half and 90 to 180 for the bottom; with 3 rings the top uses 0, 30, 60 and 90.
std::vector<ProfilePoint> HemisphereRings(float radius, float centreY, bool top, int rings) {
    std::vector<ProfilePoint> out;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float phi = top ? t * glm::half_pi<float>() : glm::half_pi<float>() * (1.0f + t);
        out.push_back({radius * std::sin(phi), centreY + radius * std::cos(phi)});
    }
    return out;
}

}  // namespace

std::string_view PrimitiveName(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Box:
            return "box";
        case PrimitiveKind::Cylinder:
            return "cylinder";
        case PrimitiveKind::Sphere:
            return "sphere";
        case PrimitiveKind::Capsule:
            return "capsule";
        case PrimitiveKind::Plane:
            return "plane";
        case PrimitiveKind::Cone:
            return "cone";
    }
    return "?";
}

MeshData BuildPrimitive(PrimitiveKind kind, MeshDetail detail) {
    const Tessellation t = detail == MeshDetail::Low ? kLowDetail : kNormalDetail;
    switch (kind) {
        case PrimitiveKind::Box:
            return Box();
        case PrimitiveKind::Plane:
            return Plane();
        case PrimitiveKind::Cylinder:
            // The points at radius 0 close the caps. Each cap edge is a separate band, so it keeps
            // a hard crease against the side.
            return Lathe({{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}}, t.segments);
        case PrimitiveKind::Cone:
            return Lathe({{0.0f, 0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}}, t.segments);
        case PrimitiveKind::Sphere: {
            std::vector<ProfilePoint> profile;
            for (int i = 0; i <= t.sphereRings; ++i) {
                // At the last ring sin(pi) is not exactly zero in float; Lathe's 1e-5 threshold
                // still treats it as a pole.
                const float phi =
                    glm::pi<float>() * static_cast<float>(i) / static_cast<float>(t.sphereRings);
                profile.push_back({0.5f * std::sin(phi), 0.5f * std::cos(phi)});
            }
            return Lathe(profile, t.segments);
        }
        case PrimitiveKind::Capsule: {
            const float r = 0.25f;
            // The hemisphere centres sit at y = 0.25 and -0.25. The last upper ring and the first
            // lower ring both have radius 0.25, so the band between them becomes the straight
            // body.
            auto profile = HemisphereRings(r, 0.5f - r, true, t.capRings);
            const auto lower = HemisphereRings(r, -0.5f + r, false, t.capRings);
            profile.insert(profile.end(), lower.begin(), lower.end());
            return Lathe(profile, t.segments);
        }
    }
    return {};
}

}  // namespace engine::gfx
