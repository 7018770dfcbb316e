#pragma once
// Plain value types of the physics service. No Bullet types appear here so scene code can include
// this header without pulling in the physics library's headers.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {

// Bodies and vehicles are addressed by ids. 0 never names anything; ids are not reused within
// one world, so a stale id simply stops resolving.
using BodyId = uint32_t;
using VehicleId = uint32_t;
inline constexpr BodyId kNoBody = 0;
inline constexpr VehicleId kNoVehicle = 0;

// A layer is 0..31; a mask is a set of layers, bit n = layer n.
using LayerMask = uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask kDefaultRaycastLayers =
    kAllLayers & ~(LayerMask{1} << kIgnoreRaycastLayer);
constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << (layer & 31);
}

// Casts clamp "unlimited" lengths to this many world units.
inline constexpr float kMaxQueryDistance = 100000.f;
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Whether queries report trigger bodies.
enum class QueryTriggers { Ignore, Collide };

struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// A collision shape in the body's local space (before the body's scale).
//  Box:        halfExtents.
//  Sphere:     radius.
//  Capsule:    along local Y; radius, height = total height including the caps (>= 2 radius).
//  Mesh:       triangle soup (vertices + 3 indices per triangle). Meant for static and kinematic
//              bodies; a dynamic body with a mesh collides with the convex hull of its vertices.
//              Rays hit front faces only: the side that (v1 - v0) x (v2 - v0) points to.
//  ConvexHull: the convex hull of vertices.
// center offsets the shape from the body origin (local units, scaled with the body). For a
// dynamic body the centre of mass sits at center.
struct Shape {
    enum Kind { Box, Sphere, Capsule, Mesh, ConvexHull };
    Kind kind = Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 2.f;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    glm::vec3 center{0.f};

    static Shape MakeBox(const glm::vec3& halfExtents, const glm::vec3& center = glm::vec3{0.f});
    static Shape MakeSphere(float radius, const glm::vec3& center = glm::vec3{0.f});
    static Shape MakeCapsule(float radius, float height, const glm::vec3& center = glm::vec3{0.f});
    static Shape MakeMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    static Shape MakeConvexHull(std::vector<glm::vec3> vertices);

    // Flat colliders (2D triggers such as a prize wheel's segments and pointer) are thin 3D
    // solids: the convex outline in the local XY plane, extruded `depth` along local Z, centred
    // on z = 0. Choose depth larger than the z spread of the flat colliders that must meet. Keep
    // flat colliders in a world of their own (zero gravity) so they never meet the 3D scene.
    static Shape MakeFlatPolygon(std::span<const glm::vec2> outline, float depth = 1.f);
    static Shape MakeFlatBox(const glm::vec2& halfSize, float depth = 1.f,
                             const glm::vec2& center = glm::vec2{0.f});
};

// How a body takes part:
//  static     mass == 0 and not kinematic: never moves by itself; SetPose teleports it.
//  kinematic  moved only by SetPose/MovePose; pushes dynamic bodies, is not pushed.
//  dynamic    mass > 0 and not kinematic: gravity, impulses and contacts move it.
// A kinematic body keeps its mass for when it becomes dynamic again.
// A trigger reports overlaps (TriggerEvent) and has no contact response.
struct BodyDesc {
    Shape shape;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    bool isTrigger = false;
    int layer = 0;
    float mass = 0.f;
    bool kinematic = false;
    bool useGravity = true;
    bool enabled = true;
    uint64_t user = 0;
    float friction = 0.5f;
    // Resistance to rolling, for round goods that should come to rest (0 = roll freely).
    float rollingFriction = 0.f;
    float restitution = 0.f;
    float linearDamping = 0.f;
    float angularDamping = 0.05f;
};

struct Hit {
    BodyId body = kNoBody;
    uint64_t user = 0;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;  // along the cast direction from its origin
};

// One event per overlapping pair and transition. `trigger` is a trigger body; when both bodies are
// triggers, `trigger` is the one with the smaller id. Deliver the callback to both sides.
// The user values are copied in so events stay usable after a body has been removed.
struct TriggerEvent {
    enum Kind { Enter, Stay, Exit };
    Kind kind = Enter;
    BodyId trigger = kNoBody;
    BodyId other = kNoBody;
    uint64_t triggerUser = 0;
    uint64_t otherUser = 0;
};

// A raycast wheel hung from the chassis. The chassis frame is +X right, +Y up, +Z forward;
// the wheel's ray points along -Y from `connection`.
struct WheelDesc {
    glm::vec3 connection{0.f};  // suspension top, chassis local (relative to the chassis pose)
    float radius = 0.4f;
    float suspensionRestLength = 0.3f;
    bool isFront = false;
    float suspensionStiffness = 20.f;  // per unit of chassis mass (1/s^2)
    float dampingCompression = 2.6f;
    float dampingRelaxation = 4.f;
    float maxSuspensionTravel = -1.f;  // metres; < 0: the rest length
    float frictionSlip = 1.5f;         // tyre grip, like a friction coefficient
    float rollInfluence = 0.1f;        // 1 = physical roll torque, less keeps the car upright
    float maxSuspensionForce = 100000.f;
};

struct WorldSettings {
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    // Dynamic bodies slower than these for two seconds fall asleep until something touches them.
    float sleepLinearSpeed = 0.08f;
    float sleepAngularSpeed = 0.1f;
    int solverIterations = 10;
};

}  // namespace engine::physics
