#pragma once

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "game/vehicle/VehiclePhysicsSimple.h"
#include "game/vehicle/VehicleSimpleTest.h"
#include "game/vehicle/VehiclesManager.h"
#include "game/vehicle/WheelRay.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace testing_support {

// An engine with a physics world (one fixed step per frame), a vehicles manager and a floor
// whose top lies at y = 0.
class VehicleTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr float kMass = 300;
    static constexpr float kGravity = 9.81f;

    VehicleTest() {
        manager = &engine.createObject("Vehicles").addComponent<VehiclesManager>();
        floor("Floor", {0, -0.5f, 0}, {400, 1, 400});
    }

    void steps(int count) { frames(count, kStep); }

    engine::GameObject& floor(const char* name, engine::Vec3 centre, engine::Vec3 size) {
        auto& object = engine.createObject(name);
        object.transform().setPosition(centre);
        object.addComponent<engine::BoxCollider>(size);
        return object;
    }

    // A 1.6 x 1 x 3.6 m car on four wheels at the bottom of its box, resting on its springs at
    // y = 0.85, and set up by VehicleSimpleTest unless it is driven otherwise.
    engine::GameObject& car(engine::Vec3 position = {0, 0.85f, 0}, bool managed = true) {
        auto& object = engine.createObject("Car");
        object.transform().setPosition(position);
        object.addComponent<engine::BoxCollider>(engine::Vec3{1.6f, 1, 3.6f});
        object.addComponent<engine::Rigidbody>().setMass(kMass);
        object.addComponent<WheelRay>().positions = {
            {-0.8f, -0.5f, 1.2f}, {0.8f, -0.5f, 1.2f}, {-0.8f, -0.5f, -1.2f}, {0.8f, -0.5f, -1.2f}};
        object.addComponent<VehiclePhysicsSimple>();
        if (managed) object.addComponent<VehicleSimpleTest>();
        return object;
    }

    engine::PhysicsWorld physics{engine};
    VehiclesManager* manager = nullptr;
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
