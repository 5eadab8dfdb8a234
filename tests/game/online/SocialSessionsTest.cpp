// Scores, friends, stored values, the mailbox and fuel gifts: QxSocialApiManager and
// DurvantNotificationManager against the local server on 127.0.0.1, two guests taking turns.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "BackEndLogins.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/engine/Files.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/web/CurrentWebClient.h"

namespace {

using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::RetrievedData;
using QxSocialApiUtils::ScoreData;
using QxSocialApiUtils::ScoreType;

class SocialSessions : public testing_support::EngineTest {
protected:
    SocialSessions() {
        engine.addSystem(polling);
        engine::setPersistentDataPath(folder.path());
        engine::installSettings(nullptr);
        QxSocialApiManager::SetDefaultBackendUrl(server.url());
        social = &engine.createObject("Social").addComponent<QxSocialApiManager>();
        notifications = &engine.createObject("Notifications").addComponent<DurvantNotificationManager>();
    }
    ~SocialSessions() override {
        QxSocialApiManager::SetDefaultBackendUrl("");
        engine.removeSystem(polling);
        engine::installSettings(nullptr);
    }
    bool WaitFor(const std::function<bool()>& condition) { return logins().WaitFor(condition); }
    testing_support::BackEndLogins logins() {
        return {*social, [this] { frames(1); }};
    }
    LoginData NewGuest() { return logins().NewGuest(); }
    void Become(const LoginData& guest) { logins().Become(guest); }
    LoginData NetworkLogin(const std::string& token) { return logins().NetworkLogin(token); }
    void StoreLevel(int level) {
        social->StoreData({{"level", std::int64_t{level}, true}});
        const std::string id = social->SessionLoginData().Id();
        ASSERT_TRUE(WaitFor([&] { return server.store.Fields(id, {"level"}, true).size() == 1 &&
                                        server.store.Fields(id, {"level"}, true)[0].valueJson == std::to_string(level); }));
    }

    testing_support::TempDir folder;
    engine::web::WebPolling polling;
    testing_support::LocalBackEnd server{testing_support::AnnAndBobAreFriends()};
    QxSocialApiManager* social = nullptr;
    DurvantNotificationManager* notifications = nullptr;
};

std::string LevelOf(const std::vector<RetrievedData>& rows) {
    if (rows.size() != 1 || rows[0].data.empty()) return "(none)";
    return rows[0].userId + ":" + rows[0].data[0].ValueText();
}

// Two stored-value requests in flight at once each get their own answer, and so do two
// friends requests.
TEST_F(SocialSessions, RequestsInFlightTogetherEachAnswerTheirOwnCallback) {
    const LoginData ann = NewGuest();
    StoreLevel(7);
    const LoginData bob = NewGuest();
    StoreLevel(3);

    std::optional<std::string> forAnn, forBob;
    social->GetData({"level"}, {ann.Id()}, [&](const std::vector<RetrievedData>* rows) { forAnn = rows ? LevelOf(*rows) : "failed"; });
    social->GetData({"level"}, {bob.Id()}, [&](const std::vector<RetrievedData>* rows) { forBob = rows ? LevelOf(*rows) : "failed"; });
    int friendsAnswers = 0;
    social->GetFriends([&](bool ok) { friendsAnswers += ok ? 1 : 100; });
    social->GetFriends([&](bool ok) { friendsAnswers += ok ? 1 : 100; });
    ASSERT_TRUE(WaitFor([&] { return forAnn && forBob && friendsAnswers >= 2; }));
    EXPECT_EQ(*forAnn, ann.Id() + ":7");
    EXPECT_EQ(*forBob, bob.Id() + ":3");
    EXPECT_EQ(friendsAnswers, 2);
    ASSERT_TRUE(social->Friends().has_value());

    // A request that fails answers its own failure.
    bool failed = false;
    social->GetData({"level"}, std::vector<std::string>(101, "x"), [&](const auto* rows) { failed = rows == nullptr; });
    EXPECT_TRUE(WaitFor([&] { return failed; }));
}

// The run controller's periodic gift check comes before the back end's login has answered (a
// social-network login kept from the last start): it fails at once, sends nothing, and logs no
// error; once logged in, the same check lists the mailbox.
TEST_F(SocialSessions, AGiftCheckBeforeTheLoginFailsQuietlyAndOneAfterItListsTheMailbox) {
    testing_support::LogCapture log;
    bool failed = false;
    social->ReceiveAllNotifications([](const auto&) {}, [&] { failed = true; });
    EXPECT_TRUE(failed);  // at once
    notifications->OnLoginSuccessuful();
    frames(5);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);

    const LoginData ann = NetworkLogin("t-100");
    const LoginData bob = NetworkLogin("t-200");
    social->SendNotification(ann.Id(), "gift_fuel_notification", "1", [](bool) {});
    ASSERT_TRUE(WaitFor([&] { return server.store.MessageCount(ann.Id()) == 1; }));
    NetworkLogin("t-100");
    notifications->OnLoginSuccessuful();
    ASSERT_TRUE(WaitFor([&] { return notifications->PendingNotifications() == 1; }));
    EXPECT_EQ(notifications->FuelNotificationList()[0].id, bob.Id());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// The start-up guest login answers after the kept social-network login: the latter stays.
TEST_F(SocialSessions, AGuestLoginAnsweringLateLeavesTheSocialNetworkSession) {
    const LoginData guest = NewGuest();
    const LoginData ann = NetworkLogin("t-100");
    social->OnLoginSuccess(guest);
    EXPECT_EQ(social->SessionLoginData().Id(), ann.Id());
    EXPECT_EQ(social->SessionLoginData().Type(), QxSocialApiUtils::LoginType::Facebook);
    EXPECT_TRUE(social->IsLoggedIn());
}

// A stranger's gift is refused and not counted. Ann sends Bob, her friend, a fuel gift and
// another message: Bob's mailbox holds both, only the gift waits for a popup. Ann's gift counts
// once the back end has it; one to nobody is not counted.
TEST_F(SocialSessions, OnlyFuelGiftsArePendingAndOnlyDeliveredGiftsCount) {
    const LoginData stranger = NewGuest();
    const LoginData bob = NetworkLogin("t-200");
    const int allowance = notifications->GiftRemaining();
    ASSERT_GT(allowance, 1);

    testing_support::LogCapture log;
    Become(stranger);
    notifications->SendFuelGift(bob.Id());
    EXPECT_EQ(notifications->GiftRemaining(), allowance - 1);  // on its way
    ASSERT_TRUE(WaitFor([&] { return log.contains("a mailbox message could not be sent"); }));
    EXPECT_EQ(notifications->GiftRemaining(), allowance);
    EXPECT_FALSE(notifications->GiftAlreadyDone(bob.Id()));
    EXPECT_EQ(server.store.MessageCount(bob.Id()), 0);

    const LoginData ann = NetworkLogin("t-100");
    log.clear();
    notifications->SendFuelGift("no-such-player");
    EXPECT_EQ(notifications->GiftRemaining(), allowance - 1);
    EXPECT_TRUE(notifications->GiftAlreadyDone("no-such-player"));
    ASSERT_TRUE(WaitFor([&] { return log.contains("a mailbox message could not be sent"); }));
    EXPECT_EQ(notifications->GiftRemaining(), allowance);
    EXPECT_FALSE(notifications->GiftAlreadyDone("no-such-player"));

    notifications->SendFuelGift(bob.Id());
    ASSERT_TRUE(WaitFor([&] { return server.store.MessageCount(bob.Id()) == 1; }));
    ASSERT_TRUE(WaitFor([&] { return EncryptedPlayerPrefs::GetInt(DurvantNotificationManager::kGiftsDoneId) == 1; }));
    EXPECT_EQ(notifications->GiftRemaining(), allowance - 1);
    EXPECT_TRUE(notifications->GiftAlreadyDone(bob.Id()));
    bool sent = false;
    social->SendNotification(bob.Id(), "news", "hello", [&](bool ok) { sent = ok; });
    ASSERT_TRUE(WaitFor([&] { return sent; }));
    const auto messages = server.store.Messages(bob.Id());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].contentType, "gift_fuel_notification");
    EXPECT_EQ(messages[0].payload, "1");

    NetworkLogin("t-200");
    notifications->OnLoginSuccessuful();
    ASSERT_TRUE(WaitFor([&] { return notifications->PendingNotifications() == 1; }));
    EXPECT_EQ(notifications->FuelNotificationList()[0].id, ann.Id());
    EXPECT_EQ(notifications->FuelNotificationList()[0].messageId, messages[0].messageId);
    EXPECT_EQ(social->LastReceivedNotifications().size(), 2u);

    // The single message comes with its sender's name.
    std::optional<QxSocialApiUtils::ReceivedNotification> one;
    social->ReceiveSingleNotification(messages[0].messageId, [&](const auto& message) { one = message; }, [] {});
    ASSERT_TRUE(WaitFor([&] { return one.has_value(); }));
    EXPECT_EQ(one->senderId, ann.Id());
    EXPECT_EQ(one->senderName, ann.Name());
    ASSERT_EQ(social->LastReceivedNotifications().size(), 1u);
    social->DeleteNotification(messages[0].messageId);
    ASSERT_TRUE(WaitFor([&] { return social->LastDeletedNotification().has_value(); }));
    EXPECT_EQ(server.store.MessageCount(bob.Id()), 1);
}

// Lists keep items with commas whole, drop repeated items, and load an empty entry as none;
// the periods reset both lists and counts.
TEST_F(SocialSessions, StoredListsKeepCommasAndThePeriodsResetThem) {
    engine.destroyImmediate(notifications->gameObject());
    EncryptedPlayerPrefs::SetString(DurvantNotificationManager::kAlreadyGifted, "a,b,a");
    EncryptedPlayerPrefs::SetString(DurvantNotificationManager::kReInvited, "");
    EncryptedPlayerPrefs::SetInt(DurvantNotificationManager::kGiftsDoneId, 9);
    auto& manager = engine.createObject("Again").addComponent<DurvantNotificationManager>();
    ASSERT_EQ(DurvantNotificationManager::Instance(), &manager);
    EXPECT_TRUE(manager.GiftAlreadyDone("a"));
    EXPECT_TRUE(manager.GiftAlreadyDone("b"));
    EXPECT_FALSE(manager.GiftAlreadyDone("a,b"));
    EXPECT_EQ(manager.GiftRemaining(), 0);  // stored counts past the maximum
    manager.AddToGiftedList("Smith, Jo 100%");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString(DurvantNotificationManager::kAlreadyGifted), "a,b,Smith%2C Jo 100%25");

    manager.AddToInvitedList("fb-1", "Jo, the first");
    manager.AddToInvitedList("fb-2", "Al");
    EXPECT_EQ(manager.InvitesRemaining(), 3);
    manager.ResetGiftAndInviteDone(2);
    EXPECT_EQ(manager.GiftRemaining(), 5);
    EXPECT_FALSE(manager.GiftAlreadyDone("Smith, Jo 100%"));
    EXPECT_EQ(manager.InvitesRemaining(), 5);
    EXPECT_TRUE(manager.IsReInvited("fb-1"));
    EXPECT_FALSE(manager.IsAlreadyInvited("fb-1"));
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(DurvantNotificationManager::kDaysToResetGifts), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(DurvantNotificationManager::kDaysToResetReward), 1);

    engine.destroyImmediate(manager.gameObject());
    auto& reloaded = engine.createObject("Reloaded").addComponent<DurvantNotificationManager>();
    ASSERT_EQ(DurvantNotificationManager::Instance(), &reloaded);
    EXPECT_TRUE(reloaded.IsReInvited("fb-1"));
    reloaded.AddToInvitedList("fb-1", "Jo, the first");  // a re-invite does not count
    EXPECT_EQ(reloaded.InvitesRemaining(), 5);
    EXPECT_TRUE(reloaded.IsAlreadyInvited("fb-1"));
}

std::vector<std::string> Rows(const std::vector<ScoreData>& rows) {
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(row.Id + ":" + std::to_string(row.Score) + ":" + std::to_string(row.Rank));
    return texts;
}

// The fake friends join a list by score and everyone is ranked again; no list gives them alone.
TEST(FakeFriends, MergeByScoreAndRankAgain) {
    ScoreData high, low;
    high.Id = "u-1", high.Score = 12000, high.Rank = 2;
    low.Id = "u-2", low.Score = 4000, low.Rank = 1;
    EXPECT_EQ(Rows(QxSocialApiManager::MergeScoresWithFakeFriends({high, low})),
              (std::vector<std::string>{"fake_id_02:15000:1", "u-1:12000:2", "fake_id_01:10000:3", "fake_id_00:5000:4",
                                        "u-2:4000:5"}));
    EXPECT_EQ(Rows(QxSocialApiManager::MergeScoresWithFakeFriends({})),
              (std::vector<std::string>{"fake_id_02:15000:1", "fake_id_01:10000:2", "fake_id_00:5000:3"}));
}

// A guest races the three fake friends, ready at once; logged out the chase is ready with the
// leaderboard service's rows.
TEST_F(SocialSessions, AGuestRacesTheFakeFriendsAtOnce) {
    social->GetScoresForIngame("leaderboard_eu");
    EXPECT_TRUE(social->ScoresForIngameAreReady());
    EXPECT_TRUE(social->LastRequestedScores().empty());
    NewGuest();
    social->StopAnyRequest();
    EXPECT_FALSE(social->ScoresForIngameAreReady());
    social->GetScoresForIngame("leaderboard_eu");
    EXPECT_TRUE(social->ScoresForIngameAreReady());
    EXPECT_EQ(Rows(social->LastRequestedScores()),
              (std::vector<std::string>{"fake_id_02:15000:1", "fake_id_01:10000:2", "fake_id_00:5000:3"}));
}

// Two players see each other's distances: Bob's rankings bring the top row, then his own row
// asked for apart, and are served; a request stopped before its answer serves nothing.
TEST_F(SocialSessions, TheRankingsBringTheTopRowsAndThePlayersOwnRow) {
    const LoginData ann = NewGuest();
    StoreLevel(7);
    social->PostScore("leaderboard_eu", 2400, "current");
    ASSERT_TRUE(WaitFor([&] { return server.store.RankedScores("leaderboard_eu", BoardPeriod::AllTime(), "", 1, 10).size() == 1; }));
    const LoginData bob = NewGuest();
    social->PostScore("leaderboard_eu", 1200, "current");
    ASSERT_TRUE(WaitFor([&] { return server.store.RankedScores("leaderboard_eu", BoardPeriod::AllTime(), "", 1, 10).size() == 2; }));

    social->GetScoresForRankingPage({true, false, ScoreType::Latest, 0, "leaderboard_eu", "all"});
    social->StopAnyRequest();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    WaitFor([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(social->RankingPageRows(), nullptr);

    social->GetScoresForRankingPage({true, false, ScoreType::Latest, 0, "leaderboard_eu", "all"});
    EXPECT_EQ(social->RankingPageRows(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return social->RankingPageRows() != nullptr; }));
    EXPECT_EQ(Rows(*social->RankingPageRows()), (std::vector<std::string>{ann.Id() + ":2400:1", bob.Id() + ":1200:2"}));
    EXPECT_EQ(&social->LastRequestedScores(), social->RankingPageRows());
}

// The rank bar takes each friend's level plus the part of that level's experience earned.
TEST_F(SocialSessions, TheRankBarGetsEachFriendsLevelAndProgress) {
    const LoginData bob = NetworkLogin("t-200");
    social->StoreData({{"level", std::int64_t{3}, true}, {"experience", std::int64_t{5000}, true}});
    ASSERT_TRUE(WaitFor([&] { return server.store.Fields(bob.Id(), {}, true).size() == 2; }));
    NetworkLogin("t-100");
    social->GetFriendsLevelsForRankBar();
    ASSERT_TRUE(WaitFor([&] { return social->LastFriendsExperienceData().contains(bob.Id()); }));
    const float threshold = static_cast<float>(PlayerPersistentData::Instance().GetExperienceThresholdByLevel(3));
    EXPECT_FLOAT_EQ(social->LastFriendsExperienceData().at(bob.Id()), 3 + 5000 / threshold);
    EXPECT_EQ(social->LastFriendsExperienceData().size(), 1u);
}

}  // namespace
