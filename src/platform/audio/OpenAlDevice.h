#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/WavWriter.h"

namespace engine::audio {

// Sound through OpenAL Soft. Sources work out their own distance fade and direction, so the
// OpenAL listener stays at the origin and every voice is placed relative to it.
class OpenAlDevice : public AudioDevice {
public:
    // Opens the named output (empty: the system's default); nothing, and the reason, when it fails.
    static std::unique_ptr<OpenAlDevice> open(std::string_view outputName, std::string& error);
    // OpenAL's mix written into a WAV file instead of a sound card, rendered as the engine's
    // frames pass (`advance`), so a recording holds the game's seconds however fast it ran.
    static std::unique_ptr<OpenAlDevice> openRecording(const std::filesystem::path& wav, std::string& error);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    const char* name() const override { return "OpenAL"; }
    const std::string& outputName() const { return outputName_; }
    std::unique_ptr<Voice> createVoice() override;
    void advance(double seconds) override;

    // Makes this device's context the one OpenAL calls go to.
    void makeCurrent();
    // The buffer holding a clip's samples, uploaded on first use; 0 when it cannot be made.
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip);

private:
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        const AudioClip* key;
        ALuint id;
    };

    OpenAlDevice(ALCdevice* device, ALCcontext* context);
    void dropUnusedBuffers();

    struct Recording {
        static constexpr int kSampleRate = 44100;
        static constexpr int kChannels = 2;
        WavWriter wav;
        LPALCRENDERSAMPLESSOFT render;
        double due = 0;  // seconds not rendered yet, under one sample
        std::vector<std::int16_t> samples;
    };

    ALCdevice* device_;
    ALCcontext* context_;
    std::string outputName_;
    std::vector<Buffer> buffers_;
    std::unique_ptr<Recording> recording_;
};

}  // namespace engine::audio
