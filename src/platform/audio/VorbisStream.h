#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/AudioClip.h"

struct stb_vorbis;

namespace engine::audio {

// Decodes a streamed clip a piece at a time, for the one voice that plays it.
class VorbisStream {
public:
    // Logs an error and reads nothing when the clip's data cannot be decoded.
    explicit VorbisStream(std::shared_ptr<const AudioClip> clip);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    void seek(std::size_t frame);
    // Fills `out` with interleaved frames from the current one on; returns the frames written,
    // fewer than fit only at the end of the clip.
    std::size_t read(std::span<std::int16_t> out);

    // Streams open in this process now: a sound nobody hears decodes nothing.
    static int open();

private:
    std::shared_ptr<const AudioClip> clip_;
    stb_vorbis* vorbis_ = nullptr;
};

}  // namespace engine::audio
