#pragma once

#include <AL/al.h>

#include <cstdint>
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OpenAlStream.h"

namespace engine::audio {

class OpenAlDevice;

// One OpenAL source following the mixes its audio source hands it. It restarts only when
// the cue changes, so a clip that ends on the card a moment before its bookkeeping does
// is not heard twice. A streamed clip is decoded only while the voice plays it.
class OpenAlVoice : public Voice {
public:
    explicit OpenAlVoice(OpenAlDevice& device);
    ~OpenAlVoice() override;
    OpenAlVoice(const OpenAlVoice&) = delete;
    OpenAlVoice& operator=(const OpenAlVoice&) = delete;

    void setClip(std::shared_ptr<const AudioClip> clip) override;
    void apply(const VoiceMix& mix) override;

    ALuint source() const { return source_; }  // 0 when OpenAL had no source to give

private:
    void applySettings(const VoiceMix& mix);
    void startAt(const VoiceMix& mix);

    OpenAlDevice& device_;
    ALuint source_ = 0;
    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<OpenAlStream> stream_;  // made on the first play of a streamed clip
    std::uint32_t cue_ = 0;
    bool startedSinceCue_ = false;
    bool sounding_ = false;
    VoiceMix applied_;
};

}  // namespace engine::audio
