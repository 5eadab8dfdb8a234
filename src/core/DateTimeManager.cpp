/*
 * Keeps a server-backed date by pairing the last recorded date with the tick count at which it was
 * recorded. RequestDateTime fetches Unix milliseconds, checks them and stores the pair through
 * OnRequestSuccess or OnRequestFailure; Extrapolate then carries that date on by the ticks
 * elapsed, and both GetDate and GetDeltaSeconds read from it. The remaining routines repeat, await
 * or check requests. They share inRequestDateTime, which marks a running request so that callers
 * can wait or skip instead of starting a second.
 */
#include "core/DateTimeManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "core/Asserts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/web/CurrentWebClient.h"
#include "platform/web/NetworkReachability.h"

namespace {

constexpr UtcDateTime unixEpoch{};

constexpr std::int64_t unixMilliseconds(std::chrono::year_month_day day) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::sys_days(day).time_since_epoch()).count();
}

// What the time service may answer: Unix time in milliseconds, of a date after the game came out
// and before the end of the century.
constexpr std::size_t kMaxAnswerSize = 64;
// Both date limits have 13 digits as well (1420070400000 and 4102444800000), so a longer text can
// be refused before it is parsed.
constexpr std::size_t kMillisecondDigits = 13;
constexpr std::int64_t kEarliestAnswer = unixMilliseconds(std::chrono::year(2015) / 1 / 1);
constexpr std::int64_t kLatestAnswer = unixMilliseconds(std::chrono::year(2100) / 1 / 1);

// Decimal digits only: no sign, no white space.
std::optional<std::int64_t> parseUnsignedDigits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseServiceMilliseconds(std::string_view text) {
    if (text.size() > kMillisecondDigits) return std::nullopt;
    const auto milliseconds = parseUnsignedDigits(text);
    if (!milliseconds || *milliseconds < kEarliestAnswer || *milliseconds >= kLatestAnswer) return std::nullopt;
    return milliseconds;
}

double secondsBetween(UtcDateTime from, UtcDateTime to) { return std::chrono::duration<double>(to - from).count(); }

std::int64_t wholeSecondsBetween(UtcDateTime from, UtcDateTime to) {
    // The cast drops the fraction towards zero: 1.9 s gives 1 and -1.9 s gives -1.
    return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}

}  // namespace

namespace {

std::function<UtcDateTime()>& installedDeviceClock() {
    static std::function<UtcDateTime()> clock;
    return clock;
}

}  // namespace

UtcDateTime DeviceUtcNow() {
    if (const auto& clock = installedDeviceClock()) return clock();
    return std::chrono::time_point_cast<TimeSpan>(std::chrono::system_clock::now());
}

void SetDeviceClock(std::function<UtcDateTime()> clock) { installedDeviceClock() = std::move(clock); }

std::string FormatUtcDate(UtcDateTime date) {
    // floor rounds down even before 1970, so the time of day left over is never negative; a
    // truncating cast would pick the following day there.
    const auto day = std::chrono::floor<std::chrono::days>(date);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> time{std::chrono::floor<std::chrono::seconds>(date - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::int64_t DateTimeManager::TickCount() const { return static_cast<std::int64_t>(engine::tickCount64()); }

void DateTimeManager::awake() {
    Manager::awake();
    const std::string stored = engine::settings().getString(timeServiceAddressKey, "");
    const std::string& given = defaultTimeServiceURL().empty() ? stored : defaultTimeServiceURL();
    addressGiven = !given.empty();
    if (addressGiven) timeServiceURL = given;
    // Until a server answers, the device's date stands in as the record, marked unconfirmed, so
    // Extrapolate has a date and tick count to start from.
    lastReqDateTime = deviceClock();
    lastReqSuccessful = false;
    lastReqTicks = TickCount();
    startRoutine(RefreshDateTime(static_cast<float>(trustThreshold)), "RefreshDateTime");
}

void DateTimeManager::OfferConfiguredTimeService(const std::string& url) {
    if (!addressGiven && !url.empty() && url != timeServiceURL) SetTimeServiceURL(url);
}

void DateTimeManager::SetTimeServiceURL(std::string url) {
    timeServiceURL = std::move(url);
    if (!timeServiceURL.empty() && !inRequestDateTime) startRoutine(RequestDateTime(), "RequestDateTime");
}

void DateTimeManager::onApplicationPause(bool paused) {
    if (!paused && !inRequestDateTime) startRoutine(RequestDateTime(), "RequestDateTime");
}

DateTimeManager::Estimate DateTimeManager::Extrapolate() const {
    const std::int64_t elapsed = (TickCount() - lastReqTicks) / 1000;
    const std::int64_t seconds = elapsed - static_cast<std::int64_t>(std::nearbyint(halfRtt));
    const UtcDateTime estimate = lastReqDateTime + std::chrono::seconds(seconds);
    const UtcDateTime device = deviceClock();
    const float distance = static_cast<float>(std::fabs(secondsBetween(estimate, device)));
    return {seconds, estimate, device, distance <= static_cast<float>(trustThreshold)};
}

void DateTimeManager::GetDate(UtcDateTime& now, bool& dateIsValid) const {
    const Estimate estimate = Extrapolate();
    now = estimate.deviceTrusted ? estimate.device : estimate.date;
    // The flag tells about the last record, not the chosen date, so a trusted device date can
    // still come with false.
    dateIsValid = lastReqSuccessful;
}

bool DateTimeManager::GetDeltaSeconds(UtcDateTime& lastDate, bool& lastDateWasValid, std::int64_t& deltaSeconds) const {
    const bool givenFlag = lastDateWasValid;
    lastDateWasValid = lastReqSuccessful;
    const Estimate estimate = Extrapolate();
    if (estimate.deviceTrusted) {
        deltaSeconds = wholeSecondsBetween(lastDate, estimate.device);
        lastDate = estimate.device;
    } else {
        // Lands on the estimate in two parts: with lastDate 12:00:00, the record at 12:10:00 and
        // 30 extrapolated seconds, the delta is 30 + 600 = 630 and lastDate becomes 12:10:30.
        deltaSeconds = estimate.seconds + wholeSecondsBetween(lastDate, lastReqDateTime);
        lastDate = estimate.date;
    }
    return givenFlag || lastDateWasValid;
}

void DateTimeManager::GetDeltaSecondsWithValidation(UtcDateTime& lastDate, bool& lastDateWasValid,
                                                    std::int64_t& deltaSeconds, float timeout,
                                                    ValidationCallback onValidationFinished) {
    if (GetDeltaSeconds(lastDate, lastDateWasValid, deltaSeconds)) {
        onValidationFinished(true);
        return;
    }
    startRoutine(ValidateDateTime(lastDate, timeout, std::move(onValidationFinished)), "ValidateDateTime");
}

void DateTimeManager::GetDeltaSecondsAsync(UtcDateTime lastDate, bool lastDateWasValid, DeltaCallback onFinished) {
    std::int64_t deltaSeconds = 0;
    if (GetDeltaSeconds(lastDate, lastDateWasValid, deltaSeconds)) {
        onFinished(lastDate, true, deltaSeconds);
        return;
    }
    startRoutine(GetDateTimeAsync(lastDate, lastDateWasValid, std::move(onFinished)), "GetDateTimeAsync");
}

engine::Routine DateTimeManager::RequestDateTime() {
    QRT::Core::Asserts::Assert(!inRequestDateTime, "one time request at a time");
    // Set before the first wait and cleared on each way out; WaitForRequest and RefreshDateTime
    // would otherwise wait without end.
    inRequestDateTime = true;
    const bool reachable = networkReachable ? networkReachable() : engine::web::isNetworkReachable();
    if (!reachable || timeServiceURL.empty()) {
        OnRequestFailure();
        inRequestDateTime = false;
        co_return;
    }

    // Keeps the low 32 bits as a signed number, so the value can be negative: tick 3000000000
    // gives -1294967296.
    const auto nocache = static_cast<std::int32_t>(static_cast<std::uint32_t>(engine::tickCount64()));
    const std::string url = timeServiceURL + "?nocache=" + std::to_string(nocache);
    const std::int64_t start = TickCount();
    engine::web::RequestOptions options;
    options.totalTimeout = std::chrono::milliseconds(static_cast<std::int64_t>(requestTimeout * 1000.f));
    options.connectTimeout = std::min(options.connectTimeout, options.totalTimeout);
    options.maxBodySize = kMaxAnswerSize;
    auto request = engine::web::webClient().get(url, options);
    while (!request->isDone()) co_await engine::endOfFrame();

    const bool answered = request->error().empty();
    const auto milliseconds = answered ? parseServiceMilliseconds(request->text()) : std::nullopt;
    if (answered && !milliseconds)
        engine::logWarning("Time service answer is no plausible time: \"", engine::clipForLog(request->text()), "\"");
    if (milliseconds) {
        const float rtt = static_cast<float>(TickCount() - start) / 1000.f;
        // Moves a quarter of the way to each new sample, damping single slow requests: from 0, a
        // round trip of 0.4 s gives 0.05 and a second one 0.0875.
        halfRtt = halfRtt + (rtt * 0.5f - halfRtt) * 0.25f;
        OnRequestSuccess(*milliseconds / 1000);
    } else {
        OnRequestFailure();
    }
    // Cleared only after the outcome is stored, so routines waiting on the flag then read the new
    // record.
    inRequestDateTime = false;
}

void DateTimeManager::OnRequestSuccess(std::int64_t unixTimeStamp) {
    lastReqDateTime = unixEpoch + std::chrono::seconds(unixTimeStamp);
    lastReqSuccessful = true;
    // Date and tick count must change together; Extrapolate counts the ticks from this moment onto
    // that date.
    lastReqTicks = TickCount();
}

void DateTimeManager::OnRequestFailure() {
    // By default a failure keeps the previous record and its flag, and extrapolation simply goes
    // on from it. The reset instead falls back to the device's date as unconfirmed.
    if (!resetDateOnRequestFail) return;
    lastReqDateTime = deviceClock();
    lastReqSuccessful = false;
    lastReqTicks = TickCount();
}

engine::Routine DateTimeManager::WaitForRequest() {
    // Joins a running request instead of starting a second, which RequestDateTime asserts against.
    // It returns after failures too, so callers must look at lastReqSuccessful.
    if (inRequestDateTime) {
        while (inRequestDateTime) co_await engine::endOfFrame();
    } else {
        co_await RequestDateTime();
    }
}

engine::Routine DateTimeManager::RefreshDateTime(float deltaSeconds) {
    startRoutine(RequestDateTime(), "RequestDateTime");
    for (;;) {
        // The period counts from the start of the previous request; one still running then is
        // polled each second, delaying the next.
        co_await engine::seconds(deltaSeconds);
        while (inRequestDateTime) co_await engine::seconds(1.0);
        startRoutine(RequestDateTime(), "RequestDateTime");
    }
}

engine::Routine DateTimeManager::ValidateDateTime(UtcDateTime dateTime, float timeout,
                                                  ValidationCallback onValidationFinished) {
    float spent = 0.f;
    int attempts = 0;
    // The timeout is checked between attempts only, so one that starts in time may finish late and
    // still count. A timeout of 0 reports false without asking.
    while (spent < timeout) {
        std::int64_t stamp = TickCount();
        ++attempts;
        // Attempt n starts no earlier than n * 0.6 s in: the first waits 0.6 s, and if its request
        // takes 0.3 s, spent is 0.9 and the second waits 1.2 - 0.9 = 0.3 s.
        co_await engine::seconds(std::max(0.f, static_cast<float>(attempts) * 0.6f - spent));
        co_await WaitForRequest();
        spent += static_cast<float>(TickCount() - stamp) / 1000.f;
        stamp = TickCount();
        if (lastReqSuccessful) {
            // The date is as old as the validation itself, so it moves forward by the time spent
            // before it is compared with the server's.
            const UtcDateTime advanced = dateTime + std::chrono::duration_cast<TimeSpan>(
                                                        std::chrono::duration<double>(static_cast<double>(spent)));
            onValidationFinished(std::fabs(secondsBetween(lastReqDateTime, advanced)) <=
                                 static_cast<double>(trustThreshold));
            co_return;
        }
        spent += static_cast<float>(TickCount() - stamp) / 1000.f;
    }
    onValidationFinished(false);
}

engine::Routine DateTimeManager::GetDateTimeAsync(UtcDateTime dateTime, bool dateIsValid, DeltaCallback onFinished) {
    // A failed request ends the wait as well, so the callback still runs, with whatever flag
    // GetDeltaSeconds then returns.
    co_await WaitForRequest();
    std::int64_t deltaSeconds = 0;
    const bool valid = GetDeltaSeconds(dateTime, dateIsValid, deltaSeconds);
    onFinished(dateTime, valid, deltaSeconds);
}
