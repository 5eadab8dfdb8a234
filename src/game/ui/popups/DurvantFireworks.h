#pragma once

#include <memory>
#include <vector>

#include "core/Manager.h"
#include "core/RandomGenerator.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

class DurvantInterfaceSounds;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The celebration of the reward popups and pages: one burst under each child of a placeholder
// object, of which a random few fire in small staggered groups of random sizes, with the
// fireworks sound. It runs on the master clock, so a pausing popup holds the schedule.
class DurvantFireworks : public Manager<DurvantFireworks> {
public:
    using Base = Manager<DurvantFireworks>;
    using Burst = engine::Ref<engine::render::ParticleSystem>;

    static constexpr float kFirstGroupDelay = 0.5f;
    static constexpr float kMinGroupGap = 0.1f, kMaxGroupGap = 0.2f;

    static void describe(auto& c) { c.reference(&DurvantFireworks::burstTemplate); }

    static DurvantFireworks* Instance() { return Get(); }

    // Scene data.
    // An object with a particle system; a burst's drawn size is its particle size times 1.5 to 2.75.
    engine::Ref<engine::GameObject> burstTemplate;
    std::shared_ptr<QRT::Core::RandomGenerator> random;  // a Mersenne generator when empty

    // Fires `count` of the placeholder's children, each once, in random order; a count above the
    // number of children fires them all, a count below 1 only clears. Cancels a running celebration.
    void StartFireworksEffect(int count, engine::Transform& placeholders);
    // Stops the schedule and every burst of the current placeholder set, its particles gone at once.
    void ClearFireworks();

    int BurstsWaiting() const { return static_cast<int>(fireworksToPlay_.size()); }
    bool IsFiring() const { return fireworksTimer_ > 0; }
    const std::vector<Burst>& Bursts() const { return fireworks_; }

    void start() override;
    void update() override;

private:
    // A placeholder set's bursts, made once for each child and kept there for the next celebration.
    void InitFireworks(engine::Transform& placeholders);
    void UpdateFireworks();
    void Fire(float minSize, float maxSize);
    float Between(float low, float high) { return low + (high - low) * random->Value(); }

    int fireworksPlaceHoldersCount_ = 0;
    std::vector<engine::Vec3> fireworksPlaceHolders_;
    std::vector<Burst> fireworks_;
    std::vector<Burst> fireworksToPlay_;
    float fireworksTimer_ = -1;  // master time of the next group; -1 when nothing is scheduled
    engine::Ref<DurvantInterfaceSounds> interfaceSounds_;
};
