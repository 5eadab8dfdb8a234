#pragma once

#include "platform/engine/Component.h"

// A plain stand-in for the player's car: drives along the road the track follower reports, at a
// steady speed, keeping to its lane and moving over a lane now and then.
class KinematicCar : public engine::Component {
public:
    float speed = 60;             // metres a second
    float laneChangeEvery = 350;  // metres between lane changes; 0 or less: never
    int lane = 2;

    void update() override;

private:
    float nextLaneChange_ = 0;
    int laneStep_ = 1;
};
