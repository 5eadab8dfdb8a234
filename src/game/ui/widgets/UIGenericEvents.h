#pragma once

#include "platform/engine/Component.h"

// Events that the scene's UI animations call by name.
class UIGenericEvents : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("UnlockAndShakeCam", &UIGenericEvents::UnlockAndShakeCam);
        c.message("PlayNewMissionSound", &UIGenericEvents::PlayNewMissionSound);
    }

    // A short shake of the main camera with the unlock sound.
    void UnlockAndShakeCam();
    void PlayNewMissionSound();
};
