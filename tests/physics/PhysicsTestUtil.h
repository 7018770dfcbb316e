#pragma once
// Small scene builders shared by the physics tests.

#include "platform/physics/PhysicsWorld.h"

namespace engine::physics::testing {

constexpr float kDt = 1.f / 50.f;

inline BodyDesc StaticBox(const glm::vec3& pos, const glm::vec3& half, int layer = 0) {
    BodyDesc d;
    d.shape = Shape::MakeBox(half);
    d.position = pos;
    d.layer = layer;
    return d;
}

inline BodyDesc DynamicBox(const glm::vec3& pos, const glm::vec3& half, float mass = 1.f) {
    BodyDesc d = StaticBox(pos, half);
    d.mass = mass;
    return d;
}

// A 100 x 100 floor whose top face is y = 0.
inline BodyId AddFloor(PhysicsWorld& w, int layer = 0) {
    return w.AddBody(StaticBox({0.f, -0.5f, 0.f}, {50.f, 0.5f, 50.f}, layer));
}

inline void StepFor(PhysicsWorld& w, float seconds) {
    const int steps = int(seconds / kDt + 0.5f);
    for (int i = 0; i < steps; ++i) w.Step(kDt);
}

}  // namespace engine::physics::testing
