/*
 * Turns each mix into calls on one OpenAL source, sending only values that differ from the last
 * mix applied. setClip stops the source and attaches a buffer, or none for a streamed clip; the
 * next sounding mix starts it. startedSinceCue_ tells a start from a resume, and sounding_ shows
 * when the voice falls silent or is heard again.
 */
#include "platform/audio/OpenAlVoice.h"

#include <algorithm>

#include "platform/audio/OpenAlDevice.h"
#include "platform/engine/Log.h"

namespace engine::audio {

OpenAlVoice::OpenAlVoice(OpenAlDevice& device) : device_(device) {
    device_.makeCurrent();
    // OpenAL holds an error until it is read, so an old one is cleared here or it would pass for a
    // failure of alGenSources.
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        logWarning("audio: OpenAL has no more sources; a sound stays silent");
        source_ = 0;
        return;
    }
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
}

OpenAlVoice::~OpenAlVoice() {
    if (!source_) return;
    device_.makeCurrent();
    // The stream goes first because its destructor still works on the source; left to member
    // destruction, it would run after the source is deleted.
    stream_.reset();
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
}

void OpenAlVoice::setClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    startedSinceCue_ = false;
    sounding_ = false;
    if (!source_) return;
    device_.makeCurrent();
    stream_.reset();
    alSourceStop(source_);
    ALuint buffer = clip_ && !clip_->streamed() ? device_.bufferFor(clip_) : 0;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    // A stream loops by queueing its start again, never by the source looping its queue.
    alSourcei(source_, AL_LOOPING, buffer && applied_.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlVoice::applySettings(const VoiceMix& mix) {
    if (mix.gain != applied_.gain) alSourcef(source_, AL_GAIN, mix.gain);
    if (mix.pitch != applied_.pitch) alSourcef(source_, AL_PITCH, std::max(mix.pitch, 0.01f));
    // For a streamed clip the loop flag is still recorded in applied_ below, where setClip reads
    // it for the next clip.
    if (mix.loop != applied_.loop && !clip_->streamed()) alSourcei(source_, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    if (stream_) stream_->setLoop(mix.loop);
    if (mix.direction != applied_.direction)  // OpenAL is right-handed: its z points backwards
        alSource3f(source_, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
    applied_.gain = mix.gain;
    applied_.pitch = mix.pitch;
    applied_.loop = mix.loop;
    applied_.direction = mix.direction;
}

void OpenAlVoice::apply(const VoiceMix& mix) {
    if (!source_ || !clip_) return;
    device_.makeCurrent();
    applySettings(mix);
    // A new cue forgets the earlier start, so even a voice that was sounding goes through startAt
    // again below.
    if (mix.cue != cue_) {
        cue_ = mix.cue;
        alSourceStop(source_);
        startedSinceCue_ = false;
        sounding_ = false;
    }
    // OpenAL cannot play at pitch 0, where the bookkeeping stands still: hold the voice.
    bool sounding = mix.sounding && mix.pitch > 0;
    if (sounding && !sounding_) {
        ALint state = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (!startedSinceCue_) {
            startAt(mix);
            startedSinceCue_ = true;
        } else if (state == AL_PAUSED) {
            // Only a paused source is resumed: playing one that has stopped at its end would
            // repeat the clip from the top.
            alSourcePlay(source_);
        }
    } else if (!sounding && sounding_) {
        alSourcePause(source_);
    }
    sounding_ = sounding;
    if (stream_ && startedSinceCue_) stream_->refill(sounding);
}

void OpenAlVoice::startAt(const VoiceMix& mix) {
    if (clip_->streamed()) {
        if (!stream_) stream_ = std::make_unique<OpenAlStream>(source_, clip_);
        stream_->start(mix.position, mix.loop);
    } else {
        alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(mix.position));
    }
    alSourcePlay(source_);
}

}  // namespace engine::audio
