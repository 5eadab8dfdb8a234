/*
 * Passes volume and pause on to the audio system, which keeps them apart from any one listener; a
 * listener itself is registered there from awake until onDestroy.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace engine::audio {

float AudioListener::volume() { return audioSystem().volume(); }

void AudioListener::setVolume(float volume) { audioSystem().setVolume(volume); }

bool AudioListener::paused() { return audioSystem().paused(); }

void AudioListener::setPaused(bool paused) { audioSystem().setPaused(paused); }

void AudioListener::awake() { audioSystem().add(*this); }

void AudioListener::onDestroy() { audioSystem().remove(*this); }

}  // namespace engine::audio
