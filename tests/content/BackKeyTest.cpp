#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedRun.h"
#include "RecordingNativeBridge.h"
#include "core/native/NativeDispatcher.h"
#include "data/PlayerPersistentData.h"
#include "game/online/QxSocialApiManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr const char* kHome = "UIManager/UI/TopLeftObjects/btHome";

// The booted game's back key and home button, with the quit alert on a recording native bridge.
class BackKey : public content_testing::BootedRace {
protected:
    static UIManager& UI() { return *UIManager::Instance(); }
    static UIRoot& Root() { return *UIRoot::Instance(); }
    static bool InTransition() { return DurvantUITransitionManager::Instance()->IsInTransition(); }

    // The page shown with nothing over it, then the popups opened on it in turn.
    void Show(const std::string& page, const std::vector<const char*>& popups = {}) {
        while (UI().PopPopup()) {}
        UI().GoToPage(page);
        ASSERT_TRUE(StepUntil([&] { return ActivePage() == page && !InTransition(); }, 300)) << page;
        frames(30);  // an entry's advice popup, if any, opens and is closed
        while (UI().PopPopup()) {}
        for (const char* popup : popups) UI().PushPopup(popup, true);
        frames(2);
    }
    // The home button shown (or not) and usable (or greyed out).
    static void SetHome(bool shown, bool usable = true) {
        Root().ShowTopLeftObjects(shown, true);
        Root().HomeButton()->SetState(usable ? UIButton::StateType::Normal : UIButton::StateType::Disabled);
    }
    // Steps until the page has settled with no transition under way.
    void Settle() {
        StepUntil([] { return !InTransition(); }, 300);
        frames(2);
    }
    std::vector<std::string> NativeCalls() const {
        std::vector<std::string> calls;
        for (const auto& call : bridge->calls) calls.push_back(call.className + "." + call.method);
        return calls;
    }

    testing_support::InstalledRecordingBridge bridge;
};

enum class Home { Usable, Hidden, Disabled };

struct RouteCase {
    const char* page;
    std::vector<const char*> popups;
    Home home;
    std::string lastPageShown;
    std::string pageAfter;
    std::string frontAfter;
};

// The back key goes to the front popup unless the home button leaves it, else to the home
// button while it can be used, else to the page; the rankings page clears itself first.
TEST_F(BackKey, RoutesTheKeyByPagePopupAndHomeButton) {
    const RouteCase cases[] = {
        // The loading popup never takes the key: the home button leaves the garage under it.
        {"GaragePage", {"LoadingPopup"}, Home::Usable, "GaragePage", "StartPage", "LoadingPopup"},
        // The rankings page drops its loading popup, then the home button leads back.
        {"RankingsPage", {"LoadingPopup"}, Home::Usable, "GaragePage", "GaragePage", ""},
        // A greyed-out home button: the garage gets the key and stays.
        {"GaragePage", {}, Home::Disabled, "StartPage", "GaragePage", ""},
        // With no home button, the options popup (left only by it) stays over the garage.
        {"GaragePage", {"OptionsPopup"}, Home::Hidden, "StartPage", "GaragePage", "OptionsPopup"},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.page + std::string(" with ") + std::to_string(c.popups.size()) + " popups");
        Show(c.page, c.popups);
        SetHome(c.home != Home::Hidden, c.home != Home::Disabled);
        Root().lastPageShown = c.lastPageShown;
        PressBackKey();
        Settle();
        EXPECT_EQ(ActivePage(), c.pageAfter);
        EXPECT_EQ(FrontPopup(), c.frontAfter);
    }
    EXPECT_TRUE(bridge->calls.empty()) << "no quit alert on the way";
}

// On the start page with no home button the key asks whether to quit, saving the profile first;
// only "yes" quits, and the answer is heard once.
TEST_F(BackKey, OnTheStartPageTheKeySavesAndAsksBeforeQuitting) {
    frames(30);
    SetHome(false);
    PlayerPersistentData::Instance().SetCoins(4321);
    ASSERT_EQ(FrontPopup(), "");
    ASSERT_TRUE(StepUntil([] { return !UI().disableInputs; }, 600)) << "the start page takes no input";
    ASSERT_FALSE(Root().HomeButton()->gameObject().activeInHierarchy());
    PressBackKey();
    ASSERT_EQ(NativeCalls(), std::vector<std::string>{"com.tavrix.AlertDialogBindings.open"});
    using engine::services::NativeValue;
    EXPECT_EQ(bridge->calls[0].arguments[1], NativeValue(SharedUI::Translate("quit_confirm")));
    EXPECT_EQ(bridge->calls[0].arguments[2], NativeValue(SharedUI::Translate("no")));
    PlayerPersistentData reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.Coins(), 4321);

    NativeDispatcher& dispatcher = NativeDispatcher::Instance();
    engine::send(dispatcher.gameObject(), "dispatch", "alertButtonClicked|" + SharedUI::Translate("no"));
    EXPECT_FALSE(engine.quitRequested());
    engine::send(dispatcher.gameObject(), "dispatch", "alertButtonClicked|" + SharedUI::Translate("yes"));
    EXPECT_FALSE(engine.quitRequested()) << "the first answer ended the question";
    EXPECT_EQ(ActivePage(), "StartPage");

    PressBackKey();
    engine::send(dispatcher.gameObject(), "dispatch", "alertButtonClicked|" + SharedUI::Translate("yes"));
    EXPECT_TRUE(engine.quitRequested());
}

// While a page change runs the inputs are off: the key neither routes again nor asks to quit.
TEST_F(BackKey, TheKeyDoesNothingWhileAPageChangeRuns) {
    Show("GaragePage");
    SetHome(true);
    Root().lastPageShown = "GaragePage";
    Press(kHome);
    frames(1);
    ASSERT_TRUE(UI().disableInputs);
    PressBackKey();
    PressBackKey();
    Settle();
    EXPECT_EQ(ActivePage(), "StartPage");
    EXPECT_FALSE(UI().disableInputs);
    EXPECT_TRUE(bridge->calls.empty());
}

struct HomeCase {
    const char* page;
    std::vector<const char*> popups;
    std::string lastPageShown;
    std::string pageAfter;
};

// The home button's way back: a page leads to the page shown before it (the garage to the start
// page), a popup it leaves closes over its page.
TEST_F(BackKey, TheHomeButtonLeadsBackByTheTransitionRules) {
    const HomeCase cases[] = {
        {"GaragePage", {}, "GaragePage", "StartPage"},
        {"RankingsPage", {}, "GaragePage", "GaragePage"},
        {"GaragePage", {"OptionsPopup"}, "StartPage", "GaragePage"},
        {"GaragePage", {"WheelPopup"}, "GaragePage", "GaragePage"},
        {"GaragePage", {"FBFriendsPopup"}, "StartPage", "GaragePage"},
    };
    for (const HomeCase& c : cases) {
        SCOPED_TRACE(c.page + std::string(c.popups.empty() ? "" : " with ") + (c.popups.empty() ? "" : c.popups[0]));
        Show(c.page, c.popups);
        SetHome(true);
        Root().lastPageShown = c.lastPageShown;
        InvokeReleaseSignal(kHome);  // the states are set directly: the top-left group never slid in
        Settle();
        EXPECT_EQ(ActivePage(), c.pageAfter);
        for (const char* popup : c.popups) EXPECT_FALSE(UI().IsPopupInStack(popup)) << popup;
    }
}

// Home from the booster shop gives up the ready run: the garage shows once the exit animations
// are over, the run is off and the next page back is the start page.
TEST_F(BackKey, HomeFromTheBoosterShopLeavesTheReadyRunForTheGarage) {
    frames(2);
    Press(UIStartPage::CardPlayPath(0));
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage" && !InTransition(); }, 600));
    Press(kGaragePlay);
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "InAppPage" && !InTransition(); }, 600));
    ASSERT_EQ(Gameplay().GameState(), GameplayStates::ReadyToRace);
    SetHome(true);
    Press(kHome);
    frames(2);
    EXPECT_EQ(ActivePage(), "InAppPage") << "the exit animations run first";
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 300));
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Offgame);
    EXPECT_FALSE(Gameplay().Gameplaystarted());
    EXPECT_EQ(Root().lastPageShown, "StartPage");
}

// A page change blocks the home button, unless the currency popup is in front: that one closes
// over the page it was opened on.
TEST_F(BackKey, HomeWaitsForAPageChangeUnlessTheCurrencyPopupIsInFront) {
    Show("GaragePage");
    SetHome(true);
    Root().lastPageShown = "GaragePage";
    Press("UIManager/UI/ButtonsBar/btTiers");  // to the start page
    frames(1);
    ASSERT_TRUE(InTransition());
    InvokeReleaseSignal(kHome);  // inputs are off during the change: only the handler's own guard is tried
    Settle();
    EXPECT_EQ(ActivePage(), "StartPage");
    EXPECT_EQ(Root().lastPageShown, "GaragePage") << "the home button did not run";

    Show("GaragePage");
    Press("UIManager/UI/CurrencyBar/CoinsItem/btPlus");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 300));
    SharedUI::PageExiting("GaragePage", "StartPage");  // a change under way
    ASSERT_TRUE(InTransition());
    InvokeReleaseSignal(kHome);  // the change is announced directly, without its transition
    Settle();
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_EQ(ActivePage(), "GaragePage");
}

// The back key on the friends popup while its list still loads stops the back end's requests,
// then the home button closes the popup.
TEST_F(BackKey, BackOnTheFriendsPopupStopsAListStillLoadingAndGoesHome) {
    Show("GaragePage", {"FBFriendsPopup"});
    SetHome(true);
    engine.findObject("UIManager/UI/FBFriendsPopup")->transform().find("content/stillLoading")->gameObject().setActive(true);
    ASSERT_FALSE(QxSocialApiManager::Instance()->RequestsWereAborted());
    PressBackKey();
    Settle();
    EXPECT_TRUE(QxSocialApiManager::Instance()->RequestsWereAborted());
    EXPECT_EQ(FrontPopup(), "");
}

// The skip-mission popup comes back in front when home closes the wheel opened over it.
TEST_F(BackKey, TheSkipMissionPopupComesBackInFrontAfterHome) {
    Show("RewardPage", {"SkipMissionPopup", "WheelPopup"});
    SetHome(true);
    Press(kHome);
    Settle();
    EXPECT_EQ(FrontPopup(), "SkipMissionPopup");
    EXPECT_EQ(UI().PopupsInStack(), 1);
}

// ---- In a run

class BackKeyInARun : public booted_run::BootedRun {
protected:
    static UIManager& UI() { return *UIManager::Instance(); }
};

// Losing focus in a race pauses it with the pause popup and turns the inputs off until the focus
// comes back; losing it again with a popup over the pause only brings the pause popup forward.
TEST_F(BackKeyInARun, LosingFocusPausesTheRaceOnce) {
    engine.applicationFocus(false);
    frames(1);
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Paused);
    EXPECT_EQ(FrontPopup(), "PausePopup");
    EXPECT_TRUE(UI().disableInputs);
    engine.applicationFocus(true);
    frames(1);
    EXPECT_FALSE(UI().disableInputs);

    UI().PushPopup("OptionsPopup", true);
    engine.applicationFocus(false);
    frames(1);
    EXPECT_EQ(FrontPopup(), "PausePopup");
    EXPECT_EQ(UI().PopupsInStack(), 2);
    engine.applicationFocus(true);
    frames(1);
    PressBackKey();  // the pause popup's own back action resumes
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Racing);
}

// The save-me takes the key itself; a currency popup opened over it is left by the home button's
// route, which shows the save-me again in front.
TEST_F(BackKeyInARun, TheSaveMeTakesTheKeyAndTheCurrencyPopupOverItLeadsBackToIt) {
    Profile().SetCoins(0);
    Profile().SetDiamonds(0);
    RunOutOfTime();
    ASSERT_FALSE(Item().DoSaveMe(false));
    ASSERT_EQ(FrontPopup(), "CurrencyPopup");
    PressBackKey();
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SaveMePopup"; }, 120));
    EXPECT_EQ(UI().PopupsInStack(), 1);
    EXPECT_EQ(ActivePage(), "IngamePage");

    PressBackKey();
    EXPECT_TRUE(StepUntil([] { return ActivePage() == "RewardPage"; }, 600)) << "the save-me gave up the run";
}

}  // namespace
