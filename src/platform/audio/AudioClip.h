#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

// A sound of 16-bit samples at one rate, mono or stereo (channels interleaved): decoded whole,
// or streamed, kept encoded (Ogg Vorbis) and decoded by the voice that plays it as it plays.
// Sources share clips through std::shared_ptr; a clip never changes once made.
class AudioClip {
public:
    // Throws std::invalid_argument for a rate of 0 or less or other than one or two channels.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    // A streamed clip of `frames` frames, encoded in `encoded`.
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, std::vector<std::uint8_t> encoded);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    bool streamed() const { return !encoded_.empty(); }
    const std::vector<std::int16_t>& samples() const { return samples_; }  // empty when streamed
    const std::vector<std::uint8_t>& encoded() const { return encoded_; }  // empty unless streamed
    std::size_t frames() const { return frames_; }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }  // seconds

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::size_t frames_;
    std::vector<std::int16_t> samples_;
    std::vector<std::uint8_t> encoded_;
};

}  // namespace engine::audio
