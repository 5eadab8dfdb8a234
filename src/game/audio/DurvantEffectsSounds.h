#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/RandomGenerator.h"
#include "game/run/DurvantObjectsPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

// Explosion sounds, from a pool of placed sources on objects of their own at the scene root
// ("FxSoundSource_0" ...). Each explosion takes the first idle source and is heard where it is.
class DurvantEffectsSounds : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    static constexpr int fxSourcesNum = 8;
    static constexpr float kMinDistance = 25;
    static constexpr float kMaxDistance = 150;

    static void describe(auto& c) { c.message("StopAllSources", &DurvantEffectsSounds::StopAllSources); }

    static DurvantEffectsSounds* Instance() { return instance_; }
    // Through the instance when there is one; nothing without.
    static void Play(engine::Vec3 position, DurvantObjectsPool::ObjectType kind);

    // Scene data.
    std::vector<Clip> Explosions;  // one at random per explosion
    std::shared_ptr<QRT::Core::RandomGenerator> random;  // the pick; a Mersenne generator when empty

    // With all sources busy the sound is dropped. Explosion and TankExplosion take a random clip;
    // other kinds replay the source's last clip.
    void PlayFxSoundInPosition(engine::Vec3 position, DurvantObjectsPool::ObjectType kind);
    void StopAllSources();

    engine::audio::AudioSource* FxSource(std::size_t index) const { return fxSources_[index].get(); }

    void awake() override;
    void onDestroy() override;

private:
    static inline DurvantEffectsSounds* instance_ = nullptr;

    std::array<engine::Ref<engine::audio::AudioSource>, fxSourcesNum> fxSources_;
};
