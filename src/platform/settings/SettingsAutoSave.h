#pragma once

#include "platform/engine/FrameSystem.h"

namespace engine {

// Saves the current settings when the application pauses or quits.
class SettingsAutoSave : public FrameSystem {
public:
    void applicationPause(bool paused) override;
    void applicationQuit() override;
};

}  // namespace engine
