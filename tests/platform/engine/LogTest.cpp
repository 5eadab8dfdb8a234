/*
 * Checks that a log call joins its arguments into one line and drops levels below the minimum, and
 * that long text is clipped on a character boundary.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "platform/engine/Log.h"

TEST(Log, JoinsPartsWithInvariantNumbersAndHonoursTheMinimumLevel) {
    testing_support::LogCapture capture;
    engine::logWarning("speed ", 1.5f, " lane ", 3);
    engine::setMinimumLogLevel(engine::LogLevel::Error);
    engine::logInfo("hidden");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "speed 1.5 lane 3");
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Warning);
}

TEST(Log, ClipsOutsideTextBetweenCharacters) {
    const std::string ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(engine::clipForLog(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(engine::clipForLog(std::string(5'000'000, 'a')), std::string(200, 'a') + ellipsis);
    EXPECT_EQ(engine::clipForLog("abcdef", 3), "abc" + ellipsis);
    // A limit of 3 would keep byte C3 without its A9, so the cut moves back to 2 bytes.
    EXPECT_EQ(engine::clipForLog("ab\xC3\xA9z", 3), "ab" + ellipsis);  // not inside the two bytes of "é"
}
