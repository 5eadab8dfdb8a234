/*
 * Opens an OpenAL context either on a sound output or on a loopback device whose mix goes into a
 * WAV file, and keeps one uploaded sample buffer per clip for its voices to share. OpenAL calls
 * act on whichever context is current, so this device's own is made current before buffers are
 * touched. Buffers refer to their clips weakly and are freed once the clip has gone, at the next
 * request for a buffer or with the device.
 */
#include "platform/audio/OpenAlDevice.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/audio/OpenAlVoice.h"
#include "platform/engine/Log.h"

namespace engine::audio {

std::unique_ptr<OpenAlDevice> OpenAlDevice::open(std::string_view outputName, std::string& error) {
    std::string name(outputName);
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) {
        error = name.empty() ? "no default sound output" : "no sound output named \"" + name + "\"";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        error = "the sound output refused a context (error " + std::to_string(alcGetError(device)) + ")";
        alcCloseDevice(device);
        return nullptr;
    }
    auto result = std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
    if (const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER)) result->outputName_ = specifier;
    return result;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openRecording(const std::filesystem::path& wav, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL cannot render into memory (no ALC_SOFT_loopback)";
        return nullptr;
    }
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!device || !render) {
        error = "OpenAL refused a loopback device";
        return nullptr;
    }
    // Must agree with the WAV writer below and with the samples advance passes on: interleaved
    // 16-bit stereo at 44100 Hz. The closing 0 ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, Recording::kSampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        error = "the loopback device refused a context (error " + std::to_string(alcGetError(device)) + ")";
        alcCloseDevice(device);
        return nullptr;
    }
    auto result = std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
    result->outputName_ = wav.string();
    result->recording_.reset(new Recording{WavWriter(wav, Recording::kChannels, Recording::kSampleRate), render, 0, {}});
    // Returning from here destroys result, which closes the context and the device again.
    if (!result->recording_->wav.good()) {
        error = "cannot write the recording " + wav.string();
        return nullptr;
    }
    return result;
}

void OpenAlDevice::advance(double seconds) {
    if (!recording_ || seconds <= 0) return;
    Recording& r = *recording_;
    // Counted in sample frames; the fraction left after rounding down carries over, so the
    // recording doesn't drift. At 144 engine frames a second each adds 306.25: 306 are rendered
    // three times, then 307.
    r.due += seconds * Recording::kSampleRate;
    const double frames = std::floor(r.due);
    r.due -= frames;
    if (frames <= 0) return;
    r.samples.resize(static_cast<std::size_t>(frames) * Recording::kChannels);
    makeCurrent();
    r.render(device_, r.samples.data(), static_cast<ALCsizei>(frames));
    r.wav.append(r.samples);
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    makeCurrent();
    alDistanceModel(AL_NONE);  // sources fade themselves
}

OpenAlDevice::~OpenAlDevice() {
    makeCurrent();
    for (const Buffer& buffer : buffers_) alDeleteBuffers(1, &buffer.id);
    // A context has to be released before it is destroyed, and destroyed before its device can
    // close.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlDevice::makeCurrent() {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

std::unique_ptr<Voice> OpenAlDevice::createVoice() { return std::make_unique<OpenAlVoice>(*this); }

void OpenAlDevice::dropUnusedBuffers() {
    // A voice holds its clip, so a clip nobody holds any more is in no voice.
    std::erase_if(buffers_, [](const Buffer& buffer) {
        if (!buffer.clip.expired()) return false;
        alDeleteBuffers(1, &buffer.id);
        return true;
    });
}

ALuint OpenAlDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    makeCurrent();
    // Comes before the search, because buffers are matched by raw address: a new clip placed where
    // a dead one was would otherwise get the old samples. It deletes in the current context, hence
    // makeCurrent first.
    dropUnusedBuffers();
    for (const Buffer& buffer : buffers_)
        if (buffer.key == clip.get()) return buffer.id;

    const auto& samples = clip->samples();
    if (samples.size() * sizeof(std::int16_t) > INT_MAX) {
        logError("audio: clip \"", clip->name(), "\" is too long for OpenAL");
        return 0;
    }
    // OpenAL keeps the first error until it is read, so this clears older ones and the check below
    // speaks for these calls alone.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->sampleRate());
    if (ALenum problem = alGetError(); problem != AL_NO_ERROR) {
        logError("audio: OpenAL cannot hold clip \"", clip->name(), "\" (error ", problem, ")");
        alDeleteBuffers(1, &id);
        return 0;
    }
    // Only a successful upload is remembered; a clip that failed is tried, and logged, again on
    // the next request.
    buffers_.push_back({clip, clip.get(), id});
    return id;
}

}  // namespace engine::audio
