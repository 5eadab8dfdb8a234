/*
 * Drives the sessions manager with a simulated device clock and tick counter and checks its
 * sessions, its timers and what it stores. launch() builds the clock, the manager and a listener.
 * play() moves time with frames and away() without them, while background(), foreground() and
 * quit() end or resume a session. The settings outlive quit(), so a second launch() in a test acts
 * as the next start of the game and must find there all that the manager needs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "data/DurvantSessionsManager.h"
#include "data/EncryptedPlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/web/CurrentWebClient.h"

namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using Timer = DurvantSessionsManager::Timer;

constexpr UtcDateTime kStart{std::chrono::seconds(1'700'000'000)};

// Hears the sessions manager's signals.
class SessionListener : public engine::Component {
public:
    // Signals reach a component by name, so these strings must match the ones launch() passes to
    // AddTarget.
    static void describe(auto& c) {
        c.message("OnTimerExpired", &SessionListener::OnTimerExpired);
        c.message("OnSessionBegin", &SessionListener::OnSessionBegin);
        c.message("OnSessionEnd", &SessionListener::OnSessionEnd);
    }
    void OnTimerExpired(Timer timer) { expired.push_back(timer); }
    void OnSessionBegin() { ++begins; }
    void OnSessionEnd() { ++ends; }

    // Keeps copies in the order of the signals, so a timer can still be examined after the manager
    // has dropped it.
    std::vector<Timer> expired;
    int begins = 0;
    int ends = 0;
};

class SessionsTest : public testing_support::EngineTest {
protected:
    SessionsTest() {
        engine::installSettings(std::make_unique<engine::SettingsStore>());
        engine::setTickSource([this] { return ticks; });
        engine.addSystem(polling);
    }
    ~SessionsTest() override {
        // The tick source reads a member of this fixture, so it has to be cleared before the
        // fixture is gone.
        engine::setTickSource({});
        engine::installSettings(nullptr);
    }

    // Starts the game: the trusted clock, then the sessions manager and a listener of its signals.
    DurvantSessionsManager& launch(const std::string& timeService = "") {
        auto& clockObject = engine.createObject("DateTime");
        // Inactive until its clock and network functions are set, because the component already
        // uses them when it wakes.
        clockObject.setActive(false);
        clock = &clockObject.addComponent<DateTimeManager>();
        clock->timeServiceURL = timeService;
        clock->deviceClock = [this] { return device; };
        // Counts each check and fails the first unreachableChecks of them. With 0, the first check
        // gives 1 > 0 and finds a network; with 1, the first gives 1 > 1 and fails, and the second
        // succeeds.
        clock->networkReachable = [this] { return ++reachabilityChecks > unreachableChecks; };
        clockObject.setActive(true);

        auto& object = engine.createObject("Sessions");
        sessions = &object.addComponent<DurvantSessionsManager>();
        listener = &object.addComponent<SessionListener>();
        sessions->onTimerExpired.AddTarget(&object, "OnTimerExpired");
        sessions->onSessionBegin.AddTarget(&object, "OnSessionBegin");
        sessions->onSessionEnd.AddTarget(&object, "OnSessionEnd");
        // A step of zero length lets the new objects start without moving time. The listener is
        // connected before it, or it would miss the first OnSessionBegin.
        engine.step(0.0);
        return *sessions;
    }
    // Quits the game and drops its objects, as a closed process would.
    void quit() {
        // The quit signal comes before the objects are destroyed, since the manager stores the end
        // of the session and its timers on it.
        engine.applicationQuit();
        engine.destroyImmediate(sessions->gameObject());
        engine.destroyImmediate(clock->gameObject());
    }
    // Time passing with the game running (frames) or away (no frames).
    void play(TimeSpan span, TimeSpan step = seconds(1)) {
        // The clocks move before the frame, so the frame already sees the new time. A span that is
        // no multiple of the step is overrun: 5 seconds in steps of 2 take three frames and 6
        // seconds.
        for (TimeSpan done{0}; done < span; done += step) {
            away(step);
            engine.step(std::chrono::duration<double>(step).count());
        }
    }
    void away(TimeSpan span) {
        // The date and the ticks advance together, as on an honest device. A test that wants them
        // to disagree changes one of them directly.
        device += span;
        ticks += static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(span).count());
    }
    void background() { engine.applicationPause(true); }
    void foreground() { engine.applicationPause(false); }
    Timer timer(std::string_view id) const {
        Timer found;
        EXPECT_TRUE(sessions->TryGetTimer(id, found)) << id;
        return found;
    }

    int reachabilityChecks = 0;
    int unreachableChecks = 0;  // how many checks find no network
    std::uint64_t ticks = 50'000;
    UtcDateTime device = kStart;
    engine::web::WebPolling polling;
    DateTimeManager* clock = nullptr;
    DurvantSessionsManager* sessions = nullptr;
    SessionListener* listener = nullptr;
    testing_support::LogCapture log;
};

TEST_F(SessionsTest, TheFirstLaunch) {
    launch();
    EXPECT_TRUE(sessions->SessionHasBegun());
    EXPECT_TRUE(sessions->IsFirstSession());
    EXPECT_EQ(sessions->GetSessionCounter(), 0);
    EXPECT_EQ(sessions->GetSecondsPassedSinceLastSessionEnd(), 0);
    EXPECT_EQ(sessions->GetCurrentSessionBegin(), kStart);
    EXPECT_EQ(EncryptedPlayerPrefs::GetUtcDate("fld"), kStart);
    // No time service is configured here, so the date comes from the device clock and is stored
    // with the flag 0. With a trusted clock the same flag is 1, as a later test shows.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("fldv", -1), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetUtcDate("lsbd"), kStart);
    EXPECT_EQ(listener->begins, 1);
    EXPECT_TRUE(log.contains("*** SESSION BEGIN ***"));

    play(minutes(1));
    background();
    EXPECT_EQ(listener->ends, 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("fl", -1), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetUtcDate("lsed"), kStart + minutes(1));

    away(minutes(5));
    foreground();
    EXPECT_FALSE(sessions->IsFirstSession());
    EXPECT_EQ(sessions->GetSessionCounter(), 1);
    // The session ended at minute 1 and the next began at minute 6, which makes 300 seconds.
    EXPECT_EQ(sessions->GetSecondsPassedSinceLastSessionEnd(), 300);
    EXPECT_EQ(sessions->GetCurrentSessionBegin(), kStart + minutes(6));
    EXPECT_EQ(EncryptedPlayerPrefs::GetUtcDate("fld"), kStart);
    int days = -1;
    // The day count is filled in, but the result is false because the first date was not confirmed
    // by a trusted clock. Starting from -1 shows that the value was really written.
    EXPECT_FALSE(sessions->GetDaysPassedSinceFirstSession(days));
    EXPECT_EQ(days, 0);
}

TEST_F(SessionsTest, ATimerPastItsExpiryDateExpiresAtTheResume) {
    launch();
    sessions->SetTimer("ff", minutes(7), false);
    play(minutes(2));
    background();
    away(minutes(10));
    foreground();

    ASSERT_EQ(listener->expired.size(), 1u);
    const Timer& expired = listener->expired.front();
    EXPECT_EQ(expired.id, "ff");
    // 2 minutes played and 10 away make 720 seconds. The elapsed time runs on past the timer's 420
    // seconds, while the remaining time stops at zero.
    EXPECT_NEAR(std::chrono::duration<double>(expired.elapsedTime).count(), 720, 1);
    EXPECT_EQ(expired.remainingTime, TimeSpan::zero());
    EXPECT_FALSE(sessions->HasTimer("ff"));
}

TEST_F(SessionsTest, ATimerNotYetDueCountsOnAfterTheResume) {
    launch();
    sessions->SetTimer("ff", minutes(7), false);
    play(minutes(2));
    background();
    away(minutes(3));
    foreground();

    EXPECT_TRUE(listener->expired.empty());
    // 2 minutes played and 3 away make 300 seconds, which leaves 420 - 300 = 120.
    EXPECT_NEAR(std::chrono::duration<double>(timer("ff").elapsedTime).count(), 300, 1);
    EXPECT_NEAR(std::chrono::duration<double>(timer("ff").remainingTime).count(), 120, 1);
    // 118 seconds stop just short of the 120 left, and 3 more go past them. The gap leaves room
    // for the one second of tolerance above.
    play(seconds(118));
    EXPECT_TRUE(listener->expired.empty());
    play(seconds(3));
    ASSERT_EQ(listener->expired.size(), 1u);
    EXPECT_EQ(listener->expired.front().remainingTime, TimeSpan::zero());
}

TEST_F(SessionsTest, FuelRefillKeepsRunningWhileTheGameIsClosed) {
    launch();
    sessions->SetTimer("ff", minutes(30), false);
    sessions->SetTimer("fs", minutes(12), false);
    play(minutes(5));
    quit();

    away(minutes(10));
    // With the tick count reset, the time spent closed can only be worked out from stored dates.
    ticks = 1'000;  // a new process counts ticks from elsewhere
    launch();
    EXPECT_EQ(sessions->GetSessionCounter(), 1);
    EXPECT_EQ(sessions->GetSecondsPassedSinceLastSessionEnd(), 600);
    ASSERT_EQ(listener->expired.size(), 1u);
    EXPECT_EQ(listener->expired.front().id, "fs");
    const Timer fuel = timer("ff");
    // 5 minutes played and 10 closed make 900 of the timer's 1800 seconds. The 12-minute timer ran
    // out within that time and is announced at the launch.
    EXPECT_NEAR(std::chrono::duration<double>(fuel.elapsedTime).count(), 900, 1);
    EXPECT_NEAR(std::chrono::duration<double>(fuel.remainingTime).count(), 900, 1);
    EXPECT_EQ(fuel.expireDate, kStart + minutes(30));

    play(minutes(15) + seconds(2));
    ASSERT_EQ(listener->expired.size(), 2u);
    EXPECT_EQ(listener->expired.back().id, "ff");
}

TEST_F(SessionsTest, TimersRunningOutTogetherAreEachAnnouncedOnce) {
    launch();
    sessions->SetTimer("a", seconds(30), false);
    sessions->SetTimer("b", seconds(30), false);
    sessions->SetTimer("c", minutes(5), false);
    // One frame of 31 seconds takes both 30-second timers past their end at once, so the manager
    // has to remove two timers in the same pass without skipping or repeating one.
    play(seconds(31), seconds(31));
    std::vector<std::string> ids;
    for (const Timer& expired : listener->expired) ids.push_back(expired.id);
    // The order of the two is left open, because removing a timer moves another into its slot.
    EXPECT_THAT(ids, testing::UnorderedElementsAre("a", "b"));
    play(seconds(5));
    EXPECT_EQ(listener->expired.size(), 2u);
    EXPECT_TRUE(sessions->HasTimer("c"));
}

TEST_F(SessionsTest, RestartingATimer) {
    launch();
    sessions->SetTimer("wct", minutes(10), false);
    play(minutes(3));
    sessions->SetTimer("wct", minutes(10), false);
    // With false, a running timer keeps its elapsed time: 600 - 180 = 420 seconds remain. Passing
    // true, as below, starts it from zero.
    EXPECT_NEAR(std::chrono::duration<double>(timer("wct").elapsedTime).count(), 180, 1);
    EXPECT_NEAR(std::chrono::duration<double>(timer("wct").remainingTime).count(), 420, 1);
    EXPECT_EQ(timer("wct").expireDate, device + minutes(10));

    sessions->SetTimer("wct", minutes(10), true);
    EXPECT_EQ(timer("wct").elapsedTime, TimeSpan::zero());
    EXPECT_EQ(timer("wct").remainingTime, minutes(10));

    Timer none;
    // The id is filled beforehand to show that a failed lookup resets the caller's timer. Ids are
    // case-sensitive, so "WCT" does not find "wct".
    none.id = "x";
    EXPECT_FALSE(sessions->TryGetTimer("WCT", none));
    EXPECT_TRUE(none.id.empty());
    EXPECT_EQ(none.expireDate, minDate);
}

TEST_F(SessionsTest, RemovingATimerMovesTheLastIntoItsSlot) {
    launch();
    for (const char* id : {"first", "second", "third"}) sessions->SetTimer(id, minutes(10), false);
    EXPECT_TRUE(sessions->RemoveTimer("first"));
    EXPECT_FALSE(sessions->RemoveTimer("first"));
    // Going to the background writes the timers to the settings, where their slots can be read by
    // index. Removing slot 0 of three moved "third" there and left "second" in slot 1.
    background();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("tc"), 2);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("tid0"), "third");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("tid1"), "second");
}

TEST_F(SessionsTest, TheStoredEndNeverMovesBackwards) {
    launch();
    play(minutes(1));
    quit();
    const UtcDateTime end = EncryptedPlayerPrefs::GetUtcDate("lsed");
    ASSERT_EQ(end, kStart + minutes(1));

    device -= std::chrono::hours(2);  // the player turns the clock back while the game is closed
    launch();
    // The gap is reported as it is, negative when the clock went back, and is not raised to zero.
    EXPECT_EQ(sessions->GetSecondsPassedSinceLastSessionEnd(), -7200);
    // After this minute the device clock is still 119 minutes before the stored end, so the new
    // end is not written over it.
    play(minutes(1));
    background();
    EXPECT_EQ(EncryptedPlayerPrefs::GetUtcDate("lsed"), end);
}

TEST_F(SessionsTest, TheFirstBeginWaitsForTheTrustedClock) {
    testing_support::TempDir dir;
    std::ofstream(dir / "time.txt") << "1700000100000";
    device = kStart + minutes(1);
    unreachableChecks = 1;  // the clock's request at wake fails; the one the session asks for is under way
    launch("file://" + (dir / "time.txt").string());
    // The session does not begin on the device clock while an answer from the time service is
    // still expected.
    EXPECT_FALSE(sessions->SessionHasBegun());
    // The steps have zero length, so simulated time stands still while the real sleep lets the
    // request finish.
    for (int i = 0; i < 2000 && !sessions->SessionHasBegun(); ++i) {
        engine.step(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sessions->SessionHasBegun());
    EXPECT_TRUE(sessions->IsCurrentSessionBeginValid());
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("lsbdv"), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("fldv"), 1);
    int days = -1;
    EXPECT_TRUE(sessions->GetDaysPassedSinceFirstSession(days));
}

// The counter's next value must not overflow: the largest int reads as damage.
TEST_F(SessionsTest, ADamagedSessionCounterStartsAgain) {
    EncryptedPlayerPrefs::SetInt(DurvantSessionsManager::kSessionCounterKey, std::numeric_limits<int>::max());
    launch();
    // The damaged value counts as absent, so the counter is 0 as on a first launch.
    EXPECT_EQ(sessions->GetSessionCounter(), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "\"session_counter_key\""));
}

TEST_F(SessionsTest, ADamagedTimerListIsDropped) {
    // Covers a count below zero and one far too large. Each pass writes its own count before the
    // launch, replacing what the previous quit() stored.
    for (int count : {-3, 1'000'000}) {
        EncryptedPlayerPrefs::SetInt("tc", count);
        launch();
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "timer count"));
        // Dropping the stored list must leave the manager usable, so a new timer is set and found.
        sessions->SetTimer("ff", minutes(1), false);
        EXPECT_TRUE(sessions->HasTimer("ff"));
        quit();
    }
}

}  // namespace
