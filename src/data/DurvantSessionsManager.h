#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTimeManager.h"
#include "core/Manager.h"
#include "core/Signal.h"

// Splits the application's life into sessions: one begins at start and at every return to the
// foreground, and ends when the application goes to the background or quits. Keeps the session
// counter and the trusted dates of the first, last and current sessions, and named countdown
// timers that survive restarts: they count down in real time while the game runs, and at each
// session begin they are advanced by the time the game was away. All dates come from the
// DateTimeManager; everything is stored in the enciphered prefs. Main thread only.
class DurvantSessionsManager : public Manager<DurvantSessionsManager> {
public:
    using Base = Manager<DurvantSessionsManager>;

    struct Timer {
        std::string id;
        UtcDateTime expireDate = minDate;
        TimeSpan elapsedTime{0};
        TimeSpan remainingTime{0};
    };

    static constexpr std::string_view kFirstLaunchKey = "fl";
    static constexpr std::string_view kSessionCounterKey = "session_counter_key";
    static constexpr std::string_view kFirstLaunchDateKey = "fld";
    static constexpr std::string_view kFirstLaunchDateValidKey = "fldv";
    static constexpr std::string_view kLastSessionBeginDateKey = "lsbd";
    static constexpr std::string_view kLastSessionBeginDateValidKey = "lsbdv";
    static constexpr std::string_view kLastSessionEndDateKey = "lsed";
    static constexpr std::string_view kLastSessionEndDateValidKey = "lsedv";
    static constexpr std::string_view kTimersCountKey = "tc";
    static constexpr std::string_view kTimerIdPrefixKey = "tid";
    static constexpr std::string_view kTimerExpDatePrefixKey = "ted";
    static constexpr std::string_view kTimerElapsedTimePrefixKey = "tet";
    static constexpr std::string_view kTimerRemainingTimePrefixKey = "trt";
    static constexpr float kValidationTimeout = 30.f;

    static DurvantSessionsManager* Instance() { return Get(); }

    // Raised when a session has begun, when one ends, and (with the Timer) for each timer that
    // runs out, which is removed before.
    QRT::Core::Signal onSessionBegin = QRT::Core::Signal::CreateVoid();
    QRT::Core::Signal onSessionEnd = QRT::Core::Signal::CreateVoid();
    QRT::Core::Signal onTimerExpired = QRT::Core::Signal::Create<Timer>();

    bool IsFirstSession() const { return firstLaunch; }
    int GetSessionCounter() const { return sessionCounter; }
    UtcDateTime GetCurrentSessionBegin() const { return currentSessionBegin; }
    bool IsCurrentSessionBeginValid() const { return currentSessionBeginDateIsValid; }
    bool SessionHasBegun() const { return sessionHasBegun; }
    // Whole days since the first session; true when the current date or the first one is trusted.
    bool GetDaysPassedSinceFirstSession(int& days) const;
    // Time since the current session began; true when the current date or the begin is trusted.
    bool GetSessionTimeSpan(TimeSpan& span) const;
    std::int64_t GetSecondsPassedSinceLastSessionEnd() const { return secsPassedSinceLastSessionEnd; }

    // Starts a timer, or restarts one of that id: it expires `duration` from the current date.
    // Without resetTime a restarted timer keeps its elapsed time and has duration - elapsed left.
    void SetTimer(std::string_view id, TimeSpan duration, bool resetTime);
    // A copy of the timer; false and an empty timer when there is none.
    bool TryGetTimer(std::string_view id, Timer& timer) const;
    bool HasTimer(std::string_view id) const;
    // The last timer takes the removed one's place.
    bool RemoveTimer(std::string_view id);
    // Writes the timers into the store now (without flushing it), for an owner whose timer change
    // must survive a killed process; they are written again at session end.
    void StoreTimers() const { SaveTimers(); }

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void SessionBegin();
    void OnFirstBeginDate(UtcDateTime date, bool dateIsValid);
    void OnResumeValidated(bool validated);
    void FinishSessionBegin();
    void SessionEnd();
    void AdvanceTimersForTimeAway();
    // Counts every timer down by `passed` and removes (and announces) those that ran out:
    // by their expiry date when `expiredAt` is given, otherwise by their remaining time.
    void StepTimers(TimeSpan passed, const UtcDateTime* expiredAt);
    void LoadTimers();
    void SaveTimers() const;
    void LogSessionBegin() const;
    UtcDateTime TrustedNow(bool& dateIsValid) const;
    DateTimeManager* Clock() const;

    bool firstLaunch = false;
    UtcDateTime currentSessionBegin = minDate;
    bool currentSessionBeginDateIsValid = false;
    UtcDateTime firstSessionBegin = minDate;
    bool firstSessionDateIsValid = false;
    UtcDateTime lastSessionBegin = minDate;
    bool lastSessionBeginDateIsValid = false;
    UtcDateTime lastSessionEnd = minDate;
    bool lastSessionEndDateIsValid = false;
    std::int64_t secsPassedSinceLastSessionEnd = 0;
    bool firstUnpause = false;
    bool sessionGuard = false;
    std::int64_t timersTimestamp = 0;
    std::vector<Timer> timers;
    bool sessionHasBegun = false;
    int sessionCounter = 0;
};
