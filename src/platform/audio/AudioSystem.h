#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Spatial.h"
#include "platform/engine/FrameSystem.h"

namespace engine::audio {

class AudioListener;
class AudioSource;

enum class AudioBackend { Silent, OpenAl, Recording };

// The backend that engines open their audio with from now on; silent until a program asks
// for OpenAL (tests never need a sound card).
void preferBackend(AudioBackend backend);
// From now on engines record their sound into this WAV file (OpenAL's mix, one frame's unscaled
// time of it per frame) instead of playing it.
void recordInto(std::filesystem::path wav);
// A device of that backend (a recording goes to the file recordInto named); OpenAL falls back to the silent device, with a log line, when
// there is no output (or none of that name).
std::unique_ptr<AudioDevice> openDevice(AudioBackend backend, std::string_view outputName = {});

// An engine's audio: the device, the audio clock, the listener volume and pause, and the
// sources and listeners, which register themselves. The audio clock follows real time, not
// the time scale, and stands still while audio is paused by the listener or the application.
// Each frame, after lateUpdate, every source hands its voices their mix.
class AudioSystem : public FrameSystem {
public:
    AudioSystem();  // with a device of the preferred backend

    AudioDevice& device() { return *device_; }
    double clock() const { return clock_; }

    float volume() const { return volume_; }
    void setVolume(float volume);
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool held() const { return paused_ || applicationPaused_; }

    void add(AudioSource& source);
    void remove(AudioSource& source);
    void add(AudioListener& listener);
    void remove(AudioListener& listener);
    ListenerPose listenerPose() const;  // of the first enabled listener; the origin without one

    void frameStart() override;
    void render() override;
    void applicationPause(bool paused) override;

private:
    void mixAll();

    std::unique_ptr<AudioDevice> device_;
    double clock_ = 0;
    float volume_ = 1;
    bool paused_ = false;
    bool applicationPaused_ = false;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

// The current engine's audio, made on first use.
AudioSystem& audioSystem();

}  // namespace engine::audio
