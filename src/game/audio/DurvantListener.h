#pragma once

#include "platform/engine/Component.h"

// Places the game's ears: on a child of the chase camera, it rides with the camera while a race
// runs (from the booster shop's Play to the end of the run) and takes the UI camera's pose while
// none does. Shares its object with the engine's audio listener.
class DurvantListener : public engine::Component {
public:
    static bool RaceRuns();

    void start() override { Place(); }
    void lateUpdate() override { Place(); }

private:
    void Place();
};
