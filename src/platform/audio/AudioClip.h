#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

// A decoded sound: 16-bit samples at one rate, mono or stereo (channels interleaved).
// Sources share clips through std::shared_ptr; a clip never changes once made.
class AudioClip {
public:
    // Throws std::invalid_argument for a rate of 0 or less or other than one or two channels.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }  // seconds

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine::audio
