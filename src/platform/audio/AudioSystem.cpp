/*
 * Picks an output device when the system is built, then drives it frame by frame: the clock moves
 * on at frame start, and at render time the sources are mixed against one listener pose before the
 * device advances. The choice of backend lives in file-level variables read at construction, so it
 * has to be made before an engine's audio is first used.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/audio/SilentDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine::audio {
namespace {

AudioBackend preferred = AudioBackend::Silent;
std::filesystem::path recordingFile;

}  // namespace

void preferBackend(AudioBackend backend) { preferred = backend; }

void recordInto(std::filesystem::path wav) {
    recordingFile = std::move(wav);
    preferred = AudioBackend::Recording;
}

// A failed recording falls back to the silent device just as failed playback does, so the result
// is never null.
std::unique_ptr<AudioDevice> openDevice(AudioBackend backend, std::string_view outputName) {
    if (backend == AudioBackend::OpenAl) {
        std::string error;
        if (auto device = OpenAlDevice::open(outputName, error)) {
            logInfo("audio: playing through OpenAL on \"", device->outputName(), "\"");
            return device;
        }
        logWarning("audio: ", error, "; sounds play silently");
    }
    if (backend == AudioBackend::Recording) {
        std::string error;
        if (auto device = OpenAlDevice::openRecording(recordingFile, error)) {
            logInfo("audio: recording into ", recordingFile.string());
            return device;
        }
        logWarning("audio: ", error, "; sounds play silently");
    }
    return std::make_unique<SilentDevice>();
}

AudioSystem::AudioSystem() : device_(openDevice(preferred)) {}

void AudioSystem::setVolume(float volume) { volume_ = std::clamp(volume, 0.f, 1.f); }

void AudioSystem::add(AudioSource& source) {
    source.systemIndex_ = sources_.size();
    sources_.push_back(&source);
}

// With A, B, C in the list, removing A puts C at 0, rewrites C's index to 0 and leaves C, B. The
// source must be registered, since its stored index is used unchecked.
void AudioSystem::remove(AudioSource& source) {  // the last one takes its place: the order means nothing
    AudioSource* last = sources_.back();
    sources_[source.systemIndex_] = last;
    last->systemIndex_ = source.systemIndex_;
    sources_.pop_back();
}

void AudioSystem::add(AudioListener& listener) { listeners_.push_back(&listener); }

// Keeps the order of the others, which decides whose pose listenerPose takes.
void AudioSystem::remove(AudioListener& listener) { std::erase(listeners_, &listener); }

ListenerPose AudioSystem::listenerPose() const {
    for (const AudioListener* listener : listeners_)
        if (listener->isActiveAndEnabled()) return {listener->transform().position(), listener->transform().rotation()};
    return {};
}

void AudioSystem::frameStart() {
    if (!held()) clock_ += engine::time().unscaledDeltaTime;
}

void AudioSystem::mixAll() {
    ListenerPose listener = listenerPose();
    for (AudioSource* source : sources_) source->mix(listener, volume_, held());
}

void AudioSystem::render() {
    mixAll();
    // Comes after the mix, so that a recording renders this frame's state of the voices. It runs
    // even while audio is held, so a pause takes up its time in the recording.
    device_->advance(engine::time().unscaledDeltaTime);
    for (AudioSource* source : sources_)
        if (source->finishedOneShotObject()) engine::destroy(source->gameObject());
}

void AudioSystem::applicationPause(bool paused) {
    applicationPaused_ = paused;
    mixAll();  // no frame may come while the application is away
}

AudioSystem& audioSystem() { return Engine::current().ownedSystem<AudioSystem>(); }

}  // namespace engine::audio
