/*
 * Calls the native binding functions and checks what reaches the platform bridge. A recording
 * bridge takes the place of the real one: it keeps the class, method and arguments of each call
 * and can be given a function that supplies the answers. Tests then compare the recorded calls,
 * whose argument order and types form the contract with the native side. The application utilities
 * are checked against the engine, as they make no native call.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "RecordingNativeBridge.h"
#include "core/native/AlertViewBindings.h"
#include "core/native/AndroidUtils.h"
#include "core/native/FBBindings.h"
#include "core/native/LNBindings.h"
#include "core/native/QXUtilsBindings.h"
#include "core/native/TWBindings.h"
#include "core/native/UtilsBindings.h"

namespace {

using engine::services::NativeCallResult;
using engine::services::NativeValue;
using Strings = std::vector<std::string>;
using Args = std::vector<NativeValue>;

// The bridge is a member, so it is installed after the engine of the base class is set up and goes
// away before that engine does.
class NativeBindingsTest : public testing_support::EngineTest {
protected:
    testing_support::InstalledRecordingBridge bridge;
};

// Omitted parts still have to be sent: the button text becomes OK, and a missing list of further
// buttons goes out as an empty value with count 0. The count follows the list, so two buttons give
// 2. The last argument is a bool where the caller leaves it out, but the integer 0 or 1 where the
// caller passes a flag.
TEST_F(NativeBindingsTest, AlertBoxFormsFillTheDialogDefaults) {
    using namespace QRT::Tavrix::AlertViewBindings;
    AlertBox("T", "M");
    AlertBox("T", "M", "Fine");
    AlertBox("T", "M", "no", Strings{"yes", "maybe"});
    AlertBox("T", "M", "no", Strings{"yes"}, false);
    AlertBox("T", "M", "no", Strings{"yes"}, true);
    const std::vector<Args> expected = {
        {"T", "M", "OK", std::monostate{}, 0, true},
        {"T", "M", "Fine", std::monostate{}, 0, true},
        {"T", "M", "no", Strings{"yes", "maybe"}, 2, true},
        {"T", "M", "no", Strings{"yes"}, 1, 0},
        {"T", "M", "no", Strings{"yes"}, 1, 1},
    };
    ASSERT_EQ(bridge->calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bridge->calls[i].className, "com.tavrix.AlertDialogBindings");
        EXPECT_EQ(bridge->calls[i].method, "open");
        EXPECT_EQ(bridge->calls[i].arguments, expected[i]) << "form " << i;
    }
}

// The dialog's parameters are flattened to one list of key, value, key, value. They come out in
// key order, so link precedes name although the caller wrote name first. The notification's title
// is the last argument here but the first one on the native side.
TEST_F(NativeBindingsTest, OutgoingCallsPassTheirArgumentsInNativeOrder) {
    QRT::Tavrix::FBBindings::OpenDialog("feed", {{"name", "Run"}, {"link", "http://store"}});
    QRT::Tavrix::LNBindings::ScheduleLocalNotification("Fuel is full", "open", 3600, "Fuel");
    QRT::Tavrix::LNBindings::CancelAllLocalNotifications();
    QRT::Tavrix::TWBindings::SendTweet("I drove 900 m", "http://store");
    ASSERT_EQ(bridge->calls.size(), 4u);
    EXPECT_EQ(bridge->calls[0].className, "com.tavrix.FBBindings");
    EXPECT_EQ(bridge->calls[0].method, "openDialog");
    EXPECT_EQ(bridge->calls[0].arguments, (Args{"feed", Strings{"link", "http://store", "name", "Run"}}));
    EXPECT_EQ(bridge->calls[1].method, "scheduleLocalNotification");
    EXPECT_EQ(bridge->calls[1].arguments, (Args{"Fuel", "Fuel is full", 3600}));  // the action stays behind
    EXPECT_EQ(bridge->calls[2].method, "cancelAllLocalNotifications");
    EXPECT_TRUE(bridge->calls[2].arguments.empty());
    EXPECT_EQ(bridge->calls[3].className, "com.tavrix.TWBindings");
    EXPECT_EQ(bridge->calls[3].arguments, (Args{"I drove 900 m", "http://store"}));
}

// The two answers differ, 3 and 11, so swapped outputs would show. The starting values of -1 prove
// that both outputs are written.
TEST_F(NativeBindingsTest, MessageCountsAskUnreadFirstAndReturnTheNativeValues) {
    bridge->answer = [](const auto& call) {
        return NativeCallResult{call.method == "getUnreadMessages" ? 3 : 11, ""};
    };
    int unread = -1, count = -1;
    EXPECT_TRUE(QRT::Tavrix::QXUtilsBindings::GetMessagesCount(unread, count).ok());
    EXPECT_EQ(unread, 3);
    EXPECT_EQ(count, 11);
    ASSERT_EQ(bridge->calls.size(), 2u);
    EXPECT_EQ(bridge->calls[0].method, "getUnreadMessages");
    EXPECT_EQ(bridge->calls[1].method, "getTotalMessages");
    EXPECT_EQ(bridge->calls[0].className, "com.tavrix.QXUtilsBindings");
}

// The first native call fails, so the second is not made: one call is recorded and the total keeps
// its -1. The error text must arrive unchanged.
TEST_F(NativeBindingsTest, ANativeFailureReachesTheCallerAndStopsTheCounts) {
    bridge->answer = [](const auto&) { return NativeCallResult{{}, "no such method"}; };
    int unread = -1, count = -1;
    EXPECT_EQ(QRT::Tavrix::QXUtilsBindings::GetMessagesCount(unread, count).error, "no such method");
    EXPECT_EQ(bridge->calls.size(), 1u);
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(QRT::Tavrix::TWBindings::SendTweet("t", "u").ok());
}

// Quitting only raises a request that can be read back, so the test carries on after it. The empty
// call list shows that neither function went through the bridge.
TEST_F(NativeBindingsTest, ApplicationUtilitiesLogAndQuitThroughTheEngine) {
    testing_support::LogCapture log;
    QRT::Tavrix::UtilsBindings::ConsoleLog("***** SCENE LOADED!!!! ");
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "***** SCENE LOADED!!!! "));
    EXPECT_FALSE(engine.quitRequested());
    AndroidUtils::Quit();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(bridge->calls.empty());
}

// Focus is read from the engine at each call, so it follows both changes.
TEST_F(NativeBindingsTest, VersionAndFocusAreTheEnginesOwn) {
    EXPECT_EQ(AndroidUtils::GetVersionName(), "1.0.0");
    EXPECT_TRUE(AndroidUtils::HasFocus());
    engine.applicationFocus(false);
    EXPECT_FALSE(AndroidUtils::HasFocus());
    engine.applicationFocus(true);
    EXPECT_TRUE(AndroidUtils::HasFocus());
}

}  // namespace
