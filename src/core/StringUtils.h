#pragma once

#include <string>
#include <string_view>

namespace QRT::Core::StringUtils {

// Seconds (despite the name) as "MM:SS", or "MM:SS:HH" with hundredths. Negative times count as 0;
// minutes are not wrapped at an hour and grow past two digits when needed. Every field is truncated.
std::string MillisecondsToTime(float seconds, bool printCents);

// The whole number with groups of three digits joined by `separator`: 1234567 and "." give "1.234.567".
std::string FormatGroupSeparator(int number, std::string_view separator);
// The same into `out`, reusing its storage.
void FormatGroupSeparator(int number, std::string_view separator, std::string& out);

}  // namespace QRT::Core::StringUtils
