#include <gtest/gtest.h>

#include <string_view>

#include "LogCapture.h"

// This file sees the assertions as a release build does; NDEBUG is set just for that header.
#ifndef NDEBUG
#define NDEBUG
#endif
#include "core/Asserts.h"

namespace Asserts = QRT::Core::Asserts;

TEST(AssertsInRelease, FalseValuesNeitherLogNorBreak) {
    testing_support::LogCapture log;
    int handled = 0;
    auto previous = Asserts::SetFailureHandler([&handled](std::string_view) { ++handled; });
    Asserts::Assert(false);
    Asserts::Assert(false, "ignored");
    Asserts::SetFailureHandler(std::move(previous));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(handled, 0);
}
