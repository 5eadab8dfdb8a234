/*
 * Sets up what the 3D physics tests share: a world bound to the engine, helpers that place static
 * boxes and dynamic spheres in it, and a tolerance check for vectors. Tests create objects,
 * advance with steps(), then read velocities and transforms, so expected values can be worked out
 * in multiples of kStep.
 */
#pragma once

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace testing_support {

// An engine with a physics world; each frame runs exactly one fixed step.
class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    void steps(int count) { frames(count, kStep); }

    engine::GameObject& staticBox(const char* name, engine::Vec3 position, engine::Vec3 size) {
        auto& object = engine.createObject(name);
        object.transform().setPosition(position);
        object.addComponent<engine::BoxCollider>(size);
        return object;
    }

    engine::Rigidbody& ball(const char* name, engine::Vec3 position, float radius = 0.5f) {
        auto& object = engine.createObject(name);
        object.transform().setPosition(position);
        object.addComponent<engine::SphereCollider>(radius);
        return object.addComponent<engine::Rigidbody>();
    }

    // A member of the derived fixture, so it is built after the inherited engine and destroyed
    // before it; objects still alive at teardown outlive the world.
    engine::PhysicsWorld physics{engine};
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
