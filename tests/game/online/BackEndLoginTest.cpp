// The back end's logins against servers on 127.0.0.1: the guest, saved between starts and
// replaced when the server no longer knows it, and the social network's login with its token
// kept fresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BackEndServers.h"
#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "core/TimeManager.h"
#include "platform/codec/Hmac.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/Time.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/ServicePolling.h"
#include "platform/services/SocialNetwork.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/web/CurrentWebClient.h"

namespace {

using testing_support::LocalServer;
using testing_support::ScriptedServer;
using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;
using engine::services::LocalSocialNetwork;

class OnlineManager : public testing_support::EngineTest {
protected:
    OnlineManager() {
        engine.addSystem(polling);
        engine.addSystem(services);
        engine::setPersistentDataPath(folder.path());
        engine::installSettings(nullptr);
        auto owned = std::make_unique<LocalSocialNetwork>();
        network = owned.get();
        engine::services::installSocialNetwork(std::move(owned));
        engine.createObject("Time").addComponent<TimeManager>();
    }
    ~OnlineManager() override {
        QxSocialApiManager::SetDefaultBackendUrl("");
        engine::installSettings(nullptr);
        engine::services::installSocialNetwork(nullptr);
        engine.removeSystem(services);
        engine.removeSystem(polling);
    }
    bool WaitFor(const std::function<bool()>& condition) { return testing_support::WaitInRealTime(engine, condition); }
    QxSocialApiManager& Manager(const std::string& url) {
        QxSocialApiManager::SetDefaultBackendUrl(url);
        return engine.createObject("Social").addComponent<QxSocialApiManager>();
    }
    // The social network's manager over a network where Ada kept her login; it initialises.
    DurvantFacebookManager& SocialNetworkWithAda() {
        network->setUser({"10001", "Ada", "ada-network-token", "en_US", {}, {}, "", {}, true});
        auto& facebook = engine.createObject("Facebook").addComponent<DurvantFacebookManager>();
        facebook.InitFacebook();
        return facebook;
    }

    engine::web::WebPolling polling;
    engine::services::ServicePolling services;
    testing_support::TempDir folder;
    LocalSocialNetwork* network = nullptr;
};

TEST_F(OnlineManager, AGuestLogsInAgainAsTheSavedGuestAndItsDistanceReachesTheRankings) {
    LocalServer local;
    QxSocialApiManager& social = Manager(local.url());
    testing_support::LogCapture log;
    social.LoginAsGuest();
    ASSERT_TRUE(WaitFor([&] { return social.IsLoggedIn(); }));
    const LoginData first = social.SessionLoginData();
    EXPECT_TRUE(LoginData::GuestLoginDataIsSaved());
    // The wrapper renaming the player for the screens leaves the back-end session alone.
    social.SetUserLoginData({"pf-1", "Guest #pf", "pf-1", 2147483647, LoginType::Guest});

    social.LoginAsGuest();  // the next start: the saved guest, whose stored level 1 comes back
    EXPECT_FALSE(social.IsLoggedIn());
    ASSERT_TRUE(WaitFor([&] { return social.IsLoggedIn(); }));
    EXPECT_EQ(social.SessionLoginData().Id(), first.Id());
    EXPECT_EQ(social.lastStoredLevel, 1);

    social.PostScore("leaderboard_eu", 2400, "current");
    ASSERT_TRUE(WaitFor([&] { return log.contains("posted 2400 to leaderboard_eu"); }));
    social.PostScore("leaderboard_eu", 2400, "current");  // the same distance again: an honest score too
    ASSERT_TRUE(WaitFor([&] {
        return std::count_if(log.lines().begin(), log.lines().end(), [](const auto& line) {
                   return line.text.find("posted 2400 to leaderboard_eu") != std::string::npos;
               }) == 2;
    }));
    EXPECT_FALSE(log.contains("posting the score failed"));
    const auto rows = local.store.RankedScores("leaderboard_eu", BoardPeriod::AllTime(), "", 1, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].userId, first.Id());
    EXPECT_EQ(rows[0].score, 2400);
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(first.Token()), std::string::npos) << line.text;
}

// A wiped server rejects the saved guest's token: the guest is replaced by a new one, which is
// saved and posts. A server that is only away keeps the saved guest for the next start.
TEST_F(OnlineManager, ASavedGuestTheServerRejectsIsReplacedAndOneItCannotReachIsKept) {
    LocalServer local;
    LoginData("u-gone", "Guest", "stale-token", 1900000000, LoginType::Guest).SaveGuestToPlayerPrefs();
    QxSocialApiManager& social = Manager(local.url());
    testing_support::LogCapture log;
    social.LoginAsGuest();
    ASSERT_TRUE(WaitFor([&] { return social.IsLoggedIn(); }));
    EXPECT_TRUE(log.contains("the back end no longer knows the saved guest"));
    EXPECT_NE(social.SessionLoginData().Id(), "u-gone");
    EXPECT_EQ(LoginData::LoadPlayerPrefsGuest().Id(), social.SessionLoginData().Id());
    social.PostScore("leaderboard_eu", 10, "current");
    ASSERT_TRUE(WaitFor([&] { return log.contains("posted 10 to leaderboard_eu"); }));
    const LoginData saved = LoginData::LoadPlayerPrefsGuest();

    engine.destroyImmediate(social.gameObject());
    int port = 0;
    { LocalServer gone; port = gone.port; }  // a port where nothing listens now
    QxSocialApiManager& offline = Manager("http://127.0.0.1:" + std::to_string(port));
    offline.LoginAsGuest();
    ASSERT_TRUE(WaitFor([&] { return log.contains("the player's data could not be fetched; playing offline"); }));
    EXPECT_FALSE(offline.IsLoggedIn());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Response Error: "));
    EXPECT_EQ(LoginData::LoadPlayerPrefsGuest().Token(), saved.Token());

    // With no saved guest either, the login itself fails and the game plays offline.
    LoginData::ClearPlayerPrefsGuest();
    offline.LoginAsGuest();
    ASSERT_TRUE(WaitFor([&] { return log.contains("the back-end login failed; playing offline"); }));
    EXPECT_FALSE(offline.IsLoggedIn());
}

// Thirty days after the first start the saved guest's session has ended: the guest logs in
// again with the credential kept beside it and stays the same player, with its level and
// scores; the server forgets the ended session and its score counter.
TEST_F(OnlineManager, AGuestWhoseSessionEndedLogsInAgainWithItsCredentialAndStaysThePlayer) {
    std::int64_t now = 1'800'000'000;
    BackendApi::Settings settings;
    settings.now = [&now] { return now; };
    LocalServer local(settings);
    testing_support::LogCapture log;
    QxSocialApiManager* social = &Manager(local.url());
    social->LoginAsGuest();
    ASSERT_TRUE(WaitFor([&] { return social->IsLoggedIn(); }));
    const LoginData first = social->SessionLoginData();
    const std::string secret = LoginData::LoadPlayerPrefsGuest().GuestSecret();
    EXPECT_EQ(secret.size(), 32u);
    social->PostScore("leaderboard_eu", 2400, "current");
    ASSERT_TRUE(WaitFor([&] { return log.contains("posted 2400 to leaderboard_eu"); }));
    const std::string firstSession = engine::codec::hmacMd5Hex("durvant-server session", first.Token());
    ASSERT_GT(local.store.ScoreCounterOf(firstSession).seq, 0);

    now += 31 * 24 * 3600;
    engine.destroyImmediate(social->gameObject());
    social = &Manager(local.url());
    social->LoginAsGuest();  // the next start
    ASSERT_TRUE(WaitFor([&] { return social->IsLoggedIn() && social->SessionLoginData().Token() != first.Token(); }));
    EXPECT_TRUE(log.contains("logging in again with its credential"));
    EXPECT_FALSE(log.contains("logging in as a new guest"));
    EXPECT_EQ(social->SessionLoginData().Id(), first.Id());
    EXPECT_EQ(social->lastStoredLevel, 1);
    EXPECT_EQ(LoginData::LoadPlayerPrefsGuest().Token(), social->SessionLoginData().Token());
    EXPECT_EQ(LoginData::LoadPlayerPrefsGuest().GuestSecret(), secret);
    social->PostScore("leaderboard_eu", 2500, "current");
    ASSERT_TRUE(WaitFor([&] { return log.contains("posted 2500 to leaderboard_eu"); }));
    const auto rows = local.store.RankedScores("leaderboard_eu", BoardPeriod::AllTime(), "", 1, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].userId, first.Id());
    EXPECT_EQ(rows[0].score, 2500);
    EXPECT_FALSE(local.store.UserOfSession(firstSession, 0));
    EXPECT_EQ(local.store.ScoreCounterOf(firstSession).seq, 0);
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

// A kept social-network login logs in to the back end with the network's token; a token that
// expires within 300 s is refreshed at the 300 s check and when the application comes back.
TEST_F(OnlineManager, ASocialNetworkLoginIsRefreshedBeforeItsTokenExpires) {
    BackendApi::Settings shortSessions;
    shortSessions.sessionSeconds = 100;
    LocalServer local(shortSessions);
    QxSocialApiManager& social = Manager(local.url());
    SocialNetworkWithAda();
    ASSERT_TRUE(WaitFor([&] { return social.IsLoggedIn(); }));
    EXPECT_EQ(social.SessionLoginData().Type(), LoginType::Facebook);
    EXPECT_TRUE(social.ShouldRefreshToken());
    const auto expiry = social.TokenExpirationDate();
    EXPECT_NEAR(std::chrono::duration<double>(expiry - DeviceUtcNow()).count(), 100, 5);

    int calls = 0;
    bool answer = false;
    social.LoginWithFacebook("ada-network-token", [&](bool success) { calls += 10, answer = success; });
    social.LoginWithFacebook("ada-network-token", [&](bool success) { ++calls, answer = success; });
    ASSERT_TRUE(WaitFor([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);  // only the second callback, once
    EXPECT_TRUE(answer);

    // The callback came with the first answer; the other login's answer, when it comes later,
    // brings a session of its own. The server answers within milliseconds.
    const std::string answered = social.SessionLoginData().Token();
    const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (social.SessionLoginData().Token() == answered && std::chrono::steady_clock::now() < settled) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string ada = social.SessionLoginData().Id();
    std::string token = social.SessionLoginData().Token();
    frames(1, QxSocialApiManager::refreshPeriodInSeconds - engine::time().realtimeSinceStartup - 1);
    frames(5);  // not yet 300 s since start-up
    EXPECT_EQ(social.SessionLoginData().Token(), token);
    frames(1, 1);
    ASSERT_TRUE(WaitFor([&] { return social.SessionLoginData().Token() != token; }));
    EXPECT_EQ(social.SessionLoginData().Id(), ada);
    EXPECT_TRUE(social.ShouldRefreshToken());

    token = social.SessionLoginData().Token();
    engine.applicationPause(true);
    frames(5);
    EXPECT_EQ(social.SessionLoginData().Token(), token);
    engine.applicationPause(false);
    ASSERT_TRUE(WaitFor([&] { return social.SessionLoginData().Token() != token; }));
}

// A failing refresh is tried again every 2 s of game time, five times; the 300 s check still
// asks. Nothing is asked for a guest or while the social network is logged out.
TEST_F(OnlineManager, AFailingRefreshIsRetriedFiveTimesAndNeverSentWithoutTheNetworksLogin) {
    ScriptedServer server;
    const auto soon = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count() + 100;
    server.Answer(R"({"error":"ok","data":{"user_id":"u-ada","name":"Ada","token":"s-1","expires":)" +
                  std::to_string(soon) + "}}");
    QxSocialApiManager& social = Manager(server.url());
    SocialNetworkWithAda();
    ASSERT_TRUE(WaitFor([&] { return social.IsLoggedIn(); }));
    auto logins = [&] {
        int count = 0;
        for (const auto& request : server.Requests()) count += request.path == "/v1/user/authenticate";
        return count;
    };
    ASSERT_EQ(logins(), 1);

    server.Answer(R"({"error":"invalid_token"})");
    engine.applicationPause(false);  // the check at once: a refresh, which fails
    ASSERT_TRUE(WaitFor([&] { return social.TokenRefreshRetries() == 1; }));
    for (int retry = 2; retry <= 6; ++retry) {
        frames(static_cast<int>(social.tokenRefreshRetriesDelaySeconds * 60) + 2);
        ASSERT_TRUE(WaitFor([&] { return social.TokenRefreshRetries() == retry; })) << retry;
    }
    EXPECT_EQ(logins(), 1 + 1 + 5);
    frames(300);
    EXPECT_EQ(logins(), 7);  // no sixth retry
    frames(1, 300);
    ASSERT_TRUE(WaitFor([&] { return logins() == 8; }));  // the periodic check still asks

    network->logout();
    engine.applicationPause(false);
    frames(1, 300);
    frames(10);
    EXPECT_EQ(logins(), 8);

    social.LoginAsGuest();  // no saved guest: one login, then a guest has nothing to refresh
    ASSERT_TRUE(WaitFor([&] { return logins() == 9; }));
    EXPECT_FALSE(social.ShouldRefreshToken());
}

}  // namespace
