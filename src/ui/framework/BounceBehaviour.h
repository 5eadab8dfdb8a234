#pragma once

#include "platform/engine/Component.h"

// An idle hop of 0.2 UI units: up with an ease-out in 0.2 s, down with a bounce in 0.5 s, on the
// master clock (so it stops while the run is paused). A tween on the object pauses it; it starts
// a fresh hop from its new height once the tween is gone.
class BounceBehaviour : public engine::Component {
public:
    static constexpr float animationDuration1 = 0.2f;
    static constexpr float animationDuration2 = 0.5f;
    static constexpr float kHeight = 0.2f;
    static constexpr float kNotStarted = -9999;

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    static float now();
    void restartClock(float at);

    float startTime_ = 0;
    float elapsedTime_ = 0;
    float startYPosition_ = kNotStarted;
    float startYPositionTemp_ = kNotStarted;
    int direction_ = 1;
};
