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
