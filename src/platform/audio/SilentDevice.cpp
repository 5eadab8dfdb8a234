/*
 * Hands out voices that ignore the clips and mixes they get, so callers need no special case for
 * silence.
 */
#include "platform/audio/SilentDevice.h"

namespace engine::audio {
namespace {

class SilentVoice : public Voice {
public:
    void setClip(std::shared_ptr<const AudioClip>) override {}
    void apply(const VoiceMix&) override {}
};

}  // namespace

std::unique_ptr<Voice> SilentDevice::createVoice() { return std::make_unique<SilentVoice>(); }

}  // namespace engine::audio
