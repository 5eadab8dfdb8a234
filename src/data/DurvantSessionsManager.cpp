/*
 * Drives sessions and timers from the application callbacks. awake loads the stored dates and
 * timers, then start or an unpause opens a session. The first begin of a process waits for the
 * clock's answer, later ones go on at once with a provisional date, and both meet in
 * FinishSessionBegin, which stores the dates, ages the timers and raises the signal. update then
 * counts the timers down until SessionEnd stores the date from which the next absence is measured.
 * sessionGuard is set from the start of a begin until the end, while sessionHasBegun stays true
 * once the first begin has finished.
 */
#include "data/DurvantSessionsManager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "core/Asserts.h"
#include "data/EncryptedPlayerPrefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

using Prefs = EncryptedPlayerPrefs;
using QRT::Core::Asserts::Assert;

// More timers than the game ever keeps: a count beyond it is a damaged store.
constexpr int kMostTimers = 1024;

// Builds the key of one timer's field: prefix "tid" and index 3 give "tid3".
std::string indexed(std::string_view prefix, std::size_t index) { return std::string(prefix) + std::to_string(index); }

// A missing key reads as 0 and so as false, and so does a stored number other than 1.
bool storedFlag(std::string_view key) { return Prefs::GetInt(key, 0) == 1; }

// Cuts toward zero: 1.9 s gives 1 and -1.9 s gives -1.
std::int64_t wholeSeconds(TimeSpan span) { return std::chrono::duration_cast<std::chrono::seconds>(span).count(); }

// Rounds down, unlike wholeSeconds: -1.5 ms gives -2.
std::int64_t wholeMilliseconds(TimeSpan span) { return std::chrono::floor<std::chrono::milliseconds>(span).count(); }

// A stored span of milliseconds; one too long for any date is damaged and reads as zero.
TimeSpan storedSpan(const std::string& key) {
    // Ticks divided by 10,000 give milliseconds. The raw number is checked before it becomes a
    // TimeSpan, so a damaged one never enters the timer arithmetic.
    constexpr std::int64_t longest = maxDateTicks / 10'000;
    const std::int64_t milliseconds = Prefs::GetLong(key, 0);
    if (milliseconds > longest || milliseconds < -longest) return TimeSpan::zero();
    return std::chrono::milliseconds(milliseconds);
}

}  // namespace

void DurvantSessionsManager::awake() {
    Manager::awake();
    engine::keepAcrossLoads(gameObject());
    sessionHasBegun = false;
    // Makes SessionBegin take the waiting path until a begin has finished in this process.
    firstUnpause = true;
    sessionGuard = false;
    firstSessionBegin = Prefs::GetUtcDate(kFirstLaunchDateKey);
    firstSessionDateIsValid = storedFlag(kFirstLaunchDateValidKey);
    lastSessionBegin = Prefs::GetUtcDate(kLastSessionBeginDateKey);
    lastSessionBeginDateIsValid = storedFlag(kLastSessionBeginDateValidKey);
    // SessionBegin measures the time away from this date, so it has to be loaded before a session
    // can open.
    lastSessionEnd = Prefs::GetUtcDate(kLastSessionEndDateKey);
    lastSessionEndDateIsValid = storedFlag(kLastSessionEndDateValidKey);
    LoadTimers();
}

void DurvantSessionsManager::start() {
    if (!sessionGuard) SessionBegin();
}

// The guard makes repeated callbacks harmless: an unpause with a session open starts no second
// one, and a quit after a pause ends nothing twice.
void DurvantSessionsManager::onApplicationPause(bool paused) {
    if (paused && sessionGuard) SessionEnd();
    if (!paused && !sessionGuard) SessionBegin();
}

void DurvantSessionsManager::onApplicationQuit() {
    if (sessionGuard) SessionEnd();
}

void DurvantSessionsManager::update() {
    // Only inside a session: time away is added at the next begin, so it must not count twice.
    if (!sessionHasBegun || !sessionGuard) return;
    // Each frame takes off only the time since the last stamp: a stamp of 1000 and a count of 1016
    // give 16 ms. The null date makes StepTimers judge expiry by the remaining time.
    const auto now = static_cast<std::int64_t>(engine::tickCount64());
    const TimeSpan passed = std::chrono::milliseconds(now - timersTimestamp);
    timersTimestamp = now;
    StepTimers(passed, nullptr);
}

// Gives null once the engine no longer exists, for example during shutdown, so callers must be
// ready to use the device date instead.
DateTimeManager* DurvantSessionsManager::Clock() const {
    return engine::Engine::exists() ? DateTimeManager::Instance() : nullptr;
}

// Starts from the device date marked as not valid, which the clock may then replace. The caller
// gets a date either way and must look at the flag to know whether to rely on it.
UtcDateTime DurvantSessionsManager::TrustedNow(bool& dateIsValid) const {
    UtcDateTime now = DeviceUtcNow();
    dateIsValid = false;
    if (DateTimeManager* clock = Clock()) clock->GetDate(now, dateIsValid);
    return now;
}

void DurvantSessionsManager::SessionBegin() {
    Assert(!sessionGuard, "a session begins while one is open");
    sessionGuard = true;
    firstLaunch = Prefs::GetInt(kFirstLaunchKey, 1) == 1;
    // Without a stored counter this gives -1 + 1 = 0 for the first session, then 1, 2 and so on.
    // The upper bound leaves room for the + 1 without overflow.
    sessionCounter = Prefs::GetIntInRange(kSessionCounterKey, -1, -1, std::numeric_limits<int>::max() - 1) + 1;
    Prefs::SetInt(kSessionCounterKey, sessionCounter);
    // Flushed at once, so a session killed before its end is still counted.
    Prefs::Save();

    if (!firstLaunch) {
        // At the first begin of a process awake has already read the previous begin from the
        // store, and currentSessionBegin does not hold a finished begin that could replace it.
        if (!firstUnpause) {
            lastSessionBegin = currentSessionBegin;
            lastSessionBeginDateIsValid = currentSessionBeginDateIsValid;
        }
        // The stored first-launch flag is cleared only by SessionEnd, which also stores an end
        // date, so a later launch must find one.
        Assert(TicksOf(lastSessionEnd) > 0, "a later session begins without a stored end");
        // The clock calls below are handed this field, so it has to hold the previous end by then.
        currentSessionBegin = lastSessionEnd;
    }

    DateTimeManager* clock = Clock();
    // The answers may come after this object is gone, so the callbacks hold a Ref and do nothing
    // when it gives null.
    const engine::Ref<DurvantSessionsManager> self(this);
    if (firstUnpause) {
        if (clock == nullptr) {
            OnFirstBeginDate(DeviceUtcNow(), false);
            return;
        }
        // Nothing is finished before the answer: sessionHasBegun stays false, so update leaves the
        // timers alone in the meantime.
        clock->GetDeltaSecondsAsync(currentSessionBegin, currentSessionBeginDateIsValid,
                                    [self](UtcDateTime date, bool dateIsValid, std::int64_t) {
                                        if (DurvantSessionsManager* sessions = self.get())
                                            sessions->OnFirstBeginDate(date, dateIsValid);
                                    });
        return;
    }
    if (clock == nullptr) {
        currentSessionBegin = DeviceUtcNow();
        currentSessionBeginDateIsValid = false;
        secsPassedSinceLastSessionEnd = wholeSeconds(currentSessionBegin - lastSessionEnd);
    } else {
        // A resume does not wait for the validation. FinishSessionBegin runs right after this call
        // with the date and seconds at hand, and the answer can only raise the validity flags.
        clock->GetDeltaSecondsWithValidation(currentSessionBegin, currentSessionBeginDateIsValid,
                                             secsPassedSinceLastSessionEnd, kValidationTimeout, [self](bool validated) {
                                                 if (DurvantSessionsManager* sessions = self.get())
                                                     sessions->OnResumeValidated(validated);
                                             });
    }
    FinishSessionBegin();
}

// If a pause comes before the first answer, the next begin asks again and two answers may be under
// way. The first to arrive in an open session finishes the begin, and sessionHasBegun drops the
// other.
void DurvantSessionsManager::OnFirstBeginDate(UtcDateTime date, bool dateIsValid) {
    if (!sessionGuard || sessionHasBegun) return;  // the session ended while the clock was asked
    currentSessionBegin = date;
    currentSessionBeginDateIsValid = dateIsValid;
    secsPassedSinceLastSessionEnd = wholeSeconds(date - lastSessionEnd);
    FinishSessionBegin();
}

// Leaves the date itself alone and only turns its flag to valid, in memory and in the store. A
// failed validation or an already valid date changes nothing.
void DurvantSessionsManager::OnResumeValidated(bool validated) {
    if (!validated || currentSessionBeginDateIsValid) return;
    currentSessionBeginDateIsValid = true;
    if (firstLaunch) {
        firstSessionDateIsValid = true;
        Prefs::SetInt(kFirstLaunchDateValidKey, 1);
    }
    Prefs::SetInt(kLastSessionBeginDateValidKey, 1);
    Prefs::Save();
}

void DurvantSessionsManager::FinishSessionBegin() {
    if (firstLaunch) {
        // There is no earlier session end to measure from, and the timers must not be aged by a
        // meaningless difference.
        secsPassedSinceLastSessionEnd = 0;
        // A first launch that was killed before its end keeps the date of its first begin.
        if (!Prefs::HasKey(kFirstLaunchDateKey)) {
            firstSessionBegin = currentSessionBegin;
            firstSessionDateIsValid = currentSessionBeginDateIsValid;
            Prefs::SetUtcDate(kFirstLaunchDateKey, firstSessionBegin);
            Prefs::SetInt(kFirstLaunchDateValidKey, firstSessionDateIsValid ? 1 : 0);
        }
    }
    Prefs::SetUtcDate(kLastSessionBeginDateKey, currentSessionBegin);
    Prefs::SetInt(kLastSessionBeginDateValidKey, currentSessionBeginDateIsValid ? 1 : 0);
    firstUnpause = false;
    // Flushed before any signal is raised, so the dates are kept even if the process dies inside a
    // handler.
    Prefs::Save();
    // Runs before onSessionBegin, so its listeners see timers already aged by the absence, and
    // timers that ran out while away are announced before the session is.
    AdvanceTimersForTimeAway();
    LogSessionBegin();
    sessionHasBegun = true;
    onSessionBegin.Invoke();
}

void DurvantSessionsManager::LogSessionBegin() const {
    int days = 0;
    GetDaysPassedSinceFirstSession(days);
    engine::logInfo("*** SESSION BEGIN ***");
    engine::logInfo("First session: ", firstLaunch ? "true" : "false");
    engine::logInfo("Session counter: ", sessionCounter);
    engine::logInfo("Days passed since first session: ", days);
    engine::logInfo("Last session begin: ", FormatUtcDate(lastSessionBegin));
    engine::logInfo("Last session end: ", FormatUtcDate(lastSessionEnd));
    engine::logInfo("Session begin: ", FormatUtcDate(currentSessionBegin));
    engine::logInfo("Seconds passed: ", secsPassedSinceLastSessionEnd);
    engine::logInfo("Session begin is valid: ", currentSessionBeginDateIsValid ? "true" : "false");
}

void DurvantSessionsManager::SessionEnd() {
    // Cleared only here, so a launch killed before its end counts as the first again. The field
    // keeps its value until the next begin, so handlers of onSessionEnd still see a first session
    // as such.
    if (firstLaunch) Prefs::SetInt(kFirstLaunchKey, 0);
    lastSessionBegin = currentSessionBegin;
    lastSessionBeginDateIsValid = currentSessionBeginDateIsValid;

    bool nowIsValid = false;
    const UtcDateTime now = TrustedNow(nowIsValid);
    if (now >= lastSessionEnd) {  // the stored end never moves backwards
        // Date and flag change together: with 12:00 stored and a current date of 11:50, both keep
        // their old values.
        lastSessionEnd = now;
        lastSessionEndDateIsValid = nowIsValid;
    }
    Prefs::SetUtcDate(kLastSessionEndDateKey, lastSessionEnd);
    Prefs::SetInt(kLastSessionEndDateValidKey, lastSessionEndDateIsValid ? 1 : 0);

    TimeSpan duration{0};
    GetSessionTimeSpan(duration);
    engine::logInfo("*** SESSION END ***");
    engine::logInfo("Session duration: ", wholeSeconds(duration), " s");
    engine::logInfo("Last session begin: ", FormatUtcDate(lastSessionBegin));
    engine::logInfo("Last session end: ", FormatUtcDate(lastSessionEnd));

    // Raised before the saving, so timers and prefs that a handler changes still go into this
    // flush.
    onSessionEnd.Invoke();
    SaveTimers();
    Prefs::Save();
    Assert(sessionGuard, "a session ends while none is open");
    sessionGuard = false;
}

bool DurvantSessionsManager::GetDaysPassedSinceFirstSession(int& days) const {
    bool nowIsValid = false;
    const UtcDateTime now = TrustedNow(nowIsValid);
    // Rounds down: 36 hours give 1 day, and a date one hour before the first session gives -1, not
    // 0. The value is written even when the result is false.
    days = static_cast<int>(std::chrono::floor<std::chrono::days>(now - firstSessionBegin).count());
    return nowIsValid || firstSessionDateIsValid;
}

// Until the first begin has finished, currentSessionBegin is not yet this session's date, so the
// span means something only once SessionHasBegun is true.
bool DurvantSessionsManager::GetSessionTimeSpan(TimeSpan& span) const {
    bool nowIsValid = false;
    span = TrustedNow(nowIsValid) - currentSessionBegin;
    return nowIsValid || currentSessionBeginDateIsValid;
}

void DurvantSessionsManager::AdvanceTimersForTimeAway() {
    // Restarts the stamp, or the next update would count the time away a second time.
    timersTimestamp = static_cast<std::int64_t>(engine::tickCount64());
    // A clock set back gives a negative absence, which must not hand time back to the timers: -30
    // counts as 0. Expiry is still judged by date.
    const std::int64_t away = std::max<std::int64_t>(secsPassedSinceLastSessionEnd, 0);
    StepTimers(std::chrono::seconds(away), &currentSessionBegin);
}

void DurvantSessionsManager::StepTimers(TimeSpan passed, const UtcDateTime* expiredAt) {
    // Walks from the end because a removal moves the last timer into the gap. With A, B, C and B
    // expired, C lands in slot 1, already stepped, and the walk goes on to A.
    for (std::size_t i = timers.size(); i-- > 0;) {
        if (i >= timers.size()) continue;  // a handler removed timers
        Timer& timer = timers[i];
        timer.elapsedTime += passed;
        timer.remainingTime -= passed;
        // After an absence the date decides: a timer due at 12:00 has expired at a begin of 12:05.
        // During play 10 ms left minus 16 ms gives -6, which expires too and is reported as zero.
        const bool expired = expiredAt ? *expiredAt >= timer.expireDate : timer.remainingTime <= TimeSpan::zero();
        if (!expired) continue;
        // Taken out of the list before the signal, since a handler may set or remove timers and so
        // invalidate the reference.
        Timer done = std::move(timer);
        done.remainingTime = TimeSpan::zero();
        // The check keeps the last timer from being moved onto itself.
        if (i + 1 != timers.size()) timers[i] = std::move(timers.back());
        timers.pop_back();
        onTimerExpired.Invoke(done);
    }
}

void DurvantSessionsManager::SetTimer(std::string_view id, TimeSpan duration, bool resetTime) {
    bool ignored = false;
    const UtcDateTime expiry = TrustedNow(ignored) + duration;
    auto existing = std::find_if(timers.begin(), timers.end(), [id](const Timer& timer) { return timer.id == id; });
    if (existing == timers.end()) {
        timers.push_back({std::string(id), expiry, TimeSpan::zero(), duration});
        return;
    }
    existing->expireDate = expiry;
    if (resetTime) existing->elapsedTime = TimeSpan::zero();
    // With 60 s asked and 20 s elapsed, 40 s are left. A result of zero or less is not announced
    // here but by the next step in update.
    existing->remainingTime = duration - existing->elapsedTime;
}

bool DurvantSessionsManager::TryGetTimer(std::string_view id, Timer& timer) const {
    for (const Timer& candidate : timers) {
        if (candidate.id == id) {
            timer = candidate;
            return true;
        }
    }
    timer = Timer{};
    return false;
}

bool DurvantSessionsManager::HasTimer(std::string_view id) const {
    return std::any_of(timers.begin(), timers.end(), [id](const Timer& timer) { return timer.id == id; });
}

bool DurvantSessionsManager::RemoveTimer(std::string_view id) {
    auto found = std::find_if(timers.begin(), timers.end(), [id](const Timer& timer) { return timer.id == id; });
    if (found == timers.end()) return false;
    // Filling the gap with the last timer spares shifting the rest but changes the order, so
    // positions in the list must not be kept across a removal.
    if (found + 1 != timers.end()) *found = std::move(timers.back());
    timers.pop_back();
    return true;
}

void DurvantSessionsManager::LoadTimers() {
    int count = Prefs::GetInt(kTimersCountKey, 0);
    // Checked before the cast below, where a negative count would turn into a huge size.
    if (count < 0 || count > kMostTimers) {
        engine::logWarning("Stored timer count ", count, " is damaged; starting without timers");
        count = 0;
    }
    timers.assign(static_cast<std::size_t>(count), Timer{});
    timersTimestamp = static_cast<std::int64_t>(engine::tickCount64());
    for (std::size_t i = 0; i < timers.size(); ++i) {
        Timer& timer = timers[i];
        timer.id = Prefs::GetString(indexed(kTimerIdPrefixKey, i));
        timer.expireDate = Prefs::GetUtcDate(indexed(kTimerExpDatePrefixKey, i));
        timer.elapsedTime = storedSpan(indexed(kTimerElapsedTimePrefixKey, i));
        timer.remainingTime = storedSpan(indexed(kTimerRemainingTimePrefixKey, i));
    }
}

void DurvantSessionsManager::SaveTimers() const {
    // Entries of a longer earlier list stay in the store: after three timers and then one, "tid1"
    // and "tid2" remain, but LoadTimers reads only as far as this count.
    Prefs::SetInt(kTimersCountKey, static_cast<int>(timers.size()));
    for (std::size_t i = 0; i < timers.size(); ++i) {
        const Timer& timer = timers[i];
        Prefs::SetString(indexed(kTimerIdPrefixKey, i), timer.id);
        Prefs::SetUtcDate(indexed(kTimerExpDatePrefixKey, i), timer.expireDate);
        Prefs::SetLong(indexed(kTimerElapsedTimePrefixKey, i), wholeMilliseconds(timer.elapsedTime));
        Prefs::SetLong(indexed(kTimerRemainingTimePrefixKey, i), wholeMilliseconds(timer.remainingTime));
    }
}
