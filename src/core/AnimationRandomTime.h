#pragma once

#include "core/MersenneRandomGenerator.h"
#include "platform/engine/Component.h"

// On start, plays its object's animation from a random point of the default clip, so that objects
// sharing one looping animation move out of step.
class AnimationRandomTime : public engine::Component {
public:
    void start() override;

private:
    QRT::Core::MersenneRandomGenerator random_;
};
