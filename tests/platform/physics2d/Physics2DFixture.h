/*
 * Sets up what the 2D physics tests share: a 2D world bound to the engine, a step helper, and a
 * helper that creates a dynamic disc at depth 0.
 */
#pragma once

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace testing_support {

// An engine with a 2D physics world; each frame runs exactly one fixed step.
class Physics2DTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    void steps(int count) { frames(count, kStep); }

    engine::Rigidbody2D& disc(const char* name, engine::Vec2 position, float radius = 0.5f) {
        auto& object = engine.createObject(name);
        object.transform().setPosition({position.x, position.y, 0});
        object.addComponent<engine::CircleCollider2D>(radius);
        return object.addComponent<engine::Rigidbody2D>();
    }

    // Built after the inherited engine and destroyed before it, so objects left at teardown
    // outlive the world.
    engine::Physics2DWorld physics{engine};
};

}  // namespace testing_support
