#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>
#include <string>
#include <utility>

#include "core/Manager.h"
#include "platform/engine/Routine.h"

// A span of time and a calendar date and time in UTC, both counted in ticks of 100 ns.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcDateTime = std::chrono::sys_time<TimeSpan>;

// Stored dates are tick counts since 0001-01-01 00:00 UTC, the earliest date (tick 0).
inline constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;
inline constexpr std::int64_t maxDateTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

constexpr UtcDateTime DateFromTicks(std::int64_t ticks) { return UtcDateTime(TimeSpan(ticks - unixEpochTicks)); }
constexpr std::int64_t TicksOf(UtcDateTime date) { return date.time_since_epoch().count() + unixEpochTicks; }
inline constexpr UtcDateTime minDate = DateFromTicks(0);

// The device's current UTC date: the system clock's, or the installed clock's.
UtcDateTime DeviceUtcNow();
// Replaces the system clock for DeviceUtcNow (a replayed run, a test); empty restores it.
void SetDeviceClock(std::function<UtcDateTime()> clock);
// "2023-11-14 22:13:20Z", to the second, for logs.
std::string FormatUtcDate(UtcDateTime date);

// A date the player cannot move by setting the device clock. The manager asks a time service for
// Unix time when it wakes, every trustThreshold seconds and when the application comes back, and
// extrapolates the last answer with the 64-bit millisecond tick counter. The device's time is
// trusted while it lies within trustThreshold seconds of that extrapolation. Dates come with a
// flag that says whether a server answer backs them.
class DateTimeManager : public Manager<DateTimeManager> {
public:
    using Base = Manager<DateTimeManager>;
    using ValidationCallback = std::function<void(bool)>;
    using DeltaCallback = std::function<void(UtcDateTime, bool, std::int64_t)>;

    static DateTimeManager* Instance() { return Get(); }

    // Settings.
    // Plain stored setting holding the time service's address; when present it replaces the scene's.
    static constexpr const char* timeServiceAddressKey = "time_service_url";
    // The time service, answering a GET with Unix time in milliseconds as plain decimal digits;
    // "?nocache=<ticks>" is appended. Empty: no request is made and every request fails. An answer
    // of more than 13 digits, or of a date before 2015 or from 2100 on, fails too.
    std::string timeServiceURL;
    std::int64_t trustThreshold = 300;  // seconds; also the refresh period
    bool resetDateOnRequestFail = false;
    float requestTimeout = 10.f;  // seconds a time request may take in all
    // Where the manager reads the device's time and the network state (tests replace them).
    std::function<UtcDateTime()> deviceClock = DeviceUtcNow;
    std::function<bool()> networkReachable;  // empty: the engine's reachability check

    // The address given on the command line: it wins over the stored setting and the configuration.
    static void SetDefaultTimeServiceURL(std::string url) { defaultTimeServiceURL() = std::move(url); }
    // The configuration's address, taken when neither the command line nor the store gave one.
    void OfferConfiguredTimeService(const std::string& url);
    // A new address is asked at once.
    void SetTimeServiceURL(std::string url);

    // Milliseconds of the engine's 64-bit tick counter.
    std::int64_t TickCount() const;

    void GetDate(UtcDateTime& now, bool& dateIsValid) const;
    // Whole seconds from lastDate to the current trusted date, which replaces lastDate;
    // lastDateWasValid becomes the current flag. True when the old or the new flag is true.
    bool GetDeltaSeconds(UtcDateTime& lastDate, bool& lastDateWasValid, std::int64_t& deltaSeconds) const;
    // As GetDeltaSeconds; when that gives false, asks the server whether the new lastDate holds
    // and hands the verdict to the callback later (false after `timeout` seconds without answer).
    void GetDeltaSecondsWithValidation(UtcDateTime& lastDate, bool& lastDateWasValid, std::int64_t& deltaSeconds,
                                       float timeout, ValidationCallback onValidationFinished);
    // The callback gets the replaced date, the flag and the delta: at once when the date is
    // trusted already, otherwise after a server request has finished.
    void GetDeltaSecondsAsync(UtcDateTime lastDate, bool lastDateWasValid, DeltaCallback onFinished);

    engine::Routine RequestDateTime();
    engine::Routine RefreshDateTime(float deltaSeconds);
    engine::Routine ValidateDateTime(UtcDateTime dateTime, float timeout, ValidationCallback onValidationFinished);
    engine::Routine GetDateTimeAsync(UtcDateTime dateTime, bool dateIsValid, DeltaCallback onFinished);

    void OnRequestSuccess(std::int64_t unixTimeStamp);
    void OnRequestFailure();

    bool RequestInFlight() const { return inRequestDateTime; }
    float HalfRoundTrip() const { return halfRtt; }

    void awake() override;
    void onApplicationPause(bool paused) override;

private:
    struct Estimate {
        std::int64_t seconds;  // whole seconds since the last record, less the half round trip
        UtcDateTime date;      // the last record extrapolated by them
        UtcDateTime device;
        bool deviceTrusted;
    };
    Estimate Extrapolate() const;
    engine::Routine WaitForRequest();

    static std::string& defaultTimeServiceURL() {
        static std::string url;
        return url;
    }

    bool addressGiven = false;  // by the command line or the store
    bool inRequestDateTime = false;
    UtcDateTime lastReqDateTime = minDate;
    bool lastReqSuccessful = false;
    std::int64_t lastReqTicks = 0;
    float halfRtt = 0.f;
};
