// Raycast vehicles: motor, brake and steering on a flat floor.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tests/physics/PhysicsTestUtil.h"

namespace engine::physics {
namespace {

using testing::kDt;
using testing::StepFor;

// A small truck: wheels 0, 1 front (left, right), 2, 3 rear.
class Truck : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::AddFloor(w);
        BodyDesc chassis = testing::DynamicBox({0, 1.2f, 0}, {0.9f, 0.4f, 2.f}, 1200.f);
        body = w.AddBody(chassis);
        std::array<WheelDesc, 4> wheels;
        // Offsets from the chassis centre, which spawns at y = 1.2, so the mounts sit at 1.0. Less
        // the 0.3 rest length and the 0.4 radius, the wheels start about 0.3 above the floor, and
        // the truck has to drop and settle before a test measures it.
        const glm::vec3 at[4] = {
            {-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            wheels[i].connection = at[i];
            wheels[i].radius = 0.4f;
            wheels[i].suspensionRestLength = 0.3f;
            wheels[i].isFront = i < 2;
        }
        car = w.AddVehicle(body, wheels);
        // A fatal failure here makes GoogleTest skip the test body, so no test drives an invalid
        // handle.
        ASSERT_NE(car, kNoVehicle);
        StepFor(w, 1.f);  // settle on the suspension
    }
    // Torque goes to each rear wheel, steering to the front pair. Both hold over later steps until
    // set again, and leaving out steer sets it to zero, so Drive(0.f) also straightens the wheels.
    void Drive(float torque, float steer = 0.f) {
        for (int i = 2; i < 4; ++i) w.SetMotorTorque(car, i, torque);
        for (int i = 0; i < 2; ++i) w.SetSteerAngle(car, i, steer);
    }
    void Brake(float torque) {
        for (int i = 0; i < 4; ++i) w.SetBrakeTorque(car, i, torque);
    }
    glm::vec3 Forward() const { return w.GetPose(body).rotation * glm::vec3(0, 0, 1); }
    float Speed() const { return glm::length(w.GetLinearVelocity(body)); }

    PhysicsWorld w;
    BodyId body{};
    VehicleId car{};
};

TEST_F(Truck, RestsOnItsWheels) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(w.IsWheelGrounded(car, i));
    EXPECT_LT(Speed(), 0.05f);
    const Pose wheel = w.GetWheelPose(car, 3);
    EXPECT_NEAR(wheel.position.y, 0.4f, 0.05f);  // wheel centre one radius above the floor
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle between them, so 0.999 allows about 5 degrees.
    EXPECT_NEAR(std::fabs(glm::dot(wheel.rotation, w.GetPose(body).rotation)), 1.f, 1e-3f);
    EXPECT_TRUE(w.IsWheelGrounded(car, 3)) << "reading a wheel's pose keeps its ground contact";
}

TEST_F(Truck, MotorDrivesForwardAndBackward) {
    for (const float torque : {1500.f, -1500.f}) {
        SCOPED_TRACE(torque);
        const glm::vec3 start = w.GetPose(body).position;
        Drive(torque);
        StepFor(w, 2.f);
        const glm::vec3 moved = w.GetPose(body).position - start;
        EXPECT_GT(moved.z * std::copysign(1.f, torque), 3.f);
        EXPECT_LT(std::fabs(moved.x), 0.2f);
        // Stops the truck so that leftover speed doesn't work against the opposite torque of the
        // next pass. The brake is then released, or it would hold the truck.
        Drive(0.f);
        Brake(3000.f);
        StepFor(w, 3.f);
        Brake(0.f);
    }
}

TEST_F(Truck, BrakeStopsTheCarAndHoldsItAgainstTheMotor) {
    Drive(1500.f);
    StepFor(w, 2.f);
    ASSERT_GT(Speed(), 4.f);
    Drive(0.f);
    Brake(3000.f);
    StepFor(w, 2.f);
    EXPECT_LT(Speed(), 0.1f);

    // A brake at least as strong as the motor keeps the car where it is.
    Drive(1500.f);
    const float z = w.GetPose(body).position.z;
    StepFor(w, 2.f);
    EXPECT_NEAR(w.GetPose(body).position.z, z, 0.05f);
    // The motor torque is still 1500 here, so releasing the brake alone must set the truck moving.
    Brake(0.f);
    StepFor(w, 1.f);
    EXPECT_GT(w.GetPose(body).position.z, z + 0.5f);
}

TEST_F(Truck, SteeringTurnsTowardsTheSign) {
    for (const float steer : {20.f, -20.f}) {
        SCOPED_TRACE(steer);
        // Taken anew in each pass, because the first turn leaves the truck with another heading
        // and place.
        const Pose start = w.GetPose(body);
        Drive(800.f, steer);
        StepFor(w, 0.2f);
        // The steered front wheel points towards the turn.
        const glm::vec3 wheelFwd = w.GetWheelPose(car, 0).rotation * glm::vec3(0, 0, 1);
        const glm::vec3 bodyRight = w.GetPose(body).rotation * glm::vec3(1, 0, 0);
        // The factor is steer itself, not just its sign, so with 20 the bound of 0.2 asks for a
        // dot product above 0.01.
        EXPECT_GT(glm::dot(wheelFwd, bodyRight) * steer, 0.2f);
        StepFor(w, 2.8f);
        const glm::vec3 f = Forward();
        const glm::vec3 startRight = start.rotation * glm::vec3(1, 0, 0);
        EXPECT_GT(glm::dot(f, startRight) * steer, 0.3f);
        EXPECT_GT(glm::dot(w.GetPose(body).position - start.position, startRight) * steer, 0.5f);
        Drive(0.f);
        Brake(3000.f);
        StepFor(w, 3.f);
        Brake(0.f);
    }
}

TEST_F(Truck, RemovingTheChassisRemovesTheVehicle) {
    // Only the chassis is removed; the vehicle handle must become invalid without a call of its
    // own.
    w.RemoveBody(body);
    EXPECT_FALSE(w.IsValidVehicle(car));
    w.Step(kDt);  // must not touch the removed chassis
}

}  // namespace
}  // namespace engine::physics
