#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Math.h"

namespace engine::audio {

// What one voice should sound like now; its source works it out once per frame.
struct VoiceMix {
    bool sounding = false;  // playing, past its delay and not held by a pause
    double position = 0;    // seconds into the clip
    std::uint32_t cue = 0;  // changes whenever playback starts or jumps
    bool loop = false;
    float pitch = 1;
    float gain = 1;
    Vec3 direction;  // towards the sound in listener space; zero when centred
};

// One channel of sound on an output device.
class Voice {
public:
    virtual ~Voice() = default;
    virtual void setClip(std::shared_ptr<const AudioClip> clip) = 0;  // silences the voice
    virtual void apply(const VoiceMix& mix) = 0;
};

// Where sounds go: a sound card or nowhere.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    virtual std::unique_ptr<Voice> createVoice() = 0;
    // A device that mixes on the engine's clock rather than a sound card's (a recording) mixes
    // this many more seconds now; a sound card plays on by itself.
    virtual void advance(double /*seconds*/) {}
};

}  // namespace engine::audio
