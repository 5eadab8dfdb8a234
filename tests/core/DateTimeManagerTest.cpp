/*
 * Drives a DateTimeManager through simulated time and checks which date it reports, whether it
 * calls that date valid, and when it asks the time service. The fixture supplies the tick counter,
 * the device clock and the network state, so a test can move them apart to imitate a changed clock
 * or a slow answer. Service answers come from a temporary file or a small loopback server, and
 * settle() polls until the request is done. Most expectations rest on one rule: the device's time
 * is reported while it lies within 300 s of the manager's own estimate, otherwise the estimate is.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "core/DateTimeManager.h"
#include "platform/engine/Time.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/web/CurrentWebClient.h"

namespace {

using std::chrono::seconds;

// 2023-11-14 22:13:20 UTC
constexpr UtcDateTime kServerTime{std::chrono::seconds(1'700'000'000)};

// Accepts connections on 127.0.0.1 (the kernel completes them) and never answers.
class SilentServer {
public:
    SilentServer() {
        // The port is left at zero in the address below, so the kernel picks a free one and
        // getsockname reads it back for url(). Tests can then run side by side without fighting
        // over a fixed port.
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 4);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    int socket() const { return socket_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// Answers each request on 127.0.0.1 with one fixed body, on a thread of its own, until destroyed.
class AnsweringServer {
public:
    explicit AnsweringServer(std::string body) : body_(std::move(body)) {
        // Started in the constructor's body, when every member the loop reads has been
        // initialised.
        thread_ = std::thread([this] {
            while (true) {
                const int client = ::accept(listening_.socket(), nullptr, nullptr);
                // Shutting the listening socket down makes accept fail, which ends the loop. A
                // client accepted while stopping is closed unanswered.
                if (client < 0 || stopping_) {
                    if (client >= 0) ::close(client);
                    return;
                }
                char request[4096];
                // The request is read but not looked at: whatever path is asked for, the answer is
                // the same body.
                [[maybe_unused]] const auto got = ::recv(client, request, sizeof request, 0);
                const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                                           "\r\nConnection: close\r\n\r\n" + body_;
                // MSG_NOSIGNAL turns a client that has already hung up into a failed send;
                // otherwise SIGPIPE could end the whole test program.
                [[maybe_unused]] const auto sent = ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(client);
            }
        });
    }
    ~AnsweringServer() {
        // The order matters: the flag is set first, the shutdown wakes the thread blocked in
        // accept, and the join waits for it before the members it uses are destroyed.
        stopping_ = true;
        ::shutdown(listening_.socket(), SHUT_RDWR);
        thread_.join();
    }
    std::string url() const { return listening_.url(); }

private:
    SilentServer listening_;
    std::string body_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Owns the clocks and the network state that the manager under test sees through its callbacks.
// Time stands still unless a test changes ticks or device, or calls run().
class DateTimeManagerTest : public testing_support::EngineTest {
protected:
    DateTimeManagerTest() {
        // Ticks are milliseconds. The source captures the fixture, so the destructor has to remove
        // it.
        engine::setTickSource([this] { return ticks; });
        // Lets every engine step also move the web requests on, which settle() depends on.
        engine.addSystem(polling);
    }
    ~DateTimeManagerTest() override { engine::setTickSource({}); }

    // A manager whose settings are in place before it wakes.
    DateTimeManager& wake(const std::string& url = "") {
        auto& object = engine.createObject("DateTime");
        // Waking already sends the first request, so the object stays inactive until the address
        // and the callbacks are set.
        object.setActive(false);
        auto& manager = object.addComponent<DateTimeManager>();
        manager.timeServiceURL = url;
        manager.deviceClock = [this] { return device; };
        // Counts attempts, not answers: an attempt made while the network is down is counted too.
        manager.networkReachable = [this] {
            ++requestsMade;
            return networkUp;
        };
        object.setActive(true);
        return manager;
    }
    // Frames of game time with the tick counter moving alike.
    void run(double totalSeconds, double step = 0.1) {
        // The small tolerance absorbs rounding: a hundred additions of 0.1 give slightly less than
        // 10, and without it run(10) would take a 101st step.
        for (double done = 0; done < totalSeconds - 1e-9; done += step) {
            // Adding 0.5 rounds to the nearest millisecond before the cast cuts the fraction off,
            // so a step of 0.1 is 100 ticks.
            ticks += static_cast<std::uint64_t>(step * 1000.0 + 0.5);
            device += std::chrono::milliseconds(static_cast<int>(step * 1000.0 + 0.5));
            engine.step(step);
        }
    }
    // Polls real requests until the manager has none in flight.
    void settle(DateTimeManager& manager) {
        // Steps of zero length poll the request without moving game time, and ticks stay put as
        // well, so a date fetched this way equals the server's to the second. Gives up after 2000
        // polls, at least two seconds of real time.
        for (int i = 0; i < 2000 && manager.RequestInFlight(); ++i) {
            engine.step(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(manager.RequestInFlight());
    }
    std::string serviceAnswering(const std::string& body) {
        // Overwrites the same file on each call, so a manager must have finished reading one
        // answer before the next is prepared.
        std::ofstream(dir / "time.txt", std::ios::binary) << body;
        return "file://" + (dir / "time.txt").string();
    }

    std::uint64_t ticks = 1'000'000;
    // 20 s off the server's time is well inside the 300 s limit, so by default the device's time
    // is the one reported.
    UtcDateTime device = kServerTime + seconds(20);
    bool networkUp = true;
    int requestsMade = 0;
    engine::web::WebPolling polling;
    testing_support::TempDir dir;
};

// The limit is inclusive and works in both directions: at +300 s the device's time is returned, at
// +301 s the estimate. The date is valid either way, because a server time has been recorded.
TEST_F(DateTimeManagerTest, TheDeviceTimeIsTrustedWithinThreeHundredSeconds) {
    auto& manager = wake();
    // Takes whole seconds, while the body of a service answer is in milliseconds.
    manager.OnRequestSuccess(1'700'000'000);
    ticks += 1'000'000;  // the estimate is now the server time + 1000 s
    const UtcDateTime estimate = kServerTime + seconds(1000);
    struct Case {
        int offset;
        bool deviceTrusted;
    };
    for (const Case c : {Case{299, true}, Case{300, true}, Case{301, false}, Case{-300, true}, Case{-301, false}}) {
        device = estimate + seconds(c.offset);
        UtcDateTime now;
        bool valid = false;
        manager.GetDate(now, valid);
        EXPECT_EQ(now, c.deviceTrusted ? device : estimate) << c.offset;
        EXPECT_TRUE(valid);
    }
}

TEST_F(DateTimeManagerTest, WithoutAServiceTheDeviceTimeHoldsUntilItJumps) {
    auto& manager = wake();
    run(10);
    UtcDateTime now;
    // Starts as the opposite of the expected value, so the check fails if GetDate leaves it alone.
    bool valid = true;
    manager.GetDate(now, valid);
    EXPECT_EQ(now, device);
    EXPECT_FALSE(valid);

    // The day's jump exceeds the limit, so the manager falls back on the time it has carried
    // forward by ticks since waking. That date is still not valid, as no server ever confirmed it.
    const UtcDateTime extrapolated = device;
    device += std::chrono::hours(24);
    manager.GetDate(now, valid);
    EXPECT_EQ(now, extrapolated);
    EXPECT_FALSE(valid);
}

// The address comes from the stored settings; without it dates stay untrusted, as after a failure.
TEST_F(DateTimeManagerTest, TheServiceAddressIsAStoredSettingEmptyByDefault) {
    engine::installSettings(nullptr);
    // 5000 s is far beyond the limit, so a result equal to kServerTime can only have come from the
    // server's answer.
    device = kServerTime + seconds(5000);
    UtcDateTime now;
    bool valid = true;
    {
        auto& manager = wake();
        settle(manager);
        manager.GetDate(now, valid);
        EXPECT_FALSE(valid);
        engine.destroyImmediate(manager.gameObject());
    }
    AnsweringServer server("1700000000000");
    engine::settings().setString(DateTimeManager::timeServiceAddressKey, server.url());
    auto& manager = wake();
    EXPECT_EQ(manager.timeServiceURL, server.url());
    settle(manager);
    manager.GetDate(now, valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(now, kServerTime);
    engine::installSettings(nullptr);
}

// The command line's address wins over the stored one; the configuration's is taken only when
// neither gave one, and is asked at once.
TEST_F(DateTimeManagerTest, TheCommandLineWinsOverTheStoreAndAConfiguredAddressIsAskedWhenSet) {
    engine::installSettings(nullptr);
    device = kServerTime + seconds(5000);
    AnsweringServer server("1700000000000");
    UtcDateTime now;
    bool valid = false;
    // Neither this address nor the configured one below is served by the test; a valid date
    // therefore shows that the command line's address was asked.
    engine::settings().setString(DateTimeManager::timeServiceAddressKey, "http://127.0.0.1:9/stored");
    DateTimeManager::SetDefaultTimeServiceURL(server.url());
    {
        auto& manager = wake();
        EXPECT_EQ(manager.timeServiceURL, server.url());
        manager.OfferConfiguredTimeService("http://127.0.0.1:9/configured");
        EXPECT_EQ(manager.timeServiceURL, server.url());
        settle(manager);
        manager.GetDate(now, valid);
        EXPECT_TRUE(valid);
        engine.destroyImmediate(manager.gameObject());
    }
    // The default is static and outlives the manager, so it has to be cleared, here for the second
    // half and for later tests. The stored address goes with the settings on the next line.
    DateTimeManager::SetDefaultTimeServiceURL({});
    engine::installSettings(nullptr);
    auto& manager = wake();
    EXPECT_TRUE(manager.timeServiceURL.empty());
    settle(manager);
    manager.GetDate(now, valid);
    EXPECT_FALSE(valid);
    // Accepted this time because the address is empty. No game time passes before the date is
    // checked, so the request cannot have waited for the next period.
    manager.OfferConfiguredTimeService(server.url());
    settle(manager);
    manager.GetDate(now, valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(now, kServerTime);
    engine::installSettings(nullptr);
}

TEST_F(DateTimeManagerTest, AServiceAnswerIsRecorded) {
    auto& manager = wake(serviceAnswering("1700000000000"));
    settle(manager);
    device = kServerTime + seconds(5000);  // far off: the server's time shows through
    UtcDateTime now;
    bool valid = false;
    manager.GetDate(now, valid);
    EXPECT_EQ(now, kServerTime);
    EXPECT_TRUE(valid);
}

TEST_F(DateTimeManagerTest, RepliesThatAreNotPlainDigitsFail) {
    // A trailing newline, a sign, letters, an empty body and a number too large for 64 bits: none
    // is partly parsed, and the date stays the device's.
    for (const std::string body : {"1700000000000\n", "+1700000000000", "17000abc", "", "99999999999999999999"}) {
        auto& manager = wake(serviceAnswering(body));
        settle(manager);
        UtcDateTime now;
        bool valid = true;
        manager.GetDate(now, valid);
        EXPECT_FALSE(valid) << body;
        EXPECT_EQ(now, device) << body;
    }
}

TEST_F(DateTimeManagerTest, OnlyAPlausibleMillisecondTimeIsTrusted) {
    struct Case {
        std::string body;
        bool trusted;
    };
    const Case cases[] = {
        {"1420070400000", true},             // 2015-01-01 00:00 UTC
        {"4102444799999", true},             // the last millisecond of 2099
        {"1420070399999", false},            // before the game existed
        {"0", false},
        {"4102444800000", false},            // 2100
        {"9999999999999", false},
        {"01700000000000", false},           // more digits than a millisecond time has
        {std::string(100'000, '1'), false},  // longer than an answer may be
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 20));
        testing_support::LogCapture log;
        auto& manager = wake(serviceAnswering(c.body));
        settle(manager);
        UtcDateTime now;
        // Preset to the wrong answer so that GetDate has to write it.
        bool valid = !c.trusted;
        manager.GetDate(now, valid);
        EXPECT_EQ(valid, c.trusted);
        if (c.trusted) {
            // The milliseconds are dropped: 4102444799999 becomes 4102444799 s.
            EXPECT_EQ(now, UtcDateTime(seconds(std::stoll(c.body) / 1000)));  // the device's time is far off
            EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
        } else {
            EXPECT_EQ(now, device);
        }
        // The logged text is compared just for bodies of up to 64 characters; the 100,000-digit
        // one is checked by its date alone.
        if (!c.trusted && c.body.size() <= 64) {
            const std::string logged = "Time service answer is no plausible time: \"" + c.body + "\"";
            EXPECT_TRUE(log.contains(engine::LogLevel::Warning, logged));
        }
    }
}

TEST_F(DateTimeManagerTest, AFailedRequestKeepsTheLastServerTimeUnlessToldToReset) {
    // Without the reset the recorded server time survives the failure and overrules a device clock
    // that is 3600 s ahead. With it that time is forgotten, and the device's date is returned as
    // not valid.
    for (bool reset : {false, true}) {
        auto& manager = wake();
        manager.resetDateOnRequestFail = reset;
        manager.OnRequestSuccess(1'700'000'000);
        device = kServerTime + seconds(3600);
        manager.timeServiceURL = "file://" + (dir / "missing.txt").string();
        // Returning from a pause sends a request at once, which now meets the missing file.
        manager.onApplicationPause(false);
        settle(manager);
        UtcDateTime now;
        bool valid = false;
        manager.GetDate(now, valid);
        EXPECT_EQ(valid, !reset) << reset;
        EXPECT_EQ(now, reset ? device : kServerTime) << reset;
    }
}

TEST_F(DateTimeManagerTest, DeltaSecondsCountFromTheStoredDate) {
    auto& manager = wake();
    manager.OnRequestSuccess(1'700'000'000);
    device = kServerTime + seconds(10);

    // GetDeltaSeconds reads the stored date and its flag, then overwrites both with the current
    // ones, ready for the next call.
    UtcDateTime stored = device - seconds(90);
    bool storedValid = false;
    std::int64_t delta = 0;
    EXPECT_TRUE(manager.GetDeltaSeconds(stored, storedValid, delta));
    EXPECT_EQ(delta, 90);
    EXPECT_EQ(stored, device);
    EXPECT_TRUE(storedValid);

    // The estimate takes over from the moved clock, so the player gains 50 s rather than a day.
    device += std::chrono::hours(24);  // the player moves the clock a day ahead
    stored = kServerTime - seconds(50);
    EXPECT_TRUE(manager.GetDeltaSeconds(stored, storedValid, delta));
    EXPECT_EQ(delta, 50);
    EXPECT_EQ(stored, kServerTime);
}

TEST_F(DateTimeManagerTest, DeltaSecondsAreTrustedWhenEitherDateIs) {
    auto& manager = wake();
    std::int64_t delta = 0;
    // The return value is true if either the stored or the current date is valid, whereas the flag
    // written back speaks for the current date alone. With no server time yet, a stored flag of
    // true returns true but comes back false.
    for (bool storedFlag : {false, true}) {
        UtcDateTime stored = device;
        bool flag = storedFlag;
        EXPECT_EQ(manager.GetDeltaSeconds(stored, flag, delta), storedFlag);
        EXPECT_FALSE(flag);
    }
    manager.OnRequestSuccess(1'700'000'000);
    UtcDateTime stored = device;
    bool flag = false;
    EXPECT_TRUE(manager.GetDeltaSeconds(stored, flag, delta));
    EXPECT_TRUE(flag);
}

TEST_F(DateTimeManagerTest, ValidationWithoutNetworkGivesUpAfterItsTimeout) {
    networkUp = false;
    auto& manager = wake();
    // Leaves out the request made on waking, so the count below covers the validation alone.
    requestsMade = 0;
    std::optional<bool> verdict;
    UtcDateTime stored = device;
    bool flag = false;
    std::int64_t delta = 0;
    manager.GetDeltaSecondsWithValidation(stored, flag, delta, 30.f, [&](bool ok) { verdict = ok; });
    EXPECT_FALSE(verdict);
    run(29);
    EXPECT_FALSE(verdict);
    run(2);
    ASSERT_TRUE(verdict);
    EXPECT_FALSE(*verdict);
    // About 50 attempts in 30 s, one every 0.6 s of game time; the range allows for frame
    // rounding.
    EXPECT_GE(requestsMade, 49);
    EXPECT_LE(requestsMade, 51);

    verdict.reset();
    // A timeout of zero gives its verdict inside the call, before any frame has run.
    manager.GetDeltaSecondsWithValidation(stored, flag, delta, 0.f, [&](bool ok) { verdict = ok; });
    ASSERT_TRUE(verdict);
    EXPECT_FALSE(*verdict);
}

TEST_F(DateTimeManagerTest, ValidationComparesTheDateWithTheServerAnswer) {
    // Both distances are 100 s away from the limit, so the seconds that pass while polling cannot
    // tip the verdict.
    for (int distance : {200, 400}) {
        auto& manager = wake(serviceAnswering("1700000000000"));
        settle(manager);
        std::optional<bool> verdict;
        manager.startRoutine(
            manager.ValidateDateTime(kServerTime + seconds(distance), 30.f, [&](bool ok) { verdict = ok; }));
        for (int i = 0; i < 2000 && !verdict; ++i) {
            run(0.1);
            // run() moves simulated time only; the request itself needs some real time to finish.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(verdict) << distance;
        EXPECT_EQ(*verdict, distance < 300) << distance;
    }
}

TEST_F(DateTimeManagerTest, ATrustedDateNeedsNoValidation) {
    auto& manager = wake();
    UtcDateTime stored = device;
    bool flag = true;
    std::int64_t delta = 0;
    std::optional<bool> verdict;
    // The stored flag is already true, so the callback runs inside the call, although no server
    // time is known.
    manager.GetDeltaSecondsWithValidation(stored, flag, delta, 30.f, [&](bool ok) { verdict = ok; });
    ASSERT_TRUE(verdict);
    EXPECT_TRUE(*verdict);
}

TEST_F(DateTimeManagerTest, AnAsyncDeltaWaitsForTheRequestInFlight) {
    auto& manager = wake(serviceAnswering("1700000000000"));
    // Nothing has been polled since waking, so the first request is still open when the delta is
    // asked for.
    ASSERT_TRUE(manager.RequestInFlight());
    EXPECT_EQ(requestsMade, 1);

    std::optional<std::int64_t> delta;
    bool answeredValid = false;
    manager.GetDeltaSecondsAsync(kServerTime - seconds(60), false, [&](UtcDateTime, bool valid, std::int64_t d) {
        answeredValid = valid;
        delta = d;
    });
    EXPECT_FALSE(delta);
    settle(manager);
    // One more frame lets the waiting routine notice the finished request and call back. The count
    // of one shows that it joined that request instead of sending its own.
    run(0.1);
    ASSERT_TRUE(delta);
    EXPECT_TRUE(answeredValid);
    EXPECT_EQ(requestsMade, 1);
}

TEST_F(DateTimeManagerTest, AServiceThatNeverAnswersTimesOut) {
    SilentServer silent;
    networkUp = true;
    auto& object = engine.createObject("DateTime");
    object.setActive(false);
    auto& manager = object.addComponent<DateTimeManager>();
    manager.timeServiceURL = silent.url();
    // Has to be set before the object wakes and sends its request, which is why wake() is not used
    // here.
    manager.requestTimeout = 0.3f;
    manager.deviceClock = [this] { return device; };
    manager.networkReachable = [] { return true; };
    object.setActive(true);

    std::optional<bool> answeredValid;
    manager.GetDeltaSecondsAsync(device, false, [&](UtcDateTime, bool valid, std::int64_t) { answeredValid = valid; });
    const auto started = std::chrono::steady_clock::now();
    // Game time and real time both advance in this loop; the 5 s limit keeps a missing timeout
    // from hanging the test.
    while (!answeredValid && std::chrono::steady_clock::now() - started < std::chrono::seconds(5)) {
        engine.step(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(answeredValid);
    EXPECT_FALSE(*answeredValid);
}

// With the network down an attempt ends at once but is still counted. The period is 300 s, so
// nothing new happens at 299 s and the second attempt falls before 301 s. Going into a pause sends
// nothing, coming back does.
TEST_F(DateTimeManagerTest, RequestsAtWakeEveryPeriodAndOnReturn) {
    networkUp = false;
    auto& manager = wake();
    EXPECT_EQ(requestsMade, 1);
    run(299);
    EXPECT_EQ(requestsMade, 1);
    run(2);
    EXPECT_EQ(requestsMade, 2);
    manager.onApplicationPause(true);
    EXPECT_EQ(requestsMade, 2);
    manager.onApplicationPause(false);
    EXPECT_EQ(requestsMade, 3);
    run(300);
    EXPECT_EQ(requestsMade, 4);
}

TEST_F(DateTimeManagerTest, TheRoundTripIsSmoothed) {
    auto& manager = wake(serviceAnswering("1700000000000"));
    // Must come after waking, when the request has been sent, and before settle() receives the
    // answer. Half of the 2 s is 1 s, but the result is 0.25, so one slow answer counts only in
    // part.
    ticks += 2000;  // the answer takes 2 s to arrive
    settle(manager);
    EXPECT_FLOAT_EQ(manager.HalfRoundTrip(), 0.25f);
}

}  // namespace
