/*
 * Advances a clock from the engine's real time, taking off finished pauses, capping the step and
 * applying the multiplier. Pause and Resume keep a nesting count, and only the outermost pair
 * touches the clock or, for the master, the engine and the level.
 */
#include "core/TimeSource.h"

#include <algorithm>

#include "core/Asserts.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"

namespace QRT::Core {
namespace {

double RealTimeSinceStartup() { return engine::time().realtimeSinceStartup; }

}  // namespace

bool TimeSource::IsMaster() const {
    const TimeManager* manager = TimeManager::Instance();
    return manager && manager->MasterSource().get() == this;
}

void TimeSource::SetTimeMultiplier(float value) {
    timeMultiplier_ = std::max(0.0f, value);
    // While the pause notice runs the count is still 0, so lockPause_ is what keeps a receiver's
    // new multiplier from restarting the engine.
    if (IsMaster() && !IsPaused() && !lockPause_) TimeManager::Instance()->SetEngineTimeScale(timeMultiplier_);
}

void TimeSource::Pause() {
    // A Pause made by a receiver of the first pause's notice only counts.
    if (pauseCounter_ == 0 && !lockPause_) {
        lockPause_ = true;
        lastPauseTime_ = RealTimeSinceStartup();
        if (IsMaster()) {
            TimeManager::Instance()->SetEngineTimeScale(0);
            TimeManager::Instance()->OnGamePaused();
        }
        lockPause_ = false;
    }
    ++pauseCounter_;
}

void TimeSource::Resume() {
    Asserts::Assert(pauseCounter_ > 0, "TimeSource.Resume without a matching Pause");
    // Below zero, the next pauses would not stop the clock.
    if (pauseCounter_ == 0) return;
    if (--pauseCounter_ > 0) return;
    totalPauseTime_ += RealTimeSinceStartup() - lastPauseTime_;
    if (IsMaster()) {
        TimeManager::Instance()->SetEngineTimeScale(timeMultiplier_);
        TimeManager::Instance()->OnGameResumed();
    }
}

void TimeSource::Reset() {
    // Moving lastPauseTime_ too makes a pause in progress count only from now on.
    lastPauseTime_ = realTime_ = RealTimeSinceStartup();
    totalPauseTime_ = 0;
    totalTime_ = 0;
    deltaTime_ = 0;
    timeMultiplier_ = 1;
}

void TimeSource::Update() {
    if (IsPaused()) return;
    const double now = RealTimeSinceStartup() - totalPauseTime_;
    const double step = std::min(static_cast<double>(kMaxDeltaTime), now - realTime_);
    // Takes the full time even when the step was capped, so the excess is dropped, not caught up
    // later. After a 0.5 s stall with multiplier 2, the clock gains 1/12 * 2, about 0.167 s.
    realTime_ = now;
    deltaTime_ = static_cast<float>(step * timeMultiplier_);
    totalTime_ += deltaTime_;
}

}  // namespace QRT::Core
