#pragma once

#include <memory>
#include <vector>

#include "core/RandomGenerator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// A scene object's sound when it wakes: one of its clips at random, placed in the world and
// fading linearly between the two distances, played through the framework's switchboard.
class RandomSound : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    // Scene data.
    std::vector<Clip> soundClips;
    bool playOnAwake = true;
    float volume = 15;  // heard at full volume up to minDistance (a source's volume tops out at 1)
    float minDistance = 5;
    float maxDistance = 25;
    std::shared_ptr<QRT::Core::RandomGenerator> random;  // the pick; a Mersenne generator when empty

    engine::audio::AudioSource* SoundSource() const { return soundSource_.get(); }

    // Without playOnAwake the source only takes the first clip.
    void awake() override;

private:
    engine::Ref<engine::audio::AudioSource> soundSource_;
};
