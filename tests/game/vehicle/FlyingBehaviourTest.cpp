/*
 * Checks a vehicle's climb, flight and descent at three levels: single update calls with a chosen
 * time step, the changes of state that calls and messages cause, and a whole climb run by engine
 * frames. The fixture builds a vehicle with a rigidbody and the flying behaviour. State, height
 * and speed are public fields, so a test can start from the middle of a flight.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/TimeManager.h"
#include "game/vehicle/FlyingBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using State = FlyingBehaviour::FlyingStates;

class Flight : public testing_support::EngineTest {
protected:
    // Gravity is off and the body's height is frozen, so the physics does not move the vehicle up
    // or down by itself and a change of height comes from the flying behaviour.
    Flight() {
        time = &engine.createObject("Time").addComponent<TimeManager>();
        auto& vehicle = engine.createObject("Vehicle");
        vehicle.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        body = &vehicle.addComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        body->setConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
        flight = &vehicle.addComponent<FlyingBehaviour>();
    }

    // Sets the body and the transform together, so that they agree on the starting height. The x
    // of 1 and z of 7 are not zero, so a height step that overwrote them would show.
    void PutAt(float y) {
        body->setPosition({1, y, 7});
        flight->transform().setPosition({1, y, 7});
    }
    float Y() const { return flight->transform().position().y; }

    // Declared as a member, so it exists before the constructor's body adds the collider and the
    // rigidbody.
    engine::PhysicsWorld physics{engine};
    TimeManager* time = nullptr;
    engine::Rigidbody* body = nullptr;
    FlyingBehaviour* flight = nullptr;
};

struct StepCase {
    const char* name;
    State state;
    float startY, flyingHeight, verticalSpeed, dt;
    int steps;
    float y;
    State after;
};

TEST_F(Flight, EachStateStepsTheHeightAndEndsWhereItShould) {
    // The climb from 4.5 at speed 2 for 0.5 s would reach 5.5 and is cut to 5. The descent from
    // 0.5 would reach -0.5 and is cut to 0. From 8 the first climbing step is already above 5, so
    // the height drops straight to 5.
    const StepCase cases[] = {
        {"a climb rises by speed x dt", State::TakeOff, 0, 5, 2, 0.5f, 1, 1, State::TakeOff},
        {"a climb ends at the flying height", State::TakeOff, 4.5f, 5, 2, 0.5f, 1, 5, State::Flying},
        {"a flying height below the present one ends the climb at once", State::TakeOff, 8, 5, 2, 0.02f, 1, 5,
         State::Flying},
        {"no vertical speed never ends a climb", State::TakeOff, 1, 5, 0, 0.5f, 100, 1, State::TakeOff},
        {"flying holds the flying height", State::Flying, 3, 5, 2, 0.5f, 1, 5, State::Flying},
        {"a descent sinks by speed x dt", State::Landing, 3, 5, 2, 0.5f, 1, 2, State::Landing},
        {"a descent ends on the road", State::Landing, 0.5f, 5, 2, 0.5f, 1, 0, State::None},
        {"no vertical speed never ends a descent", State::Landing, 3, 5, 0, 0.5f, 100, 3, State::Landing},
        {"on the ground nothing moves", State::None, 2, 5, 2, 0.5f, 10, 2, State::None},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        PutAt(c.startY);
        flight->state = c.state;
        flight->flyingHeight = c.flyingHeight;
        flight->verticalSpeed = c.verticalSpeed;
        for (int i = 0; i < c.steps; ++i) {
            // The state is read anew on each step, so a climb that ends in one step would go on as
            // flying in the next. Calling the updates directly gives them exactly the case's time
            // step.
            switch (flight->state) {
                case State::TakeOff: flight->UpdateTakeOff(c.dt); break;
                case State::Flying: flight->UpdateFlying(c.dt); break;
                case State::Landing: flight->UpdateLanding(c.dt); break;
                case State::None: break;
            }
        }
        EXPECT_FLOAT_EQ(Y(), c.y);
        EXPECT_EQ(flight->state, c.after);
        EXPECT_FLOAT_EQ(body->position().y, c.y);  // the body goes along
        EXPECT_FLOAT_EQ(flight->transform().position().x, 1);
        EXPECT_FLOAT_EQ(flight->transform().position().z, 7);
    }
}

TEST_F(Flight, MessagesAndTogglesLeadFromStateToState) {
    frames(1);
    EXPECT_EQ(flight->state, State::None);
    EXPECT_FALSE(flight->IsFLying());
    flight->TestFlying();
    EXPECT_EQ(flight->state, State::TakeOff);
    flight->TestFlying();  // climbing: stays
    EXPECT_EQ(flight->state, State::TakeOff);
    // Set by hand to skip the climb; only the change of state is under test.
    flight->state = State::Flying;
    engine::send(flight->gameObject(), "StartFlying");  // a new climb from where it is
    EXPECT_EQ(flight->state, State::TakeOff);
    flight->state = State::Flying;
    flight->TestFlying();
    EXPECT_EQ(flight->state, State::Landing);
    EXPECT_TRUE(flight->IsFLying());
    // EndFlying does not ask whether the vehicle is in the air: even from None it starts a
    // descent.
    flight->state = State::None;
    flight->EndFlying();
    EXPECT_EQ(flight->state, State::Landing);
}

// Height and speed keep their defaults here. After 1 s at speed 2 the vehicle is at about 2, and
// the tolerance of 0.05 allows for one step of 0.04. The pause adds nothing, and the last 2 s
// would lead to 6, so the climb ends at 5.
TEST_F(Flight, ClimbsToItsHeightInTheStepsOfTheMasterClockAndStandsStillWhilePaused) {
    frames(1, 0.02);
    engine::send(flight->gameObject(), "StartFlying");
    frames(50, 0.02);  // 1 s
    EXPECT_NEAR(Y(), 2, 0.05f);
    time->MasterSource()->Pause();
    frames(50, 0.02);
    EXPECT_NEAR(Y(), 2, 0.05f);
    time->MasterSource()->Resume();
    frames(100, 0.02);
    EXPECT_FLOAT_EQ(Y(), 5);
    EXPECT_EQ(flight->state, State::Flying);
}

}  // namespace
