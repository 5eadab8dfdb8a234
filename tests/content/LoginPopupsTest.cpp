#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BootedRace.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "LogCapture.h"
#include "game/online/DurvantFBLoginPopupManager.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/ui/popups/UIFeedbackPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/popups/UIFacebookLoggedPopup.h"
#include "game/ui/root/UIRoot.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/ServicePolling.h"
#include "ui/framework/UITextField.h"

namespace {

using Manager = DurvantFBLoginPopupManager;

class LoginPopups : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        network_ = &InstallScriptedSocialNetwork();
    }
    void TearDown() override {
        engine::services::installSocialNetwork(nullptr);
        BootedRace::TearDown();
    }
    void LogIn() {
        network_->loginWithReadPermissions({}, {});
        network_->poll();
        ASSERT_TRUE(network_->isLoggedIn());
    }
    // A return to the garage: the login popup it opens, if any, is closed again, as is any other
    // (the daily bonus set up on the first visit shows its own a little later).
    std::string Visit() {
        Manager& manager = *Manager::Instance();
        manager.justEnteredInGarage = true;
        manager.CheckFBPopupCanShow(false);
        manager.justEnteredInGarage = false;
        frames(30);
        std::string shown = FrontPopup();
        if (shown != "FacebookLoginPopup" && shown != "FBLoginRequest" && shown != "FacebookLoggedPopup") shown.clear();
        while (UIManager::Instance()->PopPopup()) {
        }
        frames(60);  // a real return comes a run later, long after the popup has gone
        return shown;
    }
    void PressLoginRequest() {
        UIRoot::Instance()->ShowFBLoginSequence({});
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "FBLoginRequest"; }, 60));
        frames(30);
        Press("UIManager/UI/FBLoginRequest/content/LoginButton");
        frames(2);
    }
    engine::services::LocalSocialNetwork* network_ = nullptr;
};

// With the configured schedule (first skip threshold 1, then on every visit, at most 3 showings,
// rewarded from the third): the first visit sets up the daily bonus, one visit is skipped, then
// three visits in a row show it, the third as the rewarded request; then nothing more.
TEST_F(LoginPopups, ALoggedOutPlayerIsAskedOnAThinningSchedule) {
    std::vector<std::string> shown;
    for (int visit = 1; visit <= 10; ++visit) {
        shown.push_back(Visit());
        if (visit == 1) {
            EXPECT_EQ(EncryptedPlayerPrefs::GetInt(Manager::kFirstTimeEnteredKey), 1);
        }
    }
    const std::vector<std::string> expected = {"", "", "FacebookLoginPopup", "FacebookLoginPopup", "FBLoginRequest",
                                               "", "",                   "",                   "",               ""};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(Manager::kTotalShownCounter), 3);
}

// A logged-in player's visit resets the skip threshold and count but not the showings, and the
// reminder waits for its own test.
TEST_F(LoginPopups, ALoggedInVisitResetsTheSkipsAndOpensNoLoginPopup) {
    for (int visit = 0; visit < 4; ++visit) Visit();
    const int shownSoFar = EncryptedPlayerPrefs::GetInt(Manager::kTotalShownCounter);
    LogIn();
    EXPECT_FALSE(UIFacebookLoggedPopup::CanBeShown(false));  // nobody to invite yet
    EXPECT_TRUE(UIFacebookLoggedPopup::CanBeShown(true));
    EXPECT_EQ(Visit(), "");
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(Manager::kShowFBPopupCounter), Manager::Instance()->initialCounter);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(Manager::kShowFBPopupKey), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(Manager::kTotalShownCounter), shownSoFar);
}

// The login request's diamonds come once, and only after a login has completed.
TEST_F(LoginPopups, TheLoginRewardComesOnceAfterACompletedLogin) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const int before = profile.Diamonds();
    PressLoginRequest();
    PressLoginRequest();
    EXPECT_EQ(profile.Diamonds(), before);  // no login yet
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(Manager::kShowFBRewardShowed), 0);

    LogIn();
    frames(2);
    EXPECT_EQ(profile.Diamonds(), before + 5);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(Manager::kShowFBRewardShowed), 1);

    network_->logout();
    PressLoginRequest();
    LogIn();
    frames(2);
    EXPECT_EQ(profile.Diamonds(), before + 5);
}

// The share notice with the social network's answers polled each frame.
class ShareNotice : public LoginPopups {
protected:
    void SetUp() override {
        LoginPopups::SetUp();
        engine.addSystem(services);
        DurvantFacebookManager::Instance()->InitFacebook();
        ASSERT_TRUE(StepUntil([] { return DurvantFacebookManager::Instance()->IsInitialized(); }, 600));
        DurvantUITransitionManager::Instance()->OpenPopup("FeedbackPopup");
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "FeedbackPopup"; }, 60));
        frames(30);
    }
    void TearDown() override {
        engine.removeSystem(services);
        LoginPopups::TearDown();
    }
    static UIFeedbackPopup& Popup() {
        return *UIManager::Instance()->GetPopup("FeedbackPopup")->gameObject().getComponent<UIFeedbackPopup>();
    }
    static constexpr const char* kShare = "UIManager/UI/FeedbackPopup/content/ShareButton";

    engine::services::ServicePolling services;
};

// Logged out, Share asks for the login (the post waits for the back end's login, which this
// game has not) and posts nothing; the back key then closes the request and the notice in turn.
TEST_F(ShareNotice, LoggedOutShareAsksForTheLoginFirst) {
    EXPECT_EQ(Popup().okButtonText->text, SharedUI::Translate("ok"));
    ASSERT_EQ(Popup().ShareButton()->State(), UIButton::StateType::Normal);
    testing_support::LogCapture log;
    Press(kShare);
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "FBLoginRequest"; }, 60));
    frames(60);
    EXPECT_FALSE(log.contains("SHARE ON FACEBOOK PRESSED"));
    EXPECT_EQ(Popup().ShareButton()->State(), UIButton::StateType::Normal);
    PressBackKey();
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "FeedbackPopup"; }, 120));
    frames(30);
    PressBackKey();
    EXPECT_TRUE(StepUntil([] { return !UIManager::Instance()->IsPopupInStack("FeedbackPopup"); }, 120));
}

// Logged in, Share posts at once; the notice shows again with its button usable.
TEST_F(ShareNotice, LoggedInShareIsPostedAtOnceAndTheButtonComesBackWithTheNotice) {
    LogIn();
    testing_support::LogCapture log;
    Press(kShare);
    ASSERT_TRUE(StepUntil([] { return Popup().ShareButton()->State() == UIButton::StateType::Disabled; }, 120));
    EXPECT_TRUE(log.contains("SHARE ON FACEBOOK PRESSED"));
    EXPECT_NE(FrontPopup(), "FBLoginRequest");
    Press("UIManager/UI/FeedbackPopup/content/ResumeButton");
    ASSERT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 60));
    DurvantUITransitionManager::Instance()->OpenPopup("FeedbackPopup");
    frames(2);
    EXPECT_EQ(Popup().ShareButton()->State(), UIButton::StateType::Normal);
}

}  // namespace
