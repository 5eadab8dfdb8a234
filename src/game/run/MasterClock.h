#pragma once

#include "core/TimeManager.h"
#include "platform/engine/Engine.h"

// Total time of the run's master clock in seconds; the engine's scaled time while no time
// manager exists. It stands still while the game is paused.
inline float MasterClockTime() {
    if (const TimeManager* manager = TimeManager::Instance()) return manager->MasterSource()->TotalTime();
    return static_cast<float>(engine::time().time);
}
