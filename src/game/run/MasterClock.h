#pragma once

#include "core/TimeManager.h"
#include "platform/engine/Engine.h"

// The master time source, which every run timer reads: its step this frame (0 while paused) and
// whether it is paused. Without a time manager nothing moves and nothing counts as paused.
inline float MasterDeltaTime() {
    const TimeManager* manager = TimeManager::Instance();
    return manager ? manager->MasterSource()->DeltaTime() : 0.0f;
}

inline bool MasterIsPaused() {
    const TimeManager* manager = TimeManager::Instance();
    return manager && manager->MasterSource()->IsPaused();
}

// Total time of the run's master clock in seconds; the engine's scaled time while no time
// manager exists. It stands still while the game is paused.
inline float MasterClockTime() {
    if (const TimeManager* manager = TimeManager::Instance()) return manager->MasterSource()->TotalTime();
    return static_cast<float>(engine::time().time);
}
