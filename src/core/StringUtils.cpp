/*
 * Turns numbers into display text: a time in seconds becomes colon-separated fields, and an
 * integer becomes groups of three digits. Both start from snprintf in a small stack buffer and
 * keep nothing between calls.
 */
#include "core/StringUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace QRT::Core::StringUtils {
namespace {

// About 31 years: keeps hundredths well inside 64-bit integers.
constexpr float kLongestTime = 1e9f;

std::string TwoDigits(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

}  // namespace

std::string MillisecondsToTime(float seconds, bool printCents) {
    // The clamp has to precede the casts below, because converting a float too large for the
    // integer type is undefined.
    float t = seconds > 0.0f ? std::fmin(seconds, kLongestTime) : 0.0f;  // NaN counts as 0 too
    auto minutes = static_cast<std::int64_t>(std::floor(t / 60.0f));
    auto wholeSeconds = static_cast<std::int64_t>(std::floor(t)) % 60;
    std::string text = TwoDigits(minutes);
    text += ':';
    text += TwoDigits(wholeSeconds);
    if (printCents) {
        text += ':';
        // Hundredths of the whole time, reduced to those of the current second: 75.5 gives 7550,
        // then 50, so the text is "01:15:50".
        text += TwoDigits(static_cast<std::int64_t>(std::floor(t * 100.0f)) % 100);
    }
    return text;
}

std::string FormatGroupSeparator(int number, std::string_view separator) {
    std::string text;
    FormatGroupSeparator(number, separator, text);
    return text;
}

void FormatGroupSeparator(int number, std::string_view separator, std::string& out) {
    // Through a 64-bit magnitude so that the most negative int has one.
    const std::int64_t magnitude = number < 0 ? -static_cast<std::int64_t>(number) : number;
    char digits[24];
    const int count = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(magnitude));
    out.clear();
    if (number < 0) out += '-';
    for (int i = 0; i < count; ++i) {
        // A separator goes where the digits left are a multiple of three: for 1234567, at i = 1
        // and i = 4. Without i > 0, 123456 would begin with one.
        if (i > 0 && (count - i) % 3 == 0) out += separator;
        out += digits[i];
    }
}

}  // namespace QRT::Core::StringUtils
