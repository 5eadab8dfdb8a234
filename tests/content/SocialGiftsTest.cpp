// Fuel gifts between two players of the booted game, against the local server on 127.0.0.1:
// one sends, the other gets the popups one after another, accepts each once and sends back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "BootedGame.h"
#include "BackEndLogins.h"
#include "LogCapture.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/online/HttpQxSocialApiImplementation.h"
#include "game/online/QxSocialApiManager.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "game/ui/popups/UIFBGiftPopup.h"
#include "game/ui/root/UIRoot.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "platform/web/CurrentWebClient.h"
#include "ui/framework/UITextField.h"

namespace {

using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;

// The game's transport to the back end, counting the friends lists it asks for.
class CountingSocialApi : public HttpQxSocialApiImplementation {
public:
    using HttpQxSocialApiImplementation::HttpQxSocialApiImplementation;
    void GetFriends(std::string_view token) override {
        ++friendsRequests;
        HttpQxSocialApiImplementation::GetFriends(token);
    }
    int friendsRequests = 0;
};

class SocialGifts : public content_testing::BootedGame {
protected:
    void SetUp() override {
        engine.addSystem(web);
        Boot();
        social = QxSocialApiManager::Instance();
        ASSERT_NE(social, nullptr);
        auto counting = std::make_unique<CountingSocialApi>(*social, server.url());
        transport = counting.get();
        social->SetImplementation(std::move(counting));
        notifications = DurvantNotificationManager::Instance();
        ASSERT_NE(notifications, nullptr);
    }
    void TearDown() override {
        engine.removeSystem(web);
        BootedGame::TearDown();
    }
    bool WaitFor(const std::function<bool()>& condition) { return logins().WaitFor(condition); }
    testing_support::BackEndLogins logins() {
        return {*social, [this] { frames(1); }};
    }
    LoginData NewGuest() { return logins().NewGuest(); }
    void Become(const LoginData& guest) { logins().Become(guest); }
    LoginData NetworkLogin(const std::string& token) { return logins().NetworkLogin(token); }
    // Steps frames for a while of real time, for answers that must not come.
    void StepForAWhile() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        WaitFor([&] { return std::chrono::steady_clock::now() > until; });
    }
    static UIButton& Home() { return *UIRoot::Instance()->HomeButton(); }
    static std::string GiftText() {
        const UIPopup* front = UIManager::Instance()->FrontPopup();
        const engine::Transform* text = front ? front->transform().find("content/tfYellowText") : nullptr;
        return text ? text->gameObject().getComponent<UITextField>()->text : std::string();
    }
    // The gift popup in front for the sender, with that many gifts still waiting behind it.
    bool GiftPopupOpenFor(const std::string& name, int pending) {
        return WaitFor([&] {
            return FrontPopup() == "FBGiftReceivedPopup" && GiftText().starts_with(name) &&
                   notifications->PendingNotifications() == pending;
        });
    }
    static bool SendsFuelBack() { return UIManager::Instance()->FrontPopup()->getComponent<UIFBGiftPopup>()->SendsFuelBack(); }

    engine::web::WebPolling web;
    testing_support::LocalBackEnd server{testing_support::AnnAndBobAreFriends()};
    QxSocialApiManager* social = nullptr;
    CountingSocialApi* transport = nullptr;
    DurvantNotificationManager* notifications = nullptr;
};

// Ann sends Bob, her friend, two gifts and a message of another kind; a stranger's gift lies in
// the mailbox too (put there by a server that took it). Bob's two gift popups come one after
// the other with the home button held; each gives one fuel unit once and deletes its message,
// the first sends one unit back (counted), the other message stays in the mailbox. The
// stranger's gift is deleted unshown and gives nothing.
TEST_F(SocialGifts, TwoGiftsOpenOnePopupEachAndTheFirstSendsFuelBackOnce) {
    const LoginData stranger = NewGuest();
    const LoginData bob = NetworkLogin("t-200");
    const LoginData ann = NetworkLogin("t-100");
    testing_support::LogCapture log;
    server.store.AddMessage({"stranger-gift", stranger.Id(), stranger.Name(), 1, "gift_fuel_notification", "1"}, bob.Id());
    notifications->SendFuelGift(bob.Id());
    notifications->SendFuelGift(bob.Id());
    bool sent = false;
    social->SendNotification(bob.Id(), "news", "hello", [&](bool ok) { sent = ok; });
    ASSERT_TRUE(WaitFor([&] { return sent && server.store.MessageCount(bob.Id()) == 4; }));

    NetworkLogin("t-200");
    const int gifts = notifications->GiftRemaining();
    DurvantFuelManager& fuel = *DurvantFuelManager::Instance();
    fuel.SetFuel(1);
    notifications->OnLoginSuccessuful();
    ASSERT_TRUE(WaitFor([&] { return notifications->PendingNotifications() == 3; }));
    // A new login knows no friends yet, so the first popup asks for them; the second asks nothing,
    // or its answer could start a second chain of popups once the first has moved on.
    const bool friendsKnown = social->Friends().has_value();
    const int friendsAsked = transport->friendsRequests;
    notifications->ShowGiftReceivedPopup();
    notifications->ShowGiftReceivedPopup();  // the friends popup shown again: one fetch
    EXPECT_EQ(transport->friendsRequests - friendsAsked, friendsKnown ? 0 : 1);
    ASSERT_TRUE(GiftPopupOpenFor(ann.Name(), 1));
    EXPECT_EQ(Home().State(), UIButton::StateType::Disabled);
    ASSERT_TRUE(WaitFor([&] { return server.store.MessageCount(bob.Id()) == 2; }));  // read and deleted
    EXPECT_FALSE(server.store.FindMessage(bob.Id(), "stranger-gift").has_value());
    EXPECT_TRUE(SendsFuelBack());

    DoubleTapButton("UIManager/UI/FBGiftReceivedPopup/content/AcceptButton");
    EXPECT_EQ(fuel.Fuel(), 2);
    ASSERT_TRUE(GiftPopupOpenFor(ann.Name(), 0));  // the second gift
    EXPECT_EQ(Home().State(), UIButton::StateType::Disabled);
    EXPECT_FALSE(SendsFuelBack());  // Ann has had hers
    EXPECT_EQ(server.store.MessageCount(ann.Id()), 1);
    EXPECT_EQ(notifications->GiftRemaining(), gifts - 1);

    Press("UIManager/UI/FBGiftReceivedPopup/content/AcceptButton");
    EXPECT_EQ(fuel.Fuel(), 3);
    ASSERT_TRUE(WaitFor([&] { return !UIManager::Instance()->IsPopupInStack("FBGiftReceivedPopup"); }));
    EXPECT_EQ(Home().State(), UIButton::StateType::Normal);
    EXPECT_EQ(notifications->PendingNotifications(), 0);
    ASSERT_TRUE(WaitFor([&] { return server.store.MessageCount(bob.Id()) == 1; }));
    EXPECT_EQ(server.store.Messages(bob.Id())[0].contentType, "news");
    EXPECT_EQ(server.store.MessageCount(ann.Id()), 1);

    // The next listing finds no gift: nothing is taken twice.
    notifications->OnLoginSuccessuful();
    frames(2);
    ASSERT_TRUE(WaitFor([&] { return social->LastReceivedNotifications().size() == 1; }));
    EXPECT_EQ(notifications->PendingNotifications(), 0);
    EXPECT_TRUE(log.contains("a fuel gift from a player who is no friend is dropped"));
    EXPECT_FALSE(log.contains("message_not_found"));
}

// An invite earns its diamonds once the invited friend plays: not when it is sent, and once.
TEST_F(SocialGifts, AnInviteEarnsItsDiamondsOnceTheFriendHasJoined) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const int reward = DurvantDataLoader::Instance()->GetFacebookDiamondsForInvite();
    ASSERT_GT(reward, 0);
    NetworkLogin("t-100");
    const int diamonds = profile.Diamonds();
    notifications->AddToInvitedList("200", "Bob");
    EXPECT_EQ(notifications->InvitesRemaining(), DurvantDataLoader::Instance()->GetMaxInvites() - 1);
    bool listed = false;
    notifications->CheckForInviteAccepted();
    social->GetFriends([&](bool) { listed = true; });
    ASSERT_TRUE(WaitFor([&] { return listed; }));
    StepForAWhile();
    EXPECT_EQ(profile.Diamonds(), diamonds);  // Bob has not joined

    const LoginData bob = NetworkLogin("t-200");
    const LoginData ann = NetworkLogin("t-100");
    listed = false;
    notifications->CheckForInviteAccepted();
    social->GetFriends([&](bool) { listed = true; });
    ASSERT_TRUE(WaitFor([&] { return listed && profile.Diamonds() == diamonds + reward; }));
    ASSERT_TRUE(social->Friends().has_value());
    ASSERT_EQ(social->Friends()->size(), 1u);
    EXPECT_EQ(social->Friends()->front().id, bob.Id());
    EXPECT_EQ(social->Friends()->front().loginTypeId, "200");
    EXPECT_EQ(social->Friends()->front().loginType, LoginType::Facebook);

    listed = false;
    notifications->CheckForInviteAccepted();  // nothing left to pay
    notifications->AddToInvitedList("200", "Bob");  // inviting again earns nothing more
    notifications->CheckForInviteAccepted();
    social->GetFriends([&](bool) { listed = true; });
    ASSERT_TRUE(WaitFor([&] { return listed; }));
    StepForAWhile();
    EXPECT_EQ(profile.Diamonds(), diamonds + reward);
    EXPECT_EQ(social->SessionLoginData().Id(), ann.Id());
}

// Logged in, the rankings page asks the server for the board of its location and shows its
// rows with their owners' stored levels; the filters shape the request.
TEST_F(SocialGifts, TheRankingsPageShowsTheServersRowsOfItsLocation) {
    const LoginData ann = NewGuest();
    social->StoreData({{"level", std::int64_t{2}, true}});
    ASSERT_TRUE(WaitFor([&] { return server.store.Fields(ann.Id(), {"level"}, true).size() == 1 &&
                                    server.store.Fields(ann.Id(), {"level"}, true)[0].valueJson == "2"; }));
    social->PostScore("leaderboard_as", 1500, "current");
    ASSERT_TRUE(WaitFor([&] { return server.store.RankedScores("leaderboard_as", BoardPeriod::AllTime(), "", 1, 10).size() == 1; }));
    UIRankingsPage::RankingsPageWorldId = 1;  // Asia
    UIManager::Instance()->GoToPage("RankingsPage");
    auto& page = *engine.findObject("UIManager/UI/RankingsPage")->getComponent<UIRankingsPage>();
    ASSERT_TRUE(WaitFor([&] { return social->RankingPageRows() && page.RankElements().size() == 1; }));
    const engine::GameObject& row = *page.RankElements()[0];
    EXPECT_EQ(row.transform().find("player_name")->gameObject().getComponent<UITextField>()->text, ann.Name());
    EXPECT_EQ(row.transform().find("best_meters")->gameObject().getComponent<UITextField>()->text, UIRoot::Instance()->FormatTextNumber(1500));
    EXPECT_EQ(row.transform().find("player_level")->gameObject().getComponent<UITextField>()->text, "2");

    Press("UIManager/UI/RankingsPage/TopCenterButtons/ToggleArea/CountryButton");
    const auto& request = social->LastRankingPageRequest();
    EXPECT_EQ(request.country, "current");
    EXPECT_FALSE(request.showFriends);
    EXPECT_EQ(request.leaderboard, "leaderboard_as");
    EXPECT_EQ(request.spread, DurvantDataLoader::Instance()->GetNumScoresOffgameRanks() - 1);
    ASSERT_TRUE(WaitFor([&] { return social->RankingPageRows() && page.RankElements().size() == 1; }));
}

// Rankings that do not come within 20 s of master time are given up: the loading popup in front
// goes, and a late answer changes nothing.
TEST_F(SocialGifts, RankingsThatDoNotComeAreGivenUpAfterTwentySeconds) {
    NewGuest();
    // Past the social network's start-up, whose delayed failure clears the start page's popup.
    frames(static_cast<int>(DurvantFacebookManager::kInitializationFailDelay * 60) + 10);
    UIManager& ui = *UIManager::Instance();
    social->GetScoresForRankingPage({true, false, QxSocialApiUtils::ScoreType::Latest, 9, "leaderboard_eu", "all"});
    social->Implementation()->StopAnyWWWRequest();  // its answer is never read
    ui.PushPopup("LoadingPopup", true);
    frames(static_cast<int>(QxSocialApiManager::kRankingsTimeOutSeconds * 60) - 30);
    EXPECT_TRUE(ui.IsPopupInStack("LoadingPopup"));
    frames(60);
    EXPECT_FALSE(ui.IsPopupInStack("LoadingPopup"));
    EXPECT_EQ(social->RankingPageRows(), nullptr);
}

}  // namespace
