/*
 * Checks the popup flow around the UI root and the transition manager: opening, closing, chaining,
 * and what each does to buttons, inputs and the game clock. Popups live in a stack; opening pushes
 * one and asks its animations to enter, while closing waits for the exit tweens before it pops the
 * popup, calls back and opens a chained one. The tests therefore step real frames between a
 * request and its result. The animation requests are collected in the shared list heard, which
 * tests clear when earlier entries would blur the check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UIRootWorld.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIGameLink.h"

namespace {

using ui_root_testing::heard;
using ui_root_testing::UIRootTest;
using ShopPopupTypes = UICurrencyPopup::ShopPopupTypes;

// Put on a popup's object to count the StartFireworks messages it gets.
class Fireworks : public engine::Component {
public:
    // Registers the handler under the message's name; the private method is reached through that
    // message.
    static void describe(auto& c) { c.message("StartFireworks", &Fireworks::StartFireworks); }
    int started = 0;

private:
    void StartFireworks() { ++started; }
};

class Popups : public UIRootTest {
protected:
    bool Active(std::string_view popup) const { return Shown(popup); }
    // Not the same as Active: a popup can leave the screen or be on its way out while its place in
    // the stack is a separate matter.
    bool InStack(std::string_view popup) const { return ui->IsPopupInStack(popup); }
    bool Heard(const std::string& request) const {
        return std::find(heard.begin(), heard.end(), request) != heard.end();
    }
    // A press and release on a button of the front popup.
    void Release(std::string_view path) {
        // ASSERT returns from this helper alone, so a missing front popup marks the test as failed
        // but the test body goes on.
        UIPopup* front = ui->FrontPopup();
        ASSERT_NE(front, nullptr);
        auto* button = front->transform().find(path)->gameObject().getComponent<UIButton>();
        // The button is first brought to a known state; going from Pressed to MouseOver is then
        // the release over the button that fires its event.
        button->SetState(UIButton::StateType::Normal);
        button->SetState(UIButton::StateType::Pressed);
        button->SetState(UIButton::StateType::MouseOver);
    }
};

// ---- Opening and closing

TEST_F(Popups, AnOverlayPopupKeepsThePopupBelowShownAnyOtherHidesIt) {
    ui->GoToPage("GaragePage");
    transitions->OpenPopup("DailyBonusPopup");
    EXPECT_TRUE(Heard("DailyBonusPopup:EnterPopup"));
    EXPECT_TRUE(Heard("DailyBonusPopup:FadeInPopup"));
    transitions->OpenPopup("SingleButtonPopup");
    EXPECT_TRUE(Active("DailyBonusPopup"));
    transitions->OpenPopup("OptionsPopup");
    EXPECT_FALSE(Active("SingleButtonPopup"));
    EXPECT_EQ(FrontPopupName(), "OptionsPopup");
}

TEST_F(Popups, AModalPopupBlocksTheButtonsUntilItIsClosed) {
    transitions->OpenPopup("HelpPopup");
    // The block comes from the popup being modal, not from a running transition, so waiting does
    // not lift it.
    EXPECT_FALSE(transitions->IsInTransition());
    EXPECT_TRUE(transitions->ButtonsCantWork());
    ASSERT_NE(UIGameLink::Installed(), nullptr);
    EXPECT_TRUE(UIGameLink::Installed()->ButtonsCantWork());
    Seconds(1);
    EXPECT_TRUE(transitions->ButtonsCantWork());
    transitions->ClosePopup();
    EXPECT_FALSE(transitions->ButtonsCantWork());
    // A popup that is not modal leaves the buttons free even directly after it opens.
    transitions->OpenPopup("DailyBonusPopup");
    EXPECT_FALSE(transitions->ButtonsCantWork());
}

TEST_F(Popups, ClosingWaitsForTheExitTweensThenPopsAndCallsBack) {
    transitions->OpenPopup("DailyBonusPopup");
    Seconds(0.5f);
    int called = 0;
    transitions->ClosePopup([&] { ++called; });
    // Inputs are off from the close request until the popup is popped, so no press can land on a
    // popup that is leaving.
    EXPECT_TRUE(ui->disableInputs);
    EXPECT_GT(Counter(), 0);
    // At 0.15 s the exit still runs; by 0.45 s in all it has ended, and the pop and the callback
    // have both happened.
    Seconds(0.15f);
    EXPECT_TRUE(InStack("DailyBonusPopup"));
    EXPECT_EQ(called, 0);
    Seconds(0.3f);
    EXPECT_FALSE(InStack("DailyBonusPopup"));
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(ui->disableInputs);
}

TEST_F(Popups, AChainedPopupOpensWithItsTextAndFireworksOnceTheFirstHasGone) {
    auto& fireworks = Find("SingleButtonPopup")->addComponent<Fireworks>();
    transitions->OpenPopup("DailyBonusPopup");
    Seconds(0.5f);
    // The text and the fireworks flag are kept until the first popup has gone, so the front popup
    // does not change yet.
    transitions->ClosePopupAndOpen("SingleButtonPopup", "well done", true);
    EXPECT_EQ(FrontPopupName(), "DailyBonusPopup");
    Seconds(0.5f);
    EXPECT_EQ(FrontPopupName(), "SingleButtonPopup");
    EXPECT_FALSE(InStack("DailyBonusPopup"));
    EXPECT_EQ(FrontPopupText("content/popupTextField"), "well done");
    EXPECT_EQ(fireworks.started, 1);
    // Closing the second popup must not open it again from the stored request.
    transitions->ClosePopup();
    Seconds(0.5f);
    EXPECT_EQ(ui->PopupsInStack(), 0);  // the chain was used up
}

TEST_F(Popups, NoMoreDiamondsEndsInTheShopOnTheDiamondsTab) {
    ui->GoToPage("GaragePage");
    transitions->OpenPopup("SingleButtonPopup");
    Seconds(0.5f);
    // NoMoreDiamonds does not end up in front under its own name: the request leads on to
    // CurrencyPopup with the diamonds tab chosen.
    transitions->ClosePopupAndOpen("NoMoreDiamonds", "", false);
    Seconds(1);
    EXPECT_EQ(FrontPopupName(), "CurrencyPopup");
    EXPECT_EQ(Find("CurrencyPopup")->getComponent<UICurrencyPopup>()->Tab(), ShopPopupTypes::Diamonds);
    EXPECT_EQ(root->lastPageBeforePopup, "GaragePage");
    EXPECT_FALSE(transitions->IsInTransition());
}

TEST_F(Popups, ThePopupLeftInFrontIsShownFullyAtOnce) {
    transitions->OpenPopup("DailyBonusPopup");
    transitions->OpenPopup("SingleButtonPopup");
    Seconds(0.5f);
    // Opening the popup has already filled the list; what follows must come from the closing
    // alone.
    heard.clear();
    transitions->ClosePopup();
    Seconds(0.5f);
    // A reset jumps to the end of the fade instead of playing it, so the popup underneath is not
    // faded in a second time.
    EXPECT_TRUE(Heard("DailyBonusPopup:reset FadeInPopup"));
    EXPECT_EQ(FrontPopupName(), "DailyBonusPopup");
}

TEST_F(Popups, TheBoughtItemPopupShowsItsTextsAndClosesOnItsButton) {
    transitions->OpenBuyPopup("New car", "It is yours");
    EXPECT_EQ(FrontPopupText("content/titletText"), "New car");
    EXPECT_EQ(FrontPopupText("content/descriptionTextField"), "It is yours");
    EXPECT_EQ(FrontPopupText("content/ResumeButton/TextField"), Text("ok"));
    // Lets the enter animation finish before the button is used.
    Seconds(0.5f);
    Release("content/ResumeButton");
    Seconds(0.5f);
    EXPECT_EQ(ui->PopupsInStack(), 0);
    transitions->OpenBuyPopup("New car", "It is yours");  // the closed one's target has gone
    auto* button = Find("SingleButtonFeedbackPopup/content/ResumeButton")->getComponent<UIButton>();
    EXPECT_EQ(button->onReleaseEvent.targets().size(), 1u);
}

// ---- The game clock under pausing popups

// Opening a popup over the pause popup, closing it again, or showing the in-run page under a
// pausing popup must not let the run go on.
TEST_F(Popups, TheGameClockStaysPausedWhileAPausingPopupIsInTheStack) {
    ui->GoToPage("IngamePage");
    ui->PushPopup("PausePopup", true);
    ASSERT_TRUE(MasterPaused());
    transitions->OpenPopup("SingleButtonPopup");
    EXPECT_TRUE(MasterPaused());
    Seconds(0.5f);
    transitions->ClosePopup();
    Seconds(0.5f);
    EXPECT_EQ(FrontPopupName(), "PausePopup");
    EXPECT_TRUE(MasterPaused());
    // Showing the in-run page would normally go with a running clock; the pausing popup in the
    // stack has to win.
    root->ShowHudPage(false);
    root->ShowHudPage(true);
    EXPECT_TRUE(MasterPaused());
    // With the last pausing popup gone the clock runs again.
    ui->PopPopup();
    EXPECT_FALSE(MasterPaused());
}

TEST_F(Popups, APausingPopupOpenedAnimatedKeepsTheClockPausedUntilItCloses) {
    // A pausing popup pushed and taken out again leaves the clock running, which is the starting
    // point the rest needs.
    ui->PushPopup("SaveMePopup", true);
    ui->RemovePopupFromStack("SaveMePopup");
    ASSERT_FALSE(MasterPaused());
    // Set by the test, so that a popup with enter and exit tweens is also one that pauses.
    Find("DailyBonusPopup")->getComponent<UIPopup>()->pausesGame = true;
    transitions->OpenPopup("DailyBonusPopup");
    EXPECT_TRUE(MasterPaused());
    Seconds(0.5f);  // it animates all the same
    // The content has arrived although the master clock is paused, so the slide does not depend on
    // that clock.
    EXPECT_NEAR(Find("DailyBonusPopup/content")->transform().localPosition().y, 0, 1e-4f);
    transitions->ClosePopup();
    Seconds(0.5f);
    EXPECT_FALSE(MasterPaused());
}

// ---- Help, warnings, loading and daily bonus

TEST_F(Popups, HelpUnderThePausePopupComesWithoutAnimationAndKeepsTheRunPaused) {
    ui->PushPopup("PausePopup", true);
    // Moved off its place, so that ending at 0 without a single frame stepped proves a jump to the
    // end point.
    Find("HelpPopup/content")->transform().setLocalPosition({0, -2, 0});
    heard.clear();
    root->OpenHelpPopup();
    EXPECT_EQ(FrontPopupName(), "HelpPopup");
    EXPECT_EQ(Find("HelpPopup/content")->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(Heard("HelpPopup:EnterPopup"));
    EXPECT_TRUE(MasterPaused());
    EXPECT_EQ(FrontPopupText("content/trucksDesc"), Text("web_help_truckstext"));
    EXPECT_EQ(FrontPopupText("content/OkButton/tfTextField"), Text("web_help_back"));
}

TEST_F(Popups, HelpOffTheRunOpensAnimated) {
    root->OpenHelpPopup();
    EXPECT_TRUE(Heard("HelpPopup:EnterPopup"));
    EXPECT_EQ(FrontPopupText("content/moveTitle"), Text("web_help_directions"));
}

struct Warning {
    ShopPopupTypes currency;
    std::string message, buy, cancel;  // keys; empty for no text
};

class Warnings : public Popups, public testing::WithParamInterface<Warning> {};

// The warning's buy button leads into the shop on the missing currency's tab.
TEST_P(Warnings, NameTheMissingCurrencyAndOpenItsTab) {
    const Warning& row = GetParam();
    // An empty key stands for no text and is not looked up.
    auto text = [&](const std::string& key) { return key.empty() ? std::string() : Text(key); };
    ui->GoToPage("GaragePage");
    // Static, so an earlier row's value would carry over; the check below expects it true for
    // Money and false for the other rows.
    UICurrencyPopup::isFromNotEnoughCoins = false;
    root->ShowWarningPopupReally(row.currency);
    EXPECT_EQ(FrontPopupName(), "SinglePopup");
    EXPECT_EQ(FrontPopupText("content/popupTextField"), text(row.message));
    EXPECT_EQ(FrontPopupText("content/OkButton/TextField"), text(row.buy));
    EXPECT_EQ(FrontPopupText("content/CancelButton/TextField"), text(row.cancel));
    Seconds(0.5f);
    Release("content/OkButton");
    // Long enough for the warning to close first and for the shop to open after it.
    Seconds(1.5f);
    EXPECT_EQ(FrontPopupName(), "CurrencyPopup");
    EXPECT_EQ(Find("CurrencyPopup")->getComponent<UICurrencyPopup>()->LastTab(), row.currency);
    EXPECT_EQ(UICurrencyPopup::isFromNotEnoughCoins, row.currency == ShopPopupTypes::Money);
    EXPECT_FALSE(InStack("SinglePopup"));
}

// The FuelFreeze row has no texts at all, yet its button still leads to its own tab.
INSTANTIATE_TEST_SUITE_P(Table, Warnings,
                         testing::Values(Warning{ShopPopupTypes::Fuel, "not_enough_fuel", "buy_fuel", "cancel"},
                                         Warning{ShopPopupTypes::Diamonds, "not_enough_diamonds", "buy_diamonds", "cancel"},
                                         Warning{ShopPopupTypes::Money, "not_enough_coins", "buy_coins", "cancel"},
                                         Warning{ShopPopupTypes::FuelFreeze, "", "", ""}),
                         [](const auto& info) { return "Currency" + std::to_string(info.index); });

TEST_F(Popups, TheLoadingPopupIsStackedOnceAndTheLoginWithoutASocialNetworkTakesItAway) {
    root->ShowLoadingPopup();
    root->ShowLoadingPopup();
    // Were it stacked twice, the single hide below would leave one behind.
    EXPECT_EQ(ui->PopupsInStack(), 1);
    root->HideLoadingPopup();
    EXPECT_EQ(ui->PopupsInStack(), 0);
    bool answered = false;
    root->ShowFBLoginSequence([&](bool) { answered = true; });
    EXPECT_EQ(FrontPopupName(), "FBLoginRequest");
    // The cast gives the null the type UIButton*, so the message carries a button argument and not
    // a bare nullptr.
    engine::send(root->gameObject(), "ShowFBLogin", static_cast<UIButton*>(nullptr));
    EXPECT_FALSE(InStack("LoadingPopup"));
    EXPECT_FALSE(answered);
}

TEST_F(Popups, WithBothDailyPopupsDueOnlyTheDailyBonusOpensAndBothAreCleared) {
    auto& dailyBonus = engine.createObject("DailyBonus").addComponent<DurvantDailyBonusManager>();
    dailyBonus.DailyPopupHasToShow = dailyBonus.DailyBonusSequencePopupHasToShow = true;
    ui->GoToPage("StartPage");
    root->ShowDailyBonusPopup();
    Seconds(1.5f);
    EXPECT_EQ(ui->PopupsInStack(), 0);  // 1.6 s on the start page
    // 1.7 s in all, just past the 1.6 s wait.
    Seconds(0.2f);
    EXPECT_EQ(FrontPopupName(), "DailyBonusPopup");
    EXPECT_EQ(ui->PopupsInStack(), 1);
    // Both flags are cleared though one popup was shown, so the second does not follow later.
    EXPECT_FALSE(dailyBonus.DailyPopupHasToShow);
    EXPECT_FALSE(dailyBonus.DailyBonusSequencePopupHasToShow);
}

// Play pressed on the start page before the calendar's 1.6 s: the run's page gets no calendar,
// and it stays due.
TEST_F(Popups, TheDailyBonusDueOnTheStartPageWaitsWhenARunHasBegun) {
    auto& dailyBonus = engine.createObject("DailyBonus").addComponent<DurvantDailyBonusManager>();
    dailyBonus.DailyPopupHasToShow = true;
    ui->GoToPage("StartPage");
    root->ShowDailyBonusPopup();
    ui->GoToPage("IngamePage");
    // Past the 1.6 s, so the delayed opening has had its turn and found another page active.
    Seconds(2);
    EXPECT_EQ(ui->PopupsInStack(), 0);
    EXPECT_TRUE(dailyBonus.DailyPopupHasToShow);
}

}  // namespace
