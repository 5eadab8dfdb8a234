/*
 * Plays a clip through a source's queue with a fixed set of buffers, decoding into each as it
 * comes free. start empties the queue and fills it from a chosen time but leaves playing to the
 * caller; refill must then come often enough that the queue doesn't run dry. Once the clip has run
 * out, ended_ stops further decoding until the next start.
 */
#include "platform/audio/OpenAlStream.h"

#include <cmath>

namespace engine::audio {

OpenAlStream::OpenAlStream(ALuint source, std::shared_ptr<const AudioClip> clip)
    : source_(source), clip_(std::move(clip)), stream_(clip_) {
    alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    pcm_.resize(kFramesPerBuffer * static_cast<std::size_t>(clip_->channels()));
}

OpenAlStream::~OpenAlStream() {
    unqueueAll();
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void OpenAlStream::unqueueAll() {
    // Buffers can't be detached from a playing source, nor deleted while attached, so the stop
    // comes first.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
}

void OpenAlStream::start(double seconds, bool loop) {
    unqueueAll();
    loop_ = loop;
    ended_ = false;
    // Negative and non-finite times start at frame 0; 2.5 seconds at 44100 Hz is frame 110250.
    const double frame = std::isfinite(seconds) ? std::max(0.0, seconds) * clip_->sampleRate() : 0;
    stream_.seek(static_cast<std::size_t>(frame));
    for (ALuint buffer : buffers_)
        if (!fill(buffer)) break;
}

bool OpenAlStream::fill(ALuint buffer) {
    if (ended_) return false;
    const std::size_t channels = static_cast<std::size_t>(clip_->channels());
    std::size_t frames = stream_.read(pcm_);
    // A short clip may go round several times: if a buffer held 4096 frames, a 1500-frame clip
    // would fill it with 1500, 1500 and 1096, and the next fill would go on from frame 1096.
    while (frames < kFramesPerBuffer && loop_) {
        stream_.seek(0);
        const std::size_t more = stream_.read(std::span(pcm_).subspan(frames * channels));
        if (more == 0) break;  // nothing decodes: no endless loop over nothing
        frames += more;
    }
    if (frames == 0) {
        ended_ = true;
        return false;
    }
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm_.data(),
                 static_cast<ALsizei>(frames * channels * sizeof(std::int16_t)), clip_->sampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    if (frames < kFramesPerBuffer) ended_ = true;
    return true;
}

void OpenAlStream::refill(bool sounding) {
    ALint played = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        fill(buffer);  // past the end it stays out of the queue
    }
    if (!sounding) return;
    ALint state = AL_INITIAL, queued = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    // A source that ran dry stops by itself, and queueing more doesn't wake it. A paused one is
    // left alone.
    if (state == AL_STOPPED && queued > 0) alSourcePlay(source_);
}

}  // namespace engine::audio
