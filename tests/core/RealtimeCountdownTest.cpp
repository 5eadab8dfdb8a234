/*
 * Runs the countdown on a component and records each text it shows and how often it ends. The time
 * left comes from the wall clock at the start, while later ticks are driven by the test's own
 * frames. The first text appears during the start call itself, so the tests can check it before
 * any frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "core/Helper.h"

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

namespace {

class OfferButton : public engine::Component {};

class RealtimeCountdownTest : public testing_support::EngineTest {
protected:
    void start(Clock::time_point from, float minutes) {
        Helper::StartRealtimeCountdown(
            *host, from, minutes, [this](const std::string& text) { texts.push_back(text); },
            [this] { ++ended; });
    }
    OfferButton* host = &engine.createObject("offer").addComponent<OfferButton>();
    std::vector<std::string> texts;
    int ended = 0;
};

TEST_F(RealtimeCountdownTest, ShowsEachSecondOneAheadAndEndsASecondAfterZero) {
    testing_support::LogCapture log;
    // The 1.9 minutes count as 60 s, and 60 - 50.5 = 9.5. The log shows the whole 9, and the first
    // text is one second ahead at 8.
    start(Clock::now() - 50500ms, 1.9f);  // whole minutes only: 9.5 s are left
    EXPECT_TRUE(log.contains("9 total seconds..."));
    EXPECT_EQ(texts, (std::vector<std::string>{"0:00:08"}));
    // Eight more ticks show 7 down to 0, nine texts in all. Showing zero is not yet the end; that
    // takes one more second, given below as two halves.
    frames(8, 1.0);
    EXPECT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts.back(), "0:00:00");
    EXPECT_EQ(ended, 0);
    frames(1, 0.5);  // real seconds: the time scale does not matter
    engine::TimeControl clock = engine.takeTimeControl();
    clock.setTimeScale(0);
    frames(1, 0.5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(texts.size(), 9u);
}

TEST_F(RealtimeCountdownTest, HoursAreShownWithoutPaddingAndWithoutDays) {
    struct Case {
        float minutes;
        const char* first;
    };
    // 125 minutes less half a second is 2:04:59 in whole seconds, shown one ahead as 2:04:58. 25
    // hours and 1 minute gives 25:00:58, of which the full day is dropped.
    for (const Case& c : {Case{125, "2:04:58"}, Case{25 * 60 + 1, "1:00:58"}}) {
        texts.clear();
        start(Clock::now() - 500ms, c.minutes);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.first) << c.minutes;
        // Ends this case's countdown before the next one starts on the same host.
        host->stopAllRoutines();
    }
}

TEST_F(RealtimeCountdownTest, AStartLongerAgoThanTheDurationEndsAtOnceShowingNothing) {
    start(Clock::now() - 2h, 30);
    EXPECT_EQ(ended, 1);
    // The earliest time the clock can hold. Subtracting it from now would overflow, yet it has to
    // count as long past.
    start(Clock::time_point::min(), 30);  // never used
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(texts.empty());
}

TEST_F(RealtimeCountdownTest, StopsWhenTheHostIsDeactivated) {
    start(Clock::now(), 1);
    // The countdown lives on the host, so it stops with it. The end callback is not called either,
    // and a caller can't rely on it.
    host->gameObject().setActive(false);
    frames(120, 1.0);
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(ended, 0);
}

}  // namespace
