/*
 * Measures play time as differences between readings of the engine's real-time clock. UpdateTimes
 * moves the time since the last mark into both the session and the total counter, then sets the
 * mark to now. A session begin reloads the total from the settings and a session end writes it
 * back, with sessionGuard keeping the two paired.
 */
#include "data/DurvantPlayTimeCounter.h"

#include "core/Asserts.h"
#include "platform/engine/Engine.h"
#include "platform/settings/CurrentSettings.h"

using QRT::Core::Asserts::Assert;

float DurvantPlayTimeCounter::RealtimeNow() { return static_cast<float>(engine::time().realtimeSinceStartup); }

void DurvantPlayTimeCounter::awake() {
    Manager::awake();
    sessionGuard = false;
    lastRecordedPlayTime = 0.f;
    lastRecordedRealtimeSinceStartup = RealtimeNow();
    saveOnRead = false;
}

void DurvantPlayTimeCounter::start() {
    currentSessionTime = 0.f;
    if (!sessionGuard) SessionBegin();
}

void DurvantPlayTimeCounter::onApplicationPause(bool paused) {
    if (paused && sessionGuard) SessionEnd();
    if (!paused && !sessionGuard) SessionBegin();
}

void DurvantPlayTimeCounter::onApplicationQuit() {
    if (sessionGuard) SessionEnd();
}

float DurvantPlayTimeCounter::GetPlayTime() {
    UpdateTimes();
    if (saveOnRead) Store();
    return lastRecordedPlayTime;
}

float DurvantPlayTimeCounter::GetSessionTime() {
    UpdateTimes();
    return currentSessionTime;
}

// Moves the mark too, so time before the call is not added to the given total: 100 set at second
// 50 reads as 110 at second 60. Only memory changes until the next Store.
void DurvantPlayTimeCounter::OverridePlayTime(float seconds) {
    lastRecordedPlayTime = seconds;
    lastRecordedRealtimeSinceStartup = RealtimeNow();
}

void DurvantPlayTimeCounter::UpdateTimes() {
    const float now = RealtimeNow();
    const float passed = now - lastRecordedRealtimeSinceStartup;
    currentSessionTime += passed;
    lastRecordedPlayTime += passed;
    lastRecordedRealtimeSinceStartup = now;
}

void DurvantPlayTimeCounter::Store() {
    engine::settings().setFloat(kPlayTimeKey, lastRecordedPlayTime);
    engine::settings().save();
}

void DurvantPlayTimeCounter::SessionBegin() {
    Assert(!sessionGuard, "a play-time session begins while one is open");
    sessionGuard = true;
    lastRecordedPlayTime = engine::settings().getFloat(kPlayTimeKey, 0.f);
    currentSessionTime = 0.f;
    // Without a fresh mark the next UpdateTimes would add the time spent in the background.
    lastRecordedRealtimeSinceStartup = RealtimeNow();
    GetPlayTime();
    UpdateTimes();
}

void DurvantPlayTimeCounter::SessionEnd() {
    // Must run before Store: the next session begin reloads the stored total, so seconds not yet
    // added would be lost.
    UpdateTimes();
    Store();
    GetPlayTime();
    UpdateTimes();
    Assert(sessionGuard, "a play-time session ends while none is open");
    sessionGuard = false;
}
