// The friends popup of the booted game: the Invite tab from the scripted social network, the
// Friends tab from the local server on 127.0.0.1, their row buttons and the culled scroller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "BootedGame.h"
#include "BackEndLogins.h"
#include "data/PlayerPersistentData.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/online/HttpQxSocialApiImplementation.h"
#include "game/online/QxSocialApiManager.h"
#include "game/ui/pages/UIStartPage.h"
#include "game/ui/popups/UIFBFriendsPopup.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/render/Renderer.h"
#include "platform/services/ServicePolling.h"
#include "platform/services/SocialNetwork.h"
#include "platform/web/CurrentWebClient.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

namespace {

using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;
using Tab = UIFBFriendsPopup::FBPopupTab;

class FriendsPopup : public content_testing::BootedGame {
protected:
    void SetUp() override {
        engine.addSystem(web);
        engine.addSystem(services);
    }
    void TearDown() override {
        engine.removeSystem(services);
        engine.removeSystem(web);
        engine::services::installSocialNetwork(nullptr);
        BootedGame::TearDown();
    }
    // Ann, kept logged in to the social network, with that many friends to invite.
    void BootAs(int invitable) {
        std::string friends;
        for (int i = 0; i < invitable; ++i) {
            if (i > 0) friends += ',';
            friends += R"({"id": ")" + std::to_string(300 + i) + R"(", "name": "Friend )" + std::to_string(i) + R"("})";
        }
        std::ofstream(data / "local_social_network.json")
            << R"({"id": "100", "name": "Ann", "token": "t-100", "loggedIn": true, "friends": [{"id": "200", "name": "Bob"}],
                  "invitableFriends": [)" << friends << "]}";
        engine::services::installSocialNetwork(nullptr);
        Boot();
        social = QxSocialApiManager::Instance();
        social->SetImplementation(std::make_unique<HttpQxSocialApiImplementation>(*social, server.url()));
        notifications = DurvantNotificationManager::Instance();
    }
    bool WaitFor(const std::function<bool()>& condition) { return logins().WaitFor(condition); }
    testing_support::BackEndLogins logins() {
        return {*social, [this] { frames(1); }};
    }
    LoginData NetworkLogin(const std::string& token) { return logins().NetworkLogin(token); }
    UIFBFriendsPopup& Open() {
        UIManager::Instance()->PushPopup("FBFriendsPopup", true);
        auto* popup = engine.findObject("UIManager/UI/FBFriendsPopup")->getComponent<UIFBFriendsPopup>();
        EXPECT_EQ(FrontPopup(), "FBFriendsPopup");
        return *popup;
    }
    static std::string Text(const engine::GameObject& from, std::string_view path) {
        const auto* field = SharedUI::ChildComponent<UITextField>(from, path);
        return field ? field->text : "(none)";
    }
    static bool Shown(const engine::GameObject& from, std::string_view path) {
        const engine::GameObject* child = SharedUI::Child(from, path);
        return child && child->activeSelf();
    }
    static UIButton& RowButton(const engine::GameObject& row) { return *SharedUI::ChildComponent<UIButton>(row, "InviteButton"); }

    engine::web::WebPolling web;
    engine::services::ServicePolling services;
    testing_support::LocalBackEnd server{testing_support::AnnAndBobAreFriends()};
    QxSocialApiManager* social = nullptr;
    DurvantNotificationManager* notifications = nullptr;
};

// The Invite tab lists the friends to invite; an invite disables its row's button behind the
// check, counts against the allowance and pays nothing yet; rows past the scroll area are off.
TEST_F(FriendsPopup, TheInviteTabCountsInvitesAndCullsTheRowsOutOfSight) {
    BootAs(30);
    ASSERT_TRUE(WaitFor([] { return DurvantFacebookManager::Instance()->IsLoggedIn(); }));
    UIFBFriendsPopup& popup = Open();
    EXPECT_EQ(popup.CurrentTab(), Tab::Friends);
    engine::send(popup.gameObject(), "GoToTab", 0);
    ASSERT_EQ(popup.CurrentTab(), Tab::Invite);
    ASSERT_TRUE(WaitFor([&] { return popup.InviteRows().size() == 30 && !popup.StillLoading(); }));
    frames(2);
    int on = 0;
    for (const auto& row : popup.InviteRows()) on += row->activeSelf();
    EXPECT_GT(on, 3);
    EXPECT_LT(on, 30);  // the rows below the area are switched off
    EXPECT_TRUE(popup.InviteRows().front()->activeSelf());
    EXPECT_FALSE(popup.InviteRows().back()->activeSelf());

    engine::GameObject& first = *popup.InviteRows().front();
    EXPECT_EQ(Text(first, "player_name"), "Friend 0");
    EXPECT_EQ(Text(first, "InviteButton/tfTextfield"), SharedUI::Translate("invite_button"));
    EXPECT_TRUE(Shown(first, "InviteButton/icon_gem"));
    const int invites = notifications->InvitesRemaining();
    const int diamonds = PlayerPersistentData::Instance().Diamonds();
    RowButton(first).onReleaseEvent.Invoke(&RowButton(first));
    ASSERT_TRUE(WaitFor([&] { return notifications->InvitesRemaining() == invites - 1; }));
    EXPECT_TRUE(notifications->IsAlreadyInvited("300"));
    EXPECT_TRUE(Shown(first, "iconCheck"));
    EXPECT_FALSE(Shown(first, "InviteButton"));
    EXPECT_EQ(PlayerPersistentData::Instance().Diamonds(), diamonds);  // paid once the friend joins

    // Built again, the invited friend's row shows the finished check at once.
    engine::send(popup.gameObject(), "GoToTab", 0);
    ASSERT_TRUE(WaitFor([&] { return popup.InviteRows().size() == 30; }));
    EXPECT_EQ(RowButton(*popup.InviteRows().front()).State(), UIButton::StateType::Disabled);
    EXPECT_TRUE(Shown(*popup.InviteRows().front(), "iconCheck"));
}

// Nobody to invite: the message, and no rows.
TEST_F(FriendsPopup, NoFriendsToInviteShowsTheMessage) {
    BootAs(0);
    UIFBFriendsPopup& popup = Open();
    engine::send(popup.gameObject(), "GoToTab", 0);
    ASSERT_TRUE(WaitFor([&] { return !popup.StillLoading(); }));
    EXPECT_TRUE(popup.InviteRows().empty());
    const engine::GameObject& message = *engine.findObject("UIManager/UI/FBFriendsPopup/content/noScrollerItem");
    EXPECT_TRUE(message.activeSelf());
    EXPECT_EQ(message.getComponent<UITextField>()->text, SharedUI::Translate("no_FB_friends"));
}

// Opened by the start page's friends button, the popup leaves the top bar free: nothing of it is
// drawn over the home button, which takes a tap there and closes the popup. Offline, the Friends
// tab stays empty without a message and the Invite tab says there is nobody to invite.
TEST_F(FriendsPopup, TheHomeButtonShowsAboveThePopupAndATapOnItClosesIt) {
    BootAs(0);
    ASSERT_TRUE(WaitFor([] { return DurvantFacebookManager::Instance()->IsLoggedIn(); }));
    Press("UIManager/UI/StartPage/AnchorBottomRight/btFBFriends");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "FBFriendsPopup"; }, 300));
    frames(60);  // the slide-in
    auto& popup = *engine.findObject("UIManager/UI/FBFriendsPopup")->getComponent<UIFBFriendsPopup>();
    ASSERT_TRUE(WaitFor([&] { return !popup.StillLoading(); }));
    const engine::GameObject& message = *popup.noScrollerItem;
    EXPECT_FALSE(message.activeSelf()) << "the failed friends request shows no message";
    engine::send(popup.gameObject(), "GoToTab", 0);
    ASSERT_TRUE(WaitFor([&] { return !popup.StillLoading(); }));
    EXPECT_TRUE(message.activeInHierarchy());
    EXPECT_EQ(message.getComponent<UITextField>()->text, SharedUI::Translate("no_FB_friends"));

    engine::GameObject& home = *engine.findObject("UIManager/UI/TopLeftObjects/btHome");
    ASSERT_TRUE(home.activeInHierarchy());
    const engine::Vec3 at = home.transform().position();
    for (const engine::render::Renderer* drawn : popup.gameObject().getComponentsInChildren<engine::render::Renderer>()) {
        const engine::Aabb box = drawn->worldBounds();
        EXPECT_FALSE(box.min.x <= at.x && at.x <= box.max.x && box.min.y <= at.y && at.y <= box.max.y)
            << drawn->gameObject().name() << " is drawn over the home button";
    }
    TapButton("UIManager/UI/TopLeftObjects/btHome");
    ASSERT_TRUE(StepUntil([] { return !UIManager::Instance()->IsPopupInStack("FBFriendsPopup"); }, 120));
    EXPECT_EQ(ActivePage(), "StartPage");
}

// Closed by the back key, the popup gives the start page back its bottom row, which slides in: one
// tap on the rankings button where the shared tap rule first offers a point (as the self-player
// taps, looking each frame) opens the rankings. A tap on the row while it slides is let go beside
// the button.
TEST_F(FriendsPopup, BackFromThePopupTheRankingsButtonTakesAFingerThatWaitsForIt) {
    BootAs(0);
    ASSERT_TRUE(WaitFor([] { return DurvantFacebookManager::Instance()->IsLoggedIn(); }));
    Press("UIManager/UI/StartPage/AnchorBottomRight/btFBFriends");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "FBFriendsPopup"; }, 300));
    frames(60);
    PressBackKey();
    ASSERT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));
    UIButton& rankings = *ButtonAt("UIManager/UI/StartPage/AnchorBottomRight/btRankings");
    button_taps::SteadyTaps finger;
    std::optional<engine::Vec2> point;
    for (int frame = 0; frame < 180 && !point; ++frame)
        if (!(point = finger.TapPoint(rankings))) frames(1);
    ASSERT_TRUE(point) << button_taps::WhatStopsATap(rankings);
    Tap(*point);
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "RankingsPage"; }, 120)) << "the tap missed the rankings button";
}

// Bob's two gifts wait in Ann's mailbox: back on the start page, its friends button counts them.
TEST_F(FriendsPopup, TheStartPagesFriendsBadgeCountsTheGiftsWaiting) {
    BootAs(0);
    const LoginData ann = NetworkLogin("t-100");
    NetworkLogin("t-200");
    notifications->SendFuelGift(ann.Id());
    notifications->SendFuelGift(ann.Id());
    ASSERT_TRUE(WaitFor([&] { return server.store.MessageCount(ann.Id()) == 2; }));
    NetworkLogin("t-100");
    notifications->OnLoginSuccessuful();
    ASSERT_TRUE(WaitFor([&] { return notifications->PendingNotifications() == 2; }));
    UIManager::Instance()->GoToPage("GaragePage");
    frames(2);
    UIManager::Instance()->GoToPage("StartPage");
    frames(2);
    const engine::GameObject& friends = *UIStartPage::Instance()->FBFriendsButton;
    ASSERT_TRUE(Shown(friends, "Remaining"));
    EXPECT_EQ(Text(friends, "Remaining/tfRemaining"), "2");
}

// The Friends tab lists Bob, who plays; his gift goes through the mailbox and leaves the check.
TEST_F(FriendsPopup, TheFriendsTabSendsAFuelGiftToAFriendWhoPlays) {
    BootAs(1);
    const LoginData bob = NetworkLogin("t-200");
    NetworkLogin("t-100");
    UIFBFriendsPopup& popup = Open();
    ASSERT_TRUE(WaitFor([&] { return popup.FriendRows().size() == 1 && !popup.StillLoading(); }));
    engine::GameObject& row = *popup.FriendRows().front();
    EXPECT_EQ(Text(row, "player_name"), bob.Name());
    EXPECT_EQ(Text(row, "InviteButton/tfTextfield"), SharedUI::Translate("gift_button"));
    EXPECT_TRUE(Shown(row, "InviteButton/icon_tank"));
    const int gifts = notifications->GiftRemaining();
    EXPECT_EQ(Text(popup.gameObject(), "content/TitleGroup/TitleGifts/count"), std::to_string(gifts));
    RowButton(row).onReleaseEvent.Invoke(&RowButton(row));
    ASSERT_TRUE(WaitFor([&] { return server.store.MessageCount(bob.Id()) == 1; }));
    EXPECT_TRUE(Shown(row, "iconCheck"));
    EXPECT_EQ(Text(popup.gameObject(), "content/TitleGroup/TitleGifts/count"), std::to_string(gifts - 1));
    EXPECT_EQ(server.store.Messages(bob.Id())[0].contentType, "gift_fuel_notification");
}

}  // namespace
