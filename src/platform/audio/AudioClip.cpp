#include "platform/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace engine::audio {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (sampleRate_ <= 0) throw std::invalid_argument("audio clip \"" + name_ + "\" needs a positive sample rate");
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip \"" + name_ + "\" must be mono or stereo");
}

}  // namespace engine::audio
