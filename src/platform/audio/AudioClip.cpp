/*
 * Builds clips from decoded samples or from encoded data; both constructors reject a bad rate or
 * channel count through check, so a finished clip has a positive rate to divide by in length().
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace engine::audio {
namespace {

void check(const std::string& name, int sampleRate, int channels) {
    if (sampleRate <= 0) throw std::invalid_argument("audio clip \"" + name + "\" needs a positive sample rate");
    if (channels != 1 && channels != 2) throw std::invalid_argument("audio clip \"" + name + "\" must be mono or stereo");
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    check(name_, sampleRate_, channels_);
    // check has ruled out zero channels by now. Five stereo samples count as 2 frames; the odd one
    // is left out.
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                     std::vector<std::uint8_t> encoded)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(frames), encoded_(std::move(encoded)) {
    check(name_, sampleRate_, channels_);
}

}  // namespace engine::audio
