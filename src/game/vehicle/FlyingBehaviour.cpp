#include "game/vehicle/FlyingBehaviour.h"

#include "game/run/MasterClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

void FlyingBehaviour::TestFlying() {
    if (state == FlyingStates::None) state = FlyingStates::TakeOff;
    else if (state == FlyingStates::Flying) state = FlyingStates::Landing;
}

// The step reads the master clock's frame step, so a paused game holds the vehicle where it is.
void FlyingBehaviour::fixedUpdate() {
    const float dt = MasterDeltaTime();
    switch (state) {
        case FlyingStates::TakeOff: UpdateTakeOff(dt); break;
        case FlyingStates::Flying: UpdateFlying(dt); break;
        case FlyingStates::Landing: UpdateLanding(dt); break;
        case FlyingStates::None: break;
    }
}

void FlyingBehaviour::UpdateTakeOff(float dt) {
    const float y = Height() + verticalSpeed * dt;
    if (y > flyingHeight) {
        SetHeight(flyingHeight);
        state = FlyingStates::Flying;
        return;
    }
    SetHeight(y);
}

void FlyingBehaviour::UpdateFlying(float) { SetHeight(flyingHeight); }

void FlyingBehaviour::UpdateLanding(float dt) {
    const float y = Height() - verticalSpeed * dt;
    if (y < 0) {
        SetHeight(0);
        state = FlyingStates::None;
        return;
    }
    SetHeight(y);
}

float FlyingBehaviour::Height() const { return transform().position().y; }

// The body is moved with its object, so the physics step keeps the new height.
void FlyingBehaviour::SetHeight(float y) {
    engine::Vec3 position = transform().position();
    position.y = y;
    transform().setPosition(position);
    if (engine::Rigidbody* body = getComponent<engine::Rigidbody>()) body->setPosition(position);
}
