#include <gtest/gtest.h>

#include <memory>

#include "LogCapture.h"
#include "SharedUIWorld.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "game/ui/shared/UIArrowButtons.h"
#include "game/ui/shared/UIButtonsBar.h"
#include "platform/services/LocalSocialNetwork.h"

namespace {

using namespace shared_ui_test;

class ButtonsBarTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        // Clears the network before the manager is created, so that each test starts logged out
        // and logs in only through LogInToSocialNetwork().
        engine::services::installSocialNetwork(nullptr);
        engine.createObject("Facebook").addComponent<DurvantFacebookManager>();
        for (const char* page : {"StartPage", "GaragePage", "RankingsPage", "RewardPage", "TrucksPage"}) Page(page);
        for (const char* popup : {"WheelPopup", "FBFriendsPopup", "OptionsPopup", "LoadingPopup"}) Popup(popup);
        ui->GoToPage("GaragePage");
        frames(1);
    }
    void TearDown() override {
        // An installed network lives outside the fixture. Without this step a login would carry
        // over into whatever test runs next.
        engine::services::installSocialNetwork(nullptr);
        SharedUITest::TearDown();
    }

    // The bar with its page buttons (and `extra` more plain buttons) at heights 0, -0.1, -0.2, ...
    UIButtonsBar& MakeBar(int extra = 0) {
        // Buttons take their place from the order of the add() calls, so inserting or moving one
        // shifts the heights other tests expect. The six named ones use indexes 0 to 5, which puts
        // btTiers at -0.4, and the extras start at index 6. The two web objects carry no UIButton
        // and do not count as buttons.
        auto& barObject = Object("ButtonsBar");
        return *Built(barObject, [&](engine::GameObject& object) {
            int index = 0;
            // The explicit return type matters: a plain auto would drop the reference and try to
            // return the game object by value.
            auto add = [&](const std::string& name) -> engine::GameObject& {
                UIButton& button = Button(name, object);
                button.transform().setLocalPosition({0.3f * index, -0.1f * index, 0});
                ++index;
                return button.gameObject();
            };
            Text("tfLabel", add("btRankings"));
            auto& spin = add("SpinWheelButton");
            Text("text", spin);
            Text("tfRemaining", Object("Remaining", &spin));
            auto& friends = add("btFBFriends");
            Text("tfOptionsLabel", friends);
            Text("tfRemaining", Object("Remaining", &friends));
            Text("tfLabel", add("btTrucks"));
            Text("tfLabel", add("btTiers"));
            add("btGarage");
            for (int i = 0; i < extra; ++i) add("btExtra" + std::to_string(i));
            object.addComponent<UIButtonsBar>().FBFriendsItem = &friends;
            Object("btOptionsWeb", &object);
            Object("btHelpWeb", &object);
        }).getComponent<UIButtonsBar>();
    }
    void Press(UIButtonsBar& bar, const std::string& button) {
        // A name that is not below the bar becomes a null button, which the bar must accept
        // without changing page. The btUnknown row depends on this.
        auto* object = bar.transform().find(button);
        engine::send(bar.gameObject(), "Signal_OnChangePage", object ? object->gameObject().getComponent<UIButton>() : nullptr);
    }
    std::string TextAt(UIButtonsBar& bar, const std::string& path) const {
        return bar.transform().find(path)->gameObject().getComponent<UITextField>()->text;
    }
    bool Shown(UIButtonsBar& bar, const std::string& path) const {
        return bar.transform().find(path)->gameObject().activeSelf();
    }
    void LogInToSocialNetwork() {
        // The user has to be set before the login, and poll() has to run before the network is
        // handed over, as the move leaves this pointer empty. The closing assertion ends only this
        // helper and not the calling test.
        auto network = std::make_unique<engine::services::LocalSocialNetwork>();
        engine::services::LocalSocialNetwork::User user;
        user.id = "1";
        user.token = "secret";
        network->setUser(user);
        network->loginWithReadPermissions({}, {});
        network->poll();
        engine::services::installSocialNetwork(std::move(network));
        ASSERT_TRUE(DurvantFacebookManager::Instance()->IsLoggedIn());
    }
};

TEST_F(ButtonsBarTest, LabelsBadgesAndWebButtonsWhenShown) {
    UIButtonsBar& bar = MakeBar();
    EXPECT_EQ(TextAt(bar, "SpinWheelButton/text"), Translated("spin"));
    EXPECT_EQ(TextAt(bar, "btRankings/tfLabel"), Translated("ranking"));
    EXPECT_EQ(TextAt(bar, "btTrucks/tfLabel"), Translated("special_btn"));
    EXPECT_EQ(TextAt(bar, "btTiers/tfLabel"), Translated("tiers_btn"));
    EXPECT_EQ(TextAt(bar, "btFBFriends/tfOptionsLabel"), Translated("friends"));
    EXPECT_FALSE(Shown(bar, "btOptionsWeb"));

    // First show, logged out with three spins: the spin badge appears, the friends badge stays
    // hidden and no achievement is reported.
    profile.SetExtraSpin(3);
    engine::send(bar.gameObject(), "OnShowButtonsBar");
    EXPECT_TRUE(Shown(bar, "SpinWheelButton/Remaining"));
    EXPECT_EQ(TextAt(bar, "SpinWheelButton/Remaining/tfRemaining"), "3");
    EXPECT_FALSE(Shown(bar, "btFBFriends/Remaining")) << "logged out: no friends badge";
    EXPECT_EQ(root.bounceSetUps, 1);
    EXPECT_TRUE(achievements.events.empty());

    // Second show with the conditions turned round. Zero spins must hide a badge that was visible,
    // and the login brings the friends badge, one achievement and one avatar update.
    profile.SetExtraSpin(0);
    social.pending = 2;
    LogInToSocialNetwork();
    engine::send(bar.gameObject(), "OnShowButtonsBar");
    EXPECT_FALSE(Shown(bar, "SpinWheelButton/Remaining"));
    EXPECT_EQ(TextAt(bar, "btFBFriends/Remaining/tfRemaining"), "2");
    ASSERT_EQ(achievements.events.size(), 1u);
    EXPECT_EQ(achievements.events[0].first, AchievementType::FB_LOGIN);
    EXPECT_EQ(root.avatarUpdates, 1);
}

struct PageButtonCase {
    const char* activePage;
    const char* button;
    std::string expectedPage;
    std::string expectedFront;
    std::string lastPageShown;
};

TEST_F(ButtonsBarTest, PageButtonsLeadWhereTheirNamesSay) {
    UIButtonsBar& bar = MakeBar();
    // A press on StartPage leaves GaragePage as the last page shown, while the other start pages
    // are recorded as themselves. The btTrucks row checks this right after a row that left
    // RewardPage there. lastPageVisited, in contrast, is the active page in every row.
    const PageButtonCase cases[] = {
        {"GaragePage", "btTiers", "StartPage", "", "GaragePage"},
        {"GaragePage", "btGarage", "GaragePage", "", "GaragePage"},
        {"StartPage", "btGarage", "GaragePage", "", "GaragePage"},
        {"StartPage", "SpinWheelButton", "StartPage", "WheelPopup", "GaragePage"},
        {"RewardPage", "btRankings", "RankingsPage", "", "RewardPage"},
        {"StartPage", "btTrucks", "TrucksPage", "", "GaragePage"},
        {"StartPage", "btUnknown", "StartPage", "", "GaragePage"},
    };
    for (const PageButtonCase& c : cases) {
        // Rows share one UI, so a popup left by the previous row, such as the wheel, has to go
        // before the next page is set.
        while (ui->PopPopup()) {}
        ui->GoToPage(c.activePage);
        transitions.calls.clear();
        Press(bar, c.button);
        EXPECT_EQ(ui->ActivePageName(), c.expectedPage) << c.button << " on " << c.activePage;
        EXPECT_EQ(FrontPopup(), c.expectedFront) << c.button;
        EXPECT_EQ(root.lastPageShown, c.lastPageShown) << c.button;
        EXPECT_EQ(root.lastPageVisited, c.activePage) << c.button;
        // A change of page or an opened popup is reported as two calls, an exit and a change.
        // Pressing btGarage while on GaragePage must report none.
        const bool changes = c.expectedPage != c.activePage || !c.expectedFront.empty();
        EXPECT_EQ(transitions.calls.size(), changes ? 2u : 0u) << c.button;
    }
}

TEST_F(ButtonsBarTest, RankingsShowTheLocationOfTheGarageOrOfTheLastRun) {
    UIButtonsBar& bar = MakeBar();
    // The two sources get different values, 3 and 2, so the result tells which one was read. From
    // the garage it is the page's current set. From RewardPage it is the location last chosen,
    // even though garageSet is still 3.
    pages.garageSet = 3;
    Press(bar, "btRankings");
    EXPECT_EQ(UIRankingsPage::RankingsPageWorldId, 3);
    ui->GoToPage("GaragePage");
    shared->OnNewGarageLocationChosen(2);
    ui->GoToPage("RewardPage");
    Press(bar, "btRankings");
    EXPECT_EQ(UIRankingsPage::RankingsPageWorldId, 2);
}

TEST_F(ButtonsBarTest, FriendsAskForALoginFirstAndOpenAfterItSucceeds) {
    UIButtonsBar& bar = MakeBar();
    Press(bar, "btFBFriends");
    // Stops the test here if no callback was stored, since calling an empty std::function throws.
    ASSERT_TRUE(root.loginCallback);
    EXPECT_EQ(FrontPopup(), "");
    // The press came from GaragePage, but the popup must open from the page that is active when
    // the login succeeds. The transition calls and lastPageShown therefore name StartPage.
    ui->GoToPage("StartPage");  // the player moved on meanwhile
    transitions.calls.clear();
    root.loginCallback(true);
    EXPECT_EQ(root.loadingHidden, 1);
    EXPECT_EQ(FrontPopup(), "FBFriendsPopup");
    EXPECT_EQ(root.lastPageShown, "StartPage");
    EXPECT_EQ(transitions.calls,
              (std::vector<std::string>{"exit StartPage>FBFriendsPopup", "changed FBFriendsPopup<StartPage"}));

    while (ui->PopPopup()) {}
    LogInToSocialNetwork();
    Press(bar, "btFBFriends");
    EXPECT_EQ(FrontPopup(), "FBFriendsPopup");
}

TEST_F(ButtonsBarTest, TheLoginButtonWaitsBehindTheLoadingPopup) {
    UIButtonsBar& bar = MakeBar();
    auto& login = Button("btFBLogin", bar.gameObject());
    // The button is added after the bar was built and is sent directly. The loading popup must
    // stay in front until the stored success callback runs. Only then does the token go to the
    // back end, the popup close and the daily bonus get requested.
    engine::send(bar.gameObject(), "Signal_OnChangePage", &login);
    EXPECT_EQ(FrontPopup(), "LoadingPopup");
    EXPECT_EQ(countHeard("LoadingPopup.SetText()"), 1);
    ASSERT_TRUE(social.success);
    social.success();
    EXPECT_EQ(social.backEndLogins, std::vector<std::string>{"token"});
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_EQ(root.dailyBonusAsked, 1);
}

TEST_F(ButtonsBarTest, ANinthButtonIsLeftOutOfTheLayout) {
    testing_support::LogCapture log;
    // Three extras on top of the six named buttons make nine. btExtra1 has index 7 and so a home
    // height of -0.7, while btExtra2 is the ninth.
    UIButtonsBar& bar = MakeBar(3);
    EXPECT_EQ(bar.ButtonCount(), UIButtonsBar::kMaxButtons);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "9 buttons below the bar"));
    auto* eighth = bar.transform().find("btExtra1");
    auto* ninth = bar.transform().find("btExtra2");
    // Both buttons are moved away from home first. The update brings back only the one the bar
    // manages, and the other keeps the 5 it was given.
    eighth->setLocalPosition({0, 5, 0});
    ninth->setLocalPosition({0, 5, 0});
    engine::send(bar.gameObject(), "UpdateBarStatus");
    EXPECT_FLOAT_EQ(eighth->localPosition().y, -0.7f);
    EXPECT_FLOAT_EQ(ninth->localPosition().y, 5);
}

TEST_F(ButtonsBarTest, HoverScalingWaitsForTransitionsAndResetRestoresTheButtons) {
    UIButtonsBar& bar = MakeBar();
    auto* tiers = bar.transform().find("btTiers")->gameObject().getComponent<UIButton>();
    // While this flag is set, hovering must not scale the button and a press must not leave the
    // page.
    transitions.buttonsCantWork = true;
    engine::send(bar.gameObject(), "Signal_OnOver", tiers);
    EXPECT_EQ(tiers->transform().localScale(), engine::Vec3::one());
    Press(bar, "btTiers");
    EXPECT_EQ(ui->ActivePageName(), "GaragePage");
    transitions.buttonsCantWork = false;
    engine::send(bar.gameObject(), "Signal_OnOver", tiers);
    EXPECT_FLOAT_EQ(tiers->transform().localScale().x, 1.1f);
    // An active button is raised by 0.15 from its home height, so btTiers goes from -0.4 to -0.25.
    // The reset has to undo both this and the hover scale of 1.1.
    bar.OnButtonActive(*tiers);
    EXPECT_FLOAT_EQ(tiers->transform().localPosition().y, -0.4f + 0.15f);
    engine::send(bar.gameObject(), "OnReset");
    EXPECT_FLOAT_EQ(tiers->transform().localPosition().y, -0.4f);
    EXPECT_EQ(tiers->transform().localScale(), engine::Vec3::one());
}

TEST_F(ButtonsBarTest, ArrowsForwardToTheActivePageAndLocationArrowsOnlyToTheGarage) {
    auto& arrowsObject = Built(Object("ArrowsButtons"), [&](engine::GameObject& object) {
        Button("ArrowLeftButton", object);
        Button("ArrowRightButton", object);
        object.addComponent<UIArrowButtons>();
    });
    ui->GoToPage("StartPage");
    // Drops what was heard while building and changing page, because the next check compares the
    // complete list. On StartPage both arrows click, but only the car arrow is passed on. The
    // location arrow reaches a page once GaragePage is active.
    heard.clear();
    engine::send(arrowsObject, "Signal_OnLeftArrowReleased", static_cast<UIButton*>(nullptr));
    engine::send(arrowsObject, "Signal_OnMoveSelectedCarLeft", static_cast<UIButton*>(nullptr));
    EXPECT_EQ(TakeHeard(), (std::vector<std::string>{"Sounds.Click", "Sounds.Click", "StartPage.OnMoveSelectedCarLeft"}));
    ui->GoToPage("GaragePage");
    engine::send(arrowsObject, "Signal_OnLeftArrowReleased", static_cast<UIButton*>(nullptr));
    EXPECT_EQ(countHeard("GaragePage.OnLeftArrowReleased"), 1);
}

}  // namespace
