#pragma once

#include "core/TimeManager.h"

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
