#pragma once

#include <memory>
#include <vector>

#include "core/Manager.h"
#include "core/TimeSource.h"

// Slow motion and its end: each effect moves the master time source's multiplier linearly from a
// start factor to an end factor over a duration, and scales the engine's physics step with it so
// that physics keeps pace. Effects queue; only the first runs. Their clock is a time source of
// their own, which the master multiplier does not slow.
class InterpolatedTimeEffects : public Manager<InterpolatedTimeEffects> {
public:
    using Base = Manager<InterpolatedTimeEffects>;

    struct InterpEffect {
        float duration = 0;  // seconds of the effects' own clock
        float timeFactorStart = 1;
        float timeFactorEnd = 1;
        float startTime = 0;  // the clock's total time when the effect was made
        std::shared_ptr<QRT::Core::TimeSource> timesource;
        float prevFixedDeltaTime = 0;  // the physics step when the effect was made

        // Applies the factor of the time elapsed; true once the effect has run its duration.
        bool Step() const;
    };

    static InterpolatedTimeEffects* Instance() { return Get(); }

    void AddInterpEffect(float duration, float startTimeFactor, float endTimeFactor);
    // Ends every effect at once: multiplier 1, and the physics step as it was before the first effect.
    void RemoveAllInterpEffects();

    std::size_t QueuedEffects() const { return interpEffects_.size(); }

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void ensureTimeSource();

    std::vector<InterpEffect> interpEffects_;
    std::shared_ptr<QRT::Core::TimeSource> myTimeSource_;
    float baseFixedDeltaTime_ = -1;  // below 0 until the first effect captures it
};
