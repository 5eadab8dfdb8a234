#pragma once

#include <AL/al.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/VorbisStream.h"

namespace engine::audio {

// Feeds a streamed clip to one OpenAL source through a queue of buffers, decoding a buffer
// whenever the source has played one. Looping is done here: the source itself never loops.
class OpenAlStream {
public:
    OpenAlStream(ALuint source, std::shared_ptr<const AudioClip> clip);
    ~OpenAlStream();  // the source is left stopped, with no buffers
    OpenAlStream(const OpenAlStream&) = delete;
    OpenAlStream& operator=(const OpenAlStream&) = delete;

    // Stops the source and queues the clip from `seconds` on; the caller plays the source.
    void start(double seconds, bool loop);
    void setLoop(bool loop) { loop_ = loop; }
    // Queues again what the source has played; a source that ran dry while it should sound
    // plays on from what is queued now.
    void refill(bool sounding);

private:
    static constexpr std::size_t kBuffers = 4;
    static constexpr std::size_t kFramesPerBuffer = 16384;

    bool fill(ALuint buffer);  // false at the end of a clip that does not loop
    void unqueueAll();

    ALuint source_;
    std::shared_ptr<const AudioClip> clip_;
    VorbisStream stream_;
    std::array<ALuint, kBuffers> buffers_{};
    std::vector<std::int16_t> pcm_;
    bool loop_ = false;
    bool ended_ = false;
};

}  // namespace engine::audio
