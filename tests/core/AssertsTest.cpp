/*
 * Checks the debug form of the assertions: a failed one logs an error line with the caller's file
 * and line, then passes the same text to the failure handler. The fixture puts a recording handler
 * in place for the length of a test, so a deliberate failure ends up in a list that the tests
 * compare with the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
// This file sees the assertions as a debug build does, whatever the build.
#undef NDEBUG
#include "core/Asserts.h"

namespace Asserts = QRT::Core::Asserts;

namespace {

// Records what reaches the failure handler in place of the debugger break.
class AssertsTest : public testing::Test {
protected:
    AssertsTest() {
        // The lambda holds this fixture's address, so the destructor must put the former handler
        // back before handled_ is destroyed.
        previous_ = Asserts::SetFailureHandler([this](std::string_view line) { handled_.emplace_back(line); });
    }
    ~AssertsTest() override { Asserts::SetFailureHandler(std::move(previous_)); }

    testing_support::LogCapture log_;
    std::vector<std::string> handled_;

private:
    Asserts::FailureHandler previous_;
};

}  // namespace

TEST_F(AssertsTest, FailedAssertLogsTheCallersFileAndLineThenCallsTheHandler) {
    // Must stay directly above the two asserts: the first is expected at line, the second at line
    // + 1.
    const int line = __LINE__ + 1;
    Asserts::Assert(false);
    Asserts::Assert(1 + 1 == 3, "Invalid level to reach");

    const std::string where = "assertion failed @ AssertsTest.cpp (" + std::to_string(line);
    ASSERT_EQ(log_.lines().size(), 2u);
    EXPECT_EQ(log_.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log_.lines()[0].text, where + ")");
    EXPECT_EQ(log_.lines()[1].text, "assertion failed @ AssertsTest.cpp (" + std::to_string(line + 1) +
                                        ")\nmessage: Invalid level to reach");
    EXPECT_EQ(handled_, (std::vector<std::string>{log_.lines()[0].text, log_.lines()[1].text}));
}

TEST_F(AssertsTest, TrueValuesDoNothing) {
    Asserts::Assert(true);
    Asserts::Assert(true, "never shown");
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_TRUE(handled_.empty());
}

TEST_F(AssertsTest, WithoutADebuggerTheDefaultHandlerLetsTheProgramRunOn) {
    // An empty handler replaces the recording one and selects the default.
    Asserts::SetFailureHandler({});
    Asserts::Assert(false, "logged only");
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "message: logged only"));
}
