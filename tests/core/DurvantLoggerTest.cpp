/*
 * Checks that logger operations turn into calls on the native analytics agent, and that the logger
 * keeps one current instance. The fixture puts a live logger on an engine object and installs a
 * recording bridge, so a test calls the logger and then reads `bridge->calls`, or sets
 * `bridge->answer` to make the agent fail. Event parameters travel as one flat list of strings,
 * key then value, with numbers already turned into text. The last test destroys the fixture's own
 * logger, so `logger` must not be used after that point.
 */
#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <string>
#include <variant>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "RecordingNativeBridge.h"
#include "core/Asserts.h"
#include "core/analytics/DurvantLogger.h"

namespace {

using engine::services::NativeCallResult;
using engine::services::NativeValue;
using Strings = std::vector<std::string>;
using Args = std::vector<NativeValue>;

class DurvantLoggerTest : public testing_support::EngineTest {
protected:
    DurvantLogger& logger = engine.createObject("logger").addComponent<DurvantLogger>();
    testing_support::InstalledRecordingBridge bridge;
};

// One table row: an operation to run and the exact agent call it must produce. `operation` only
// labels a failure.
struct EventCase {
    const char* operation;
    std::function<void(DurvantLogger&)> log;
    const char* method;
    Args arguments;
};

TEST_F(DurvantLoggerTest, EventsReachTheAgentWithTheirParametersInOrder) {
    // A timed event passes `true` as a third argument and is closed by endTimedEvent under the
    // same name, so both names must match. An event without parameters passes its name alone.
    // Velocity is written with two decimals: 12.345f is stored as about 12.3450003, so it rounds
    // up to 12.35.
    const EventCase cases[] = {
        {"LogBuy", [](auto& l) { l.LogBuy("car", "car_05", 2, 1500, 7); }, "logEvent",
         {"itemBuy", Strings{"category", "car", "id", "car_05", "owned", "2", "nggts", "1500", "rank", "7"}}},
        {"LogInAppPurchase", [](auto& l) { l.LogInAppPurchase("pack1", 90, 3); }, "logEvent",
         {"inAppPurchase", Strings{"id", "pack1", "nggts", "90", "rank", "3"}}},
        {"LogPageTimed", [](auto& l) { l.LogPageTimed("garage"); }, "logEvent",
         {"pageTimed", Strings{"id", "garage"}, true}},
        {"EndPageTimed", [](auto& l) { l.EndPageTimed(); }, "endTimedEvent", {"pageTimed"}},
        {"LogDie", [](auto& l) { l.LogDie("truck"); }, "logEvent", {"died", Strings{"type", "truck"}}},
        {"LogGiftSent", [](auto& l) { l.LogGiftSent(); }, "logEvent", {"giftSent"}},
        {"LogPlay", [](auto& l) { l.LogPlay("bigfoot", 4, 30, 12, 90000, 5000, 4200); }, "logEvent",
         {"play",
          Strings{"characterId", "bigfoot", "rank", "4", "totalPlays", "30", "totalMissions", "12", "totalMeters",
                  "90000", "totalNuggetsEarned", "5000", "bestMeters", "4200"},
          true}},
        {"EndPlay", [](auto& l) { l.EndPlay(); }, "endTimedEvent", {"play"}},
        {"LogPlayData", [](auto& l) { l.LogPlayData(900, 40, 12, 3000, 5, 12.345f, 1800, 3, 0, -1); }, "logEvent",
         {"playData", Strings{"meters", "900", "nuggets", "40", "nuggetsEarnedPlay", "12", "nuggetsEarned", "3000",
                              "rank", "5", "velocity", "12.35", "bestMeters", "1800", "numJumps", "3", "numCrouches",
                              "0", "numTrackChanged", "-1"}}},
        {"LogPlayDataObstacles", [](auto& l) { l.LogPlayDataObstacles(1, 2, 3, 4); }, "logEvent",
         {"playDataObstacles", Strings{"upper", "1", "lower", "2", "right", "3", "left", "4"}}},
    };
    for (const auto& c : cases) {
        bridge->calls.clear();
        c.log(logger);
        // A wrong count ends the test here, because the checks below index calls[0].
        ASSERT_EQ(bridge->calls.size(), 1u) << c.operation;
        EXPECT_EQ(bridge->calls[0].className, "com.flurry.android.FlurryAgent") << c.operation;
        EXPECT_EQ(bridge->calls[0].method, c.method) << c.operation;
        EXPECT_EQ(bridge->calls[0].arguments, c.arguments) << c.operation;
    }
}

TEST_F(DurvantLoggerTest, TheVelocityKeepsADecimalPointWhateverTheLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it. The global locale is shared by the whole
    // process, so it is restored before the checks; a throwing at() would otherwise leave the
    // comma in force for later tests.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    logger.LogPlayData(0, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0);
    std::locale::global(previous);
    // Argument 0 is the event name and argument 1 the parameter list. Velocity is the sixth pair,
    // so its value sits at 2 * 5 + 1 = 11.
    const auto& params = std::get<Strings>(bridge->calls.at(0).arguments.at(1));
    EXPECT_EQ(params.at(11), "0.50");
}

TEST_F(DurvantLoggerTest, AnAgentFailureIsTheOperationsError) {
    bridge->answer = [](const auto&) { return NativeCallResult{{}, "agent missing"}; };
    EXPECT_EQ(logger.LogClick("play").error, "agent missing");
    EXPECT_EQ(logger.EndPlay().error, "agent missing");
}

TEST_F(DurvantLoggerTest, TheLiveLoggerIsTheInstanceAndASecondOneIsAFault) {
    EXPECT_EQ(DurvantLogger::Instance(), &logger);
    testing_support::LogCapture log;
    int failures = 0;
    // The handler refers to the local `failures`, so the previous one has to be back before this
    // test returns.
    auto previous = QRT::Core::Asserts::SetFailureHandler([&](std::string_view) { ++failures; });
    auto& second = engine.createObject("second").addComponent<DurvantLogger>();
    engine.destroyImmediate(logger.gameObject());  // no longer the instance: it leaves the second in place
    QRT::Core::Asserts::SetFailureHandler(previous);
#ifndef NDEBUG
    // One failure comes from adding the second logger while the first is registered, the other
    // from destroying the first when it is no longer the instance.
    EXPECT_EQ(failures, 2);
#endif
    EXPECT_EQ(DurvantLogger::Instance(), &second);
    engine.destroyImmediate(second.gameObject());
    EXPECT_EQ(DurvantLogger::Instance(), nullptr);
}

}  // namespace
