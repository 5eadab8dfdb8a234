#pragma once

#include "platform/engine/Component.h"

// The flight of the ufo and the plane: each physics step it climbs to, holds or descends from
// the flying height, setting the height of the vehicle's body directly (x and z stay). The
// pick-ups read flyingHeight to draw their collection effect lower while a flyer is in use.
class FlyingBehaviour : public engine::Component {
public:
    enum class FlyingStates { None = 0, TakeOff = 1, Flying = 2, Landing = 3 };

    static void describe(auto& c) { c.message("StartFlying", &FlyingBehaviour::StartFlying); }

    float flyingHeight = 5;  // world y, metres
    float verticalSpeed = 2;  // metres per second of the climb and the descent
    FlyingStates state = FlyingStates::None;

    void StartFlying() { state = FlyingStates::TakeOff; }
    void EndFlying() { state = FlyingStates::Landing; }
    void TestFlying();  // on the ground: take off; flying: land
    bool IsFLying() const { return state != FlyingStates::None; }

    void UpdateTakeOff(float dt);
    void UpdateFlying(float dt);
    void UpdateLanding(float dt);

    void awake() override { state = FlyingStates::None; }
    void fixedUpdate() override;

private:
    float Height() const;
    void SetHeight(float y);
};
