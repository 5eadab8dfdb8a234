/*
 * Each frame the first queued effect turns the time elapsed on a private clock into a factor,
 * which goes to the master clock's multiplier and, times a captured step, to the physics step. The
 * private clock is registered with the time manager on creation and taken out on destruction. A
 * finished effect leaves its end factor in force, while RemoveAllInterpEffects goes back to normal
 * speed.
 */
#include "game/run/InterpolatedTimeEffects.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

float physicsStep() { return engine::time().fixedDeltaTime; }

void setPhysicsStep(float seconds) {
    if (TimeManager* manager = TimeManager::Instance()) manager->SetFixedDeltaTime(seconds);
}

QRT::Core::TimeSource* masterSource() {
    TimeManager* manager = TimeManager::Instance();
    return manager ? manager->MasterSource().get() : nullptr;
}

void setMasterMultiplier(float factor) {
    if (QRT::Core::TimeSource* master = masterSource()) master->SetTimeMultiplier(factor);
}

}  // namespace

bool InterpolatedTimeEffects::InterpEffect::Step() const {
    const float elapsed = timesource->TotalTime() - startTime;
    // An effect without duration is at its end at once (and divides by nothing).
    const float progress = duration > 0 ? elapsed / duration : 1.0f;
    // Going from 1 to 0.05 over 0.75 s, an elapsed 0.375 s gives 1 + 0.5 * (0.05 - 1) = 0.525. The
    // clamp keeps a late frame from pushing a falling factor below zero.
    const float factor = std::max(0.0f, timeFactorStart + progress * (timeFactorEnd - timeFactorStart));
    setMasterMultiplier(factor);
    setPhysicsStep(factor * prevFixedDeltaTime);
    if (elapsed < duration) return false;
    // The last frame can land past the duration, so the multiplier is set again, to the exact end
    // factor.
    setMasterMultiplier(timeFactorEnd);
    return true;
}

void InterpolatedTimeEffects::start() { ensureTimeSource(); }

void InterpolatedTimeEffects::ensureTimeSource() {
    if (myTimeSource_) return;
    myTimeSource_ = std::make_shared<QRT::Core::TimeSource>();
    if (TimeManager* manager = TimeManager::Instance()) manager->AddSource(myTimeSource_);
    else engine::logWarning("InterpolatedTimeEffects: no time manager, slow-motion effects will not advance");
}

void InterpolatedTimeEffects::onDestroy() {
    if (myTimeSource_)
        if (TimeManager* manager = TimeManager::Instance()) manager->RemoveSource(*myTimeSource_);
    Manager<InterpolatedTimeEffects>::onDestroy();
}

void InterpolatedTimeEffects::AddInterpEffect(float duration, float startTimeFactor, float endTimeFactor) {
    ensureTimeSource();  // an effect may come before the component's first frame
    // Captured once, ahead of the first effect; later the step may already be scaled by a running
    // one.
    if (baseFixedDeltaTime_ < 0) baseFixedDeltaTime_ = physicsStep();
    interpEffects_.push_back(
        {duration, startTimeFactor, endTimeFactor, myTimeSource_->TotalTime(), myTimeSource_, physicsStep()});
}

void InterpolatedTimeEffects::RemoveAllInterpEffects() {
    setMasterMultiplier(1);
    if (baseFixedDeltaTime_ >= 0) setPhysicsStep(baseFixedDeltaTime_);
    interpEffects_.clear();
}

void InterpolatedTimeEffects::update() {
    const QRT::Core::TimeSource* master = masterSource();
    if (interpEffects_.empty() || !master || master->IsPaused()) return;
    if (interpEffects_.front().Step()) interpEffects_.erase(interpEffects_.begin());
}
