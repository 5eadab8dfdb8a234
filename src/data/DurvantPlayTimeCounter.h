#pragma once

#include <string_view>

#include "core/Manager.h"

// Adds up the real time spent in the game across every run of the application and keeps the
// total in the plain stored settings. Time in the background does not count: each session
// re-reads the total and measures from its own begin. Main thread only.
class DurvantPlayTimeCounter : public Manager<DurvantPlayTimeCounter> {
public:
    using Base = Manager<DurvantPlayTimeCounter>;

    static constexpr std::string_view kPlayTimeKey = "total_play_time";

    static DurvantPlayTimeCounter* Instance() { return Get(); }

    // Seconds played in all, stored as well when SetSaveOnRead asked for it.
    float GetPlayTime();
    // Seconds played in the current session.
    float GetSessionTime();
    void OverridePlayTime(float seconds);
    void SetSaveOnRead(bool saveOnRead) { this->saveOnRead = saveOnRead; }

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void UpdateTimes();
    void Store();
    void SessionBegin();
    void SessionEnd();
    static float RealtimeNow();

    bool sessionGuard = false;
    float currentSessionTime = 0.f;
    float lastRecordedPlayTime = 0.f;
    float lastRecordedRealtimeSinceStartup = 0.f;
    bool saveOnRead = false;
};
