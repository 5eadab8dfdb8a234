#pragma once

#include "platform/audio/AudioDevice.h"

namespace engine::audio {

// The device when there is no sound output (and in tests): voices make no sound. Sources
// keep their state and timing all the same, since those live with the sources.
class SilentDevice : public AudioDevice {
public:
    const char* name() const override { return "silent"; }
    std::unique_ptr<Voice> createVoice() override;
};

}  // namespace engine::audio
