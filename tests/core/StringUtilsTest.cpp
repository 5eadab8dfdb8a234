/*
 * Runs two text formatters over tables of inputs and expected strings, streaming the input into
 * the failure message so that a failing row can be told apart.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "core/StringUtils.h"

namespace StringUtils = QRT::Core::StringUtils;

TEST(StringUtils, MillisecondsToTimeTruncatesEveryField) {
    struct Case {
        float seconds;
        const char* plain;
        const char* withCents;
    };
    // Inputs are seconds: 65.25 gives 1 minute, 5 seconds and 25 hundredths, and 0.125 is 12.5
    // hundredths, cut to 12. Negative values and NaN read as zero.
    const Case cases[] = {
        {65.25f, "01:05", "01:05:25"},
        {0.0f, "00:00", "00:00:00"},
        {-5.0f, "00:00", "00:00:00"},
        {59.999f, "00:59", "00:59:99"},  // never rounded up to the next second
        {60.0f, "01:00", "01:00:00"},
        {3725.5f, "62:05", "62:05:50"},  // minutes go past an hour
        {6000.0f, "100:00", "100:00:00"},
        {0.125f, "00:00", "00:00:12"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00", "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::MillisecondsToTime(c.seconds, false), c.plain) << c.seconds;
        EXPECT_EQ(StringUtils::MillisecondsToTime(c.seconds, true), c.withCents) << c.seconds;
    }
}

TEST(StringUtils, FormatGroupSeparatorGroupsThreeDigits) {
    struct Case {
        int number;
        const char* separator;
        const char* text;
    };
    // Groups are counted from the right and the sign is not a digit, so -999 gets no separator.
    // INT_MIN is listed because its magnitude does not fit in an int.
    const Case cases[] = {
        {1234567, ".", "1.234.567"},
        {1000, ",", "1,000"},
        {999, ",", "999"},
        {0, ",", "0"},
        {-1234, ",", "-1,234"},
        {-999, ",", "-999"},
        {100000, " ", "100 000"},
        {1234567, "", "1234567"},
        {INT_MIN, ",", "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::FormatGroupSeparator(c.number, c.separator), c.text) << c.number;
}
