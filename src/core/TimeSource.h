#pragma once

class TimeManager;

namespace QRT::Core {

// A pausable clock that advances from real time once per frame (stepped by the TimeManager),
// leaves out the time it spent paused, caps each real step and scales it by a multiplier.
// Pauses nest: the clock runs again at the Resume that matches the first Pause. The master
// source (the TimeManager's) also drives the engine time scale and tells the level when it
// pauses and resumes.
class TimeSource {
public:
    static constexpr float kMaxDeltaTime = 1.0f / 12.0f;  // cap of the real step per update, seconds

    TimeSource() = default;
    TimeSource(const TimeSource&) = delete;
    TimeSource& operator=(const TimeSource&) = delete;

    float TotalTime() const { return static_cast<float>(totalTime_); }
    float DeltaTime() const { return IsPaused() ? 0.0f : deltaTime_; }
    bool IsPaused() const { return pauseCounter_ > 0; }
    // 0 while paused. Setting it stores max(0, value); for the master it becomes the engine time
    // scale at once, unless the source is paused, when the engine stays stopped until the resume.
    float TimeMultiplier() const { return IsPaused() ? 0.0f : timeMultiplier_; }
    void SetTimeMultiplier(float value);
    bool IsMaster() const;

    void Pause();
    // Every Resume must match an earlier Pause; an unmatched one is reported and ignored.
    void Resume();
    // Starts the clock afresh from now with multiplier 1; pauses in progress stay.
    void Reset();

private:
    friend class ::TimeManager;
    void Update();

    // Real times, seconds since start-up.
    double lastPauseTime_ = 0;   // when the current pause began
    double totalPauseTime_ = 0;  // the finished pauses
    double realTime_ = 0;        // real time minus paused time at the last update
    double totalTime_ = 0;       // scaled time accumulated by updates
    float deltaTime_ = 0;
    float timeMultiplier_ = 1;
    int pauseCounter_ = 0;
    bool lockPause_ = false;  // the first pause's notifications are running
};

}  // namespace QRT::Core
