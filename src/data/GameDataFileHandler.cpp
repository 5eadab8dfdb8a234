/*
 * Keeps one GameData record as a JSON object in a file and turns its date into text and back.
 * Loading goes from the raw file text through the JSON parser to one reader per member, so a bad
 * member costs only its own value, while text that is not an object costs the whole record. Saving
 * builds the object, writes it to a temporary file next to the real one and renames that over it.
 * Dates are held in UTC but written as local time with an offset, which the parser subtracts
 * again.
 */
#include "data/GameDataFileHandler.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "platform/codec/Json.h"
#include "platform/engine/Log.h"
#include "platform/settings/MoveAside.h"

namespace {

using engine::codec::Json;
namespace chrono = std::chrono;

// These names are the on-disk format, shared by the reader and the writer. A renamed one is not
// found in existing files, and that member then silently takes its default.
constexpr std::string_view kCoins = "coins";
constexpr std::string_view kUnlockedLevels = "unlockedLevels";
constexpr std::string_view kHighScore = "highScore";
constexpr std::string_view kCountDownStart = "levelUpBtnCountDownStartTime";

// The local time zone's offset from UTC at that date, in whole minutes.
chrono::minutes localOffset(UtcDateTime date) {
    // Floor rather than truncation, so a date before 1970 with a fraction falls to the second it
    // lies in, not the one after.
    const std::time_t seconds = chrono::floor<chrono::seconds>(date).time_since_epoch().count();
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return chrono::minutes(0);
    // tm_gmtoff is in seconds and includes daylight saving time at that date. Seconds are dropped
    // because the written suffix holds only hours and minutes.
    return chrono::minutes(local.tm_gmtoff / 60);
}

std::string formatDate(UtcDateTime date) {
    // The earliest date is written without a suffix: a zone west of UTC would shift it before year
    // 1. The parser reads a missing suffix as UTC, so it comes back as the same tick.
    const bool withOffset = date != minDate;
    const chrono::minutes offset = withOffset ? localOffset(date) : chrono::minutes(0);
    // The same rounded offset shifts the time and forms the suffix, so the two cancel on reading:
    // 10:00 UTC at 120 minutes becomes 12:00 with "+02:00".
    const auto local = date + offset;
    const auto day = chrono::floor<chrono::days>(local);
    const chrono::year_month_day ymd{day};
    const chrono::hh_mm_ss<TimeSpan> time{local - day};

    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<long long>(time.subseconds().count()));
    std::string result = text;
    if (withOffset) {
        // The sign is split off first, because dividing a negative count gives two negative parts:
        // -210 minutes must become "-03:30", from 210 / 60 and 210 % 60.
        const long long minutes = offset.count() < 0 ? -offset.count() : offset.count();
        std::snprintf(text, sizeof text, "%c%02lld:%02lld", offset.count() < 0 ? '-' : '+', minutes / 60, minutes % 60);
        result += text;
    }
    return result;
}

// Reads `count` digits at `at`; nothing when any is missing.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "YYYY-MM-DDTHH:MM:SS", then up to seven fraction digits after ".", then "Z", an offset
// "+HH:MM" / "-HH:MM" or nothing (read as UTC).
std::optional<UtcDateTime> parseDate(std::string_view text) {
    const auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    // The digit checks come first: a found second proves at least 19 characters, which makes the
    // fixed separator positions valid to index.
    if (!year || !month || !day || !hour || !minute || !second || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const chrono::year_month_day date{chrono::year(*year), chrono::month(static_cast<unsigned>(*month)),
                                      chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    std::size_t at = 19;
    TimeSpan fraction(0);
    if (at < text.size() && text[at] == '.') {
        // The first fraction digit is worth 1,000,000 ticks of 100 ns, so ".5" gives 5,000,000.
        // After seven digits the scale reaches 0 and an eighth is refused; an unchanged scale
        // after the loop means "." had no digits.
        std::int64_t scale = 1'000'000;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) {
            if (scale == 0) return std::nullopt;
            fraction += TimeSpan((text[at] - '0') * scale);
        }
        if (scale == 1'000'000) return std::nullopt;
    }
    chrono::minutes offset(0);
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const auto offsetHours = digitsAt(text, at + 1, 2), offsetMinutes = digitsAt(text, at + 4, 2);
        // Finding the minute digits proves that the ":" position before them exists, so the order
        // of these tests matters.
        if (!offsetHours || !offsetMinutes || text[at + 3] != ':' || *offsetHours > 14 || *offsetMinutes > 59)
            return std::nullopt;
        offset = chrono::minutes(*offsetHours * 60 + *offsetMinutes);
        if (text[at] == '-') offset = -offset;
        at += 6;
    }
    if (at != text.size()) return std::nullopt;

    const UtcDateTime utc = chrono::sys_days(date) + chrono::hours(*hour) + chrono::minutes(*minute) +
                            chrono::seconds(*second) + fraction - offset;
    // Checked after the offset is applied, since it can push a valid calendar date out of range:
    // 0001-01-01T00:00:00+01:00 lands an hour before tick 0.
    if (TicksOf(utc) < 0 || TicksOf(utc) > maxDateTicks) return std::nullopt;
    return utc;
}

void warnBadMember(const std::filesystem::path& path, std::string_view name) {
    engine::logWarning(path.string(), ": \"", name, "\" has a value of the wrong kind; using the new record's");
}

// A missing member takes the fallback silently; a present one that is no integer or does not fit
// an int, such as 3000000000, also logs a warning.
int readIntMember(const Json& object, std::string_view name, int fallback, const std::filesystem::path& path) {
    const Json* member = engine::codec::findMember(object, name);
    if (member == nullptr) return fallback;
    // Unsigned values are compared in their own type, because one above the signed 64-bit range
    // would not survive the conversion below.
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(value);
    } else if (member->is_number_integer()) {
        const auto value = member->get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
    }
    warnBadMember(path, name);
    return fallback;
}

UtcDateTime readDateMember(const Json& object, std::string_view name, UtcDateTime fallback,
                           const std::filesystem::path& path) {
    const Json* member = engine::codec::findMember(object, name);
    if (member == nullptr) return fallback;
    if (member->is_string()) {
        if (auto date = parseDate(member->get<std::string>())) return *date;
    }
    warnBadMember(path, name);
    return fallback;
}

void moveDamagedFileAside(const std::filesystem::path& path) {
    std::string error;
    if (auto aside = engine::moveAside(path, error))
        engine::logWarning("Moved the damaged ", path.string(), " to ", aside->string());
    else
        engine::logError("Could not move the damaged ", path.string(), " aside: ", error);
}

}  // namespace

GameDataFileHandler::GameDataFileHandler(std::filesystem::path folder) : path_(std::move(folder) / gameDataFilename) {}

std::optional<GameData> GameDataFileHandler::LocalReadGameData() const {
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) {
        engine::logInfo("File path ", path_.string(), " is invalid");
        return std::nullopt;
    }
    std::ifstream in(path_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened ends here, before its empty text could be taken for damage and
    // the file moved aside.
    if (!in.good() && !in.eof()) {
        engine::logError("Could not read ", path_.string());
        return std::nullopt;
    }
    const std::optional<Json> json = engine::codec::parseJson(text);
    if (!json || !json->is_object()) {
        engine::logError(path_.string(), " is not a JSON object; starting a new record");
        // Without this the next save would rename a new record over the damaged file and its
        // content would be lost.
        moveDamagedFileAside(path_);
        return std::nullopt;
    }

    const GameData fresh;
    GameData data;
    data.coins = readIntMember(*json, kCoins, fresh.coins, path_);
    data.unlockedLevels = readIntMember(*json, kUnlockedLevels, fresh.unlockedLevels, path_);
    data.highScore = readIntMember(*json, kHighScore, fresh.highScore, path_);
    data.levelUpBtnCountDownStartTime =
        readDateMember(*json, kCountDownStart, fresh.levelUpBtnCountDownStartTime, path_);
    return data;
}

bool GameDataFileHandler::LocalSaveGameData(const GameData& data) const {
    Json json = Json::object();
    json[kCoins] = data.coins;
    json[kUnlockedLevels] = data.unlockedLevels;
    json[kHighScore] = data.highScore;
    json[kCountDownStart] = formatDate(data.levelUpBtnCountDownStartTime);
    const std::string text = engine::codec::writeJsonIndented(json);

    std::error_code error;
    // A failure here is not reported by itself; it shows when the temporary file cannot be opened.
    std::filesystem::create_directories(path_.parent_path(), error);
    const std::filesystem::path temporary = path_.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed explicitly so that a failure to flush the last buffered bytes is seen by the test
        // below, before the old file is replaced.
        out.close();
        if (!out) {
            engine::logError("Could not write ", temporary.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The old record stays in place until this step, so a failed write leaves it as it was.
    std::filesystem::rename(temporary, path_, error);
    if (error) {
        engine::logError("Could not replace ", path_.string(), ": ", error.message());
        // Comes after the log line because it overwrites the error that line reports.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
