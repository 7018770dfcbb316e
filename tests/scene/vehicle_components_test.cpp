// The drivable car: wheel colliders on a dynamic chassis, driven from the input axes.

#include "tests/scene/SceneTestUtil.h"

namespace engine::scenetest {
namespace {

struct Car : SceneFixture {
    GameObject* car = nullptr;
    VehicleController* controller = nullptr;
    Rigidbody* body = nullptr;
    GameObject* tyre = nullptr;  // visible rear-left wheel
    int started = 0, stopped = 0;

    void SetUp() override {
        Floor(100.f);
        world().Construct([&] {
            car = &Object("Car", {0, 1.2f, 0});
            car->AddComponent<BoxCollider>().setSize({1.8f, 0.8f, 4.f});
            body = &car->AddComponent<Rigidbody>();
            body->setMass(1200.f);
            controller = &car->AddComponent<VehicleController>();
            tyre = &Object("TyreRL");
            const glm::vec3 at[4] = {{-0.8f, -0.2f, 1.4f},
                                     {0.8f, -0.2f, 1.4f},
                                     {-0.8f, -0.2f, -1.4f},
                                     {0.8f, -0.2f, -1.4f}};
            for (int i = 0; i < 4; ++i) {
                auto& w =
                    Object("Wheel" + std::to_string(i), at[i], car).AddComponent<WheelCollider>();
                if (i == 2) w.visual = tyre;
            }
        });
        controller->onStartDriving.AddListener([this] { ++started; });
        controller->onStopDriving.AddListener([this] { ++stopped; });
        Seconds(1.f);  // settle on the suspension
    }
    float Z() const { return car->transform().position().z; }
};

TEST_F(Car, ParkedCarIgnoresTheThrottle) {
    eng.input().SetAxis("Vertical", 1.f);
    const float z = Z();
    Seconds(2.f);
    EXPECT_NEAR(Z(), z, 0.05f);
    for (WheelCollider* w : controller->wheels()) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_EQ(w->brakeTorque, controller->maxBrakeTorque);
    }
    EXPECT_EQ(started, 0);
}

TEST_F(Car, MotorDrivesForwardAndTheBrakeStopsIt) {
    controller->StartDriving();
    controller->StartDriving();  // already driving: no second event
    EXPECT_EQ(started, 1);
    eng.input().SetAxis("Vertical", 1.f);
    const float z0 = Z();
    Seconds(3.f);
    EXPECT_GT(Z() - z0, 3.f);
    EXPECT_GT(controller->forwardSpeed(), 2.f);
    auto wheels = controller->wheels();
    EXPECT_EQ(wheels[2]->motorTorque, controller->maxMotorTorque);  // rear wheels drive
    EXPECT_EQ(wheels[0]->motorTorque, 0.f);
    EXPECT_FALSE(wheels[0]->isFront() == wheels[2]->isFront());

    // The visible tyre sits where its physics wheel is: one radius above the floor.
    glm::vec3 pos;
    glm::quat rot;
    ASSERT_TRUE(controller->GetWheelPose(2, pos, rot));
    EXPECT_NEAR(pos.y, wheels[2]->radius, 0.05f);
    EXPECT_LT(glm::distance(tyre->transform().position(), pos), 0.2f);  // as of the last step

    // Reverse throttle slows it; then stopping the drive brakes to a halt.
    controller->StopDriving();
    EXPECT_EQ(stopped, 1);
    Seconds(3.f);
    EXPECT_LT(std::abs(controller->forwardSpeed()), 0.1f);
    const float parked = Z();
    Seconds(1.f);
    EXPECT_NEAR(Z(), parked, 0.02f);
}

TEST_F(Car, SteeringTurnsTowardsTheRight) {
    controller->StartDriving();
    eng.input().SetAxis("Vertical", 1.f);
    eng.input().SetAxis("Horizontal", 1.f);
    Seconds(3.f);
    EXPECT_GT(car->transform().position().x, 1.f);
    EXPECT_GT(car->transform().forward().x, 0.2f);
    EXPECT_EQ(controller->wheels()[0]->steerAngle, controller->maxSteerAngle);
    EXPECT_EQ(controller->wheels()[3]->steerAngle, 0.f);
}

}  // namespace
}  // namespace engine::scenetest
