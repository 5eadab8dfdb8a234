/*
 * Checks which animation requests a change of page or popup sends, which shared elements show
 * after it and when inputs are locked. Two tables drive most of it: a case puts a page and a popup
 * on screen, calls the exit or enter step with two names and compares the requests that were
 * heard. An exit leaves the transition running with inputs disabled and the enter ends it, so the
 * enter cases run an exit first. The tests after the tables cover what depends on time or on an
 * earlier visit: the start page, the reward page and a delayed fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "UIRootWorld.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/ui/pages/UIRewardPage.h"

namespace {

using ui_root_testing::heard;
using ui_root_testing::UIRootTest;

// One change: the page shown and the popup in front (either may be empty), the two names, the
// animation requests that reach the watched objects and, for enter rules, the shared elements shown
// after it (currency bar, home button, level bar, buttons bar, arrows).
struct Change {
    // These two are really put on screen, while current and other are only names handed to the
    // transition step. They can differ: one enter row shows "IngamePage" but passes "InGamePage".
    std::string page, popup;
    std::string current, other;
    // Each entry is the watched object, a colon and the animation; "reset" before the animation
    // makes it a different request. A request that goes out twice has to be listed twice.
    std::vector<std::string> requests;
    // Left empty, it means the shared elements stay as Arrange set them. The exit test does not
    // read it.
    std::optional<std::array<bool, 5>> shown = std::nullopt;
};

// GoogleTest finds this by argument lookup and prints a failing case as "GaragePage / StartPage"
// instead of its raw bytes.
void PrintTo(const Change& change, std::ostream* out) { *out << change.current << " / " << change.other; }

// Builds names such as "GaragePage_StartPage", with "none" for an empty second name. GoogleTest
// wants names unique within a suite, so a table cannot hold two rows with the same pair of names,
// even if their pages on screen differ.
std::string CaseName(const testing::TestParamInfo<Change>& info) {
    std::string name = info.param.current + "_" + (info.param.other.empty() ? "none" : info.param.other);
    // The cast matters because isalnum is undefined for negative char values.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
    return name;
}

class TransitionRules : public UIRootTest, public testing::WithParamInterface<Change> {
protected:
    // The page and popup of the case, with every shared bar but the arrows on screen.
    void Arrange() {
        const Change& change = GetParam();
        // Navigation comes first, since it may itself change the shared elements and send
        // requests; the bars are then set to a known state and the log emptied, so a test sees
        // only what its own call causes.
        if (!change.page.empty()) ui->GoToPage(change.page);
        if (!change.popup.empty()) ui->PushPopup(change.popup, true);
        root->ShowCommonPageElements(true, true, true, true, false);
        heard.clear();
    }
    // Sorts a copy of the row, so a table may list its requests in any order. Repeats survive the
    // sort, so their number is still checked.
    std::vector<std::string> Expected() const {
        std::vector<std::string> expected = GetParam().requests;
        std::sort(expected.begin(), expected.end());
        return expected;
    }
    // Read in the order of Change::shown, because the arrays are compared position by position.
    std::array<bool, 5> SharedShown() const {
        return {Shown("CurrencyBar"), Shown("TopLeftObjects/btHome"), Shown("TopLeftObjects/LevelBar"),
                Shown("ButtonsBar"), Shown("ArrowsButtons")};
    }
};

class ExitRules : public TransitionRules {};

TEST_P(ExitRules, PlayTheExitsOfTheTable) {
    Arrange();
    // Called directly, with no frame stepped before the checks: the requests must go out and the
    // inputs must lock within the call itself.
    transitions->OnPageExiting(GetParam().current, GetParam().other);
    EXPECT_EQ(TakeHeard(), Expected());
    // The lock holds for each row, even one that requests nothing, such as "MissionsPage" to
    // "RewardPage".
    EXPECT_TRUE(transitions->IsInTransition());
    EXPECT_TRUE(transitions->ButtonsCantWork());
    EXPECT_TRUE(ui->disableInputs);
}

// The same page leaves differently depending on where it goes. From the garage to the currency
// popup only the bottom bar and the page exit; to the start page the home button exits as well and
// the bars and the page fade out. The start page leaving for "InGamePageDirectly" lists its own
// fade and that of "start" twice, because both are requested twice.
INSTANTIATE_TEST_SUITE_P(
    Table, ExitRules,
    testing::Values(
        Change{"InAppPage", "", "InAppPage", "InGamePage",
               {"bottom:ExitNavBar", "top:ExitNavBar", "home:ExitNavBar", "InAppPage:ExitPage"}},
        Change{"InAppPage", "", "InAppPage", "CurrencyPopup", {"bottom:ExitNavBar", "InAppPage:ExitPage"}},
        Change{"StartPage", "OptionsPopup", "OptionsPopup", "StartPage",
               {"home:ExitNavBar", "OptionsPopup:ExitPage", "OptionsPopup:FadeOutPopup"}},
        Change{"RewardPage", "OptionsPopup", "OptionsPopup", "RewardPage",
               {"top:ExitNavBar", "home:ExitNavBar", "OptionsPopup:ExitPage", "OptionsPopup:FadeOutPopup"}},
        Change{"RankingsPage", "", "RankingsPage", "GaragePage",
               {"top:ExitNavBar", "home:ExitNavBar", "RankingsPage:ExitPage", "RankingsPage:FadeOut"}},
        Change{"RankingsPage", "", "RankingsPage", "StartPage",
               {"top:ExitNavBar", "home:ExitNavBar", "RankingsPage:ExitPage"}},
        Change{"RewardPage", "", "RewardPage", "TrucksPage",
               {"home:ExitNavBar", "top:FadeOut", "home:FadeOut", "bottom:FadeOut", "RewardPage:FadeOut",
                "RewardPage:ExitPage", "top:ExitRewardNavBar", "home:ExitRewardNavBar", "bottom:ExitRewardNavBar",
                "RewardPage:ExitRewardNavBar"}},
        Change{"GaragePage", "WheelPopup", "WheelPopup", "GaragePage",
               {"WheelPopup:ExitPage", "WheelPopup:FadeOutPopup"}},
        Change{"RewardPage", "WheelPopup", "WheelPopup", "RewardPage",
               {"home:ExitNavBar", "WheelPopup:ExitPage", "WheelPopup:FadeOutPopup"}},
        Change{"", "CurrencyPopup", "CurrencyPopup", "SaveMePopup",
               {"top:ExitNavBar", "home:ExitNavBar", "CurrencyPopup:ExitPage", "CurrencyPopup:FadeOutPopup"}},
        Change{"StartPage", "CurrencyPopup", "CurrencyPopup", "StartPage",
               {"home:ExitNavBar", "CurrencyPopup:ExitPage", "CurrencyPopup:FadeOutPopup"}},
        // The garage skips the bottom bar for the currency popup, and step 7 moves it once.
        Change{"GaragePage", "", "GaragePage", "CurrencyPopup", {"bottom:ExitNavBar", "GaragePage:ExitPage"}},
        Change{"GaragePage", "", "GaragePage", "StartPage",
               {"home:ExitNavBar", "top:FadeOut", "home:FadeOut", "bottom:FadeOut", "GaragePage:FadeOut",
                "bottom:ExitNavBar", "GaragePage:ExitPage"}},
        Change{"GaragePage", "", "GaragePage", "InGamePageDirectly",
               {"top:ExitNavBar", "home:ExitNavBar", "top:FadeOut", "home:FadeOut", "bottom:FadeOut",
                "GaragePage:FadeOut", "bottom:ExitNavBar", "GaragePage:ExitPage"}},
        Change{"TrucksPage", "", "TrucksPage", "StartPage",
               {"top:ExitNavBar", "home:ExitNavBar", "bottom:ExitNavBar", "TrucksPage:FadeOut", "TrucksPage:ExitPage"}},
        Change{"TrucksPage", "", "TrucksPage", "OptionsPopup", {"bottom:ExitNavBar", "TrucksPage:ExitPage"}},
        Change{"TrucksPage", "", "TrucksPage", "GaragePage", {"TrucksPage:FadeOut", "TrucksPage:ExitPage"}},
        Change{"StartPage", "", "StartPage", "InGamePageDirectly",
               {"start:ExitNavBar", "StartPage:FadeOut", "start:FadeOut", "top:ExitNavBar", "home:ExitNavBar",
                "top:FadeOut", "home:FadeOut", "bottom:FadeOut", "StartPage:FadeOut", "start:FadeOut"}},
        Change{"StartPage", "", "StartPage", "GaragePage", {"start:ExitNavBar"}},
        Change{"StartPage", "FBFriendsPopup", "FBFriendsPopup", "StartPage",
               {"home:ExitNavBar", "FBFriendsPopup:ExitPage", "FBFriendsPopup:FadeOutPopup"}},
        Change{"RewardPage", "", "MissionsPage", "RewardPage", {}},
        Change{"IngamePage", "", "IngamePage", "GaragePage", {}}),
    CaseName);

class EnterRules : public TransitionRules {};

TEST_P(EnterRules, PlayTheEntersAndShowTheSharedElementsOfTheTable) {
    Arrange();
    // Puts the manager into a transition first, so the checks at the end show that OnPageChanged
    // ended it and gave the inputs back. Without this they could pass on a manager that had never
    // been in one.
    transitions->OnPageExiting("MissionsPage", GetParam().current);
    // Whatever the exit asked for is dropped, so that only the enter is compared.
    heard.clear();
    transitions->OnPageChanged(GetParam().current, GetParam().other);
    EXPECT_EQ(TakeHeard(), Expected());
    const std::array<bool, 5> unchanged = {true, true, true, true, false};
    // A row without its own flags expects the state Arrange left: all but the arrows shown.
    EXPECT_EQ(SharedShown(), GetParam().shown.value_or(unchanged));
    EXPECT_FALSE(transitions->IsInTransition());
    EXPECT_FALSE(ui->disableInputs);
}

// Rows differ in the flags as well as in the requests. Entering the rankings leaves only the home
// button, {false, true, false, false, false}. The save-me popup hides all five when reached from
// the currency popup but changes nothing when reached from the reward page. The trucks page
// reached from the reward page requests its fade-in twice, so that entry stands twice.
INSTANTIATE_TEST_SUITE_P(
    Table, EnterRules,
    testing::Values(
        Change{"InAppPage", "", "InAppPage", "InGamePage",
               {"top:EnterNavBar", "home:EnterNavBar", "InAppPage:FadeOut", "bottom:EnterNavBar", "InAppPage:EnterPage"}},
        Change{"InAppPage", "", "InAppPage", "RewardPage",
               {"home:EnterNavBar", "InAppPage:FadeOut", "bottom:EnterNavBar", "InAppPage:EnterPage"}},
        Change{"GaragePage", "OptionsPopup", "OptionsPopup", "GaragePage",
               {"OptionsPopup:EnterPage", "OptionsPopup:FadeInPopup"}},
        Change{"StartPage", "OptionsPopup", "OptionsPopup", "StartPage",
               {"home:EnterNavBar", "OptionsPopup:EnterPage", "OptionsPopup:FadeInPopup"},
               std::array<bool, 5>{true, true, true, false, false}},
        Change{"RewardPage", "OptionsPopup", "OptionsPopup", "RewardPage",
               {"top:EnterNavBar", "home:EnterNavBar", "OptionsPopup:EnterPage", "OptionsPopup:FadeInPopup"},
               std::array<bool, 5>{true, true, true, false, false}},
        // The currency bar goes before the top bar enters: only the home button of it moves.
        Change{"RankingsPage", "", "RankingsPage", "GaragePage",
               {"home:EnterNavBar", "RankingsPage:FadeIn", "RankingsPage:EnterPage"},
               std::array<bool, 5>{false, true, false, false, false}},
        Change{"RankingsPage", "", "RankingsPage", "StartPage",
               {"home:EnterNavBar", "RankingsPage:reset FadeIn", "RankingsPage:EnterPage"},
               std::array<bool, 5>{false, true, false, false, false}},
        Change{"RewardPage", "WheelPopup", "WheelPopup", "RewardPage",
               {"home:EnterNavBar", "WheelPopup:EnterPage", "WheelPopup:FadeInPopup"}},
        Change{"IngamePage", "WheelPopup", "WheelPopup", "InGamePage",
               {"top:EnterNavBar", "home:EnterNavBar", "WheelPopup:EnterPage", "WheelPopup:FadeInPopup"}},
        Change{"", "CurrencyPopup", "CurrencyPopup", "SaveMePopup",
               {"top:EnterNavBar", "home:EnterNavBar", "CurrencyPopup:EnterPage", "CurrencyPopup:FadeInPopup"},
               std::array<bool, 5>{true, true, true, false, false}},
        // Back from the currency popup the bottom bar enters twice.
        Change{"GaragePage", "", "GaragePage", "CurrencyPopup",
               {"bottom:EnterNavBar", "bottom:EnterNavBar", "GaragePage:EnterPage"}},
        Change{"GaragePage", "", "GaragePage", "StartPage",
               {"home:EnterNavBar", "top:FadeIn", "home:FadeIn", "bottom:FadeIn", "GaragePage:FadeIn",
                "bottom:EnterNavBar", "GaragePage:EnterPage"}},
        Change{"GaragePage", "", "GaragePage", "WheelPopup", {"bottom:EnterNavBar", "GaragePage:EnterPage"}},
        Change{"TrucksPage", "", "TrucksPage", "RewardPage",
               {"TrucksPage:FadeIn", "home:EnterNavBar", "TrucksPage:FadeIn", "TrucksPage:EnterPage"},
               std::array<bool, 5>{true, true, true, false, false}},
        Change{"TrucksPage", "", "TrucksPage", "CurrencyPopup", {"TrucksPage:EnterPage"}},
        Change{"TrucksPage", "", "TrucksPage", "GaragePage", {"TrucksPage:FadeIn", "bottom:EnterNavBar", "TrucksPage:EnterPage"}},
        Change{"IngamePage", "", "InGamePage", "GaragePage", {"IngamePage:EnterPage"}},
        // The object name of the in-run page is no transition name.
        Change{"IngamePage", "", "IngamePage", "GaragePage", {}},
        Change{"GaragePage", "FBFriendsPopup", "FBFriendsPopup", "CurrencyPopup",
               {"FBFriendsPopup:EnterPage", "FBFriendsPopup:FadeInPopup"},
               std::array<bool, 5>{true, true, true, false, false}},
        Change{"StartPage", "FBFriendsPopup", "FBFriendsPopup", "StartPage",
               {"home:EnterNavBar", "FBFriendsPopup:EnterPage", "FBFriendsPopup:FadeInPopup"}},
        Change{"IngamePage", "SaveMePopup", "SaveMePopup", "CurrencyPopup", {},
               std::array<bool, 5>{false, false, false, false, false}},
        Change{"IngamePage", "SaveMePopup", "SaveMePopup", "RewardPage", {}}),
    CaseName);

// ---- The start page

TEST_F(UIRootTest, TheFirstStartPageEntryBringsTheTopBarAndTheSoundLater) {
    auto& soundsObject = engine.createObject("Sounds");
    // The object stays inactive while the component is added and given its clip, so that it is
    // switched on with the clip already in place.
    soundsObject.setActive(false);
    auto& sounds = soundsObject.addComponent<DurvantInterfaceSounds>();
    // 800 samples at 8000 a second last 0.1 s. Started after 0.8 s, the clip is still playing at
    // the check at 0.85 s and would be over by 0.9 s, so a longer wait there would miss it.
    sounds.panelEnter = std::make_shared<engine::audio::AudioClip>("panelEnter", 8000, 1, std::vector<std::int16_t>(800));
    soundsObject.setActive(true);
    // Searches all the audio sources under the object by clip name, so the test need not know
    // which of them plays the sound.
    auto panelEnterPlaying = [&] {
        for (auto* source : soundsObject.getComponentsInChildren<engine::audio::AudioSource>(true))
            if (source->isPlaying() && source->clip() && source->clip()->name() == "panelEnter") return true;
        return false;
    };
    ui->GoToPage("StartPage");
    engine::GameObject& coins = *Find("CurrencyBar/CoinsItem");
    // The resting height, taken before the item is moved, is what the end of the test compares
    // with.
    const float home = coins.transform().localPosition().y;
    root->ShowCurrenciesItem(true);
    // Lifts the item 0.6 above its place, so that both the wait and the later move down can be
    // seen in its height.
    coins.transform().setLocalPosition({coins.transform().localPosition().x, home + 0.6f, 0});
    // The second name decides the kind of entry: "init" gives the fade-in and the delayed top bar,
    // while the next test passes "GaragePage" and the page shows at once.
    transitions->OnPageChanged("StartPage", "init");
    // The factor is static, so a value left over would carry into later transitions and tests.
    EXPECT_EQ(DurvantUITransitionManager::delayFactor, 0);
    EXPECT_TRUE(std::find(heard.begin(), heard.end(), "start:EnterPage") != heard.end());
    EXPECT_TRUE(std::find(heard.begin(), heard.end(), "StartPage:FadeIn") != heard.end());
    EXPECT_TRUE(Shown("CurrencyBar"));
    EXPECT_FALSE(Shown("TopLeftObjects/btHome"));
    EXPECT_FALSE(Shown("ButtonsBar"));
    EXPECT_FALSE(Shown("RewarBottomBar"));
    // The record's 0.1 s, plus 1.5 s, less 0.7 s: the top bar sets off after 0.9 s.
    Seconds(0.85f);
    // At 0.85 s the item has not moved yet, being 0.05 s short of its start.
    EXPECT_FLOAT_EQ(coins.transform().localPosition().y, home + 0.6f);
    EXPECT_TRUE(panelEnterPlaying());  // after 0.8 s
    // Brings the total to 1.35 s, which leaves 0.45 s after the start at 0.9 s for the bar to
    // reach its place.
    Seconds(0.5f);
    EXPECT_NEAR(coins.transform().localPosition().y, home, 1e-4f);
}

TEST_F(UIRootTest, ComingBackToTheStartPageShowsItAtOnceAndHidesTheLogo) {
    ui->GoToPage("StartPage");
    transitions->OnPageChanged("StartPage", "GaragePage");
    const auto requests = TakeHeard();
    // Both searches are needed: the reset and the plain fade-in are separate entries, and a page
    // that is to show at once must get the first without the second.
    EXPECT_TRUE(std::find(requests.begin(), requests.end(), "StartPage:reset FadeIn") != requests.end());
    EXPECT_TRUE(std::find(requests.begin(), requests.end(), "StartPage:FadeIn") == requests.end());
    EXPECT_FALSE(Shown("StartPage/Logo/dvt_logo_main"));
    EXPECT_TRUE(Shown("OffgameBG/BGup"));
    EXPECT_EQ(DurvantUITransitionManager::delayFactor, 0);
}

// ---- The reward page

TEST_F(UIRootTest, TheRewardPagePlaysItsFirstEntryOnceAVisitThenTheNextStep) {
    // The flag is static and may be left set by another test, so it is cleared here for a true
    // first entry and again at the end for the tests that follow.
    UIRewardPage::alreadyEntered = false;
    ui->GoToPage("RewardPage");
    root->ShowCommonPageElements(true, true, true, true, false);
    heard.clear();
    transitions->OnPageChanged("RewardPage", "");
    EXPECT_TRUE(UIRewardPage::alreadyEntered);
    EXPECT_TRUE(Shown("RewarBottomBar/BottomLeftAnchor"));
    EXPECT_FALSE(Shown("OffgameBG/BgDown"));
    auto first = TakeHeard();
    // Looks for these entries one by one instead of comparing the whole list, so further requests
    // do not fail the test. The streamed name tells which one is absent.
    for (const char* request : {"top:EnterNavBar", "RewardPage:FadeIn", "RewardPage:reset EnterRewardNavBar",
                                "RewardPage:EnterRewardNavBar", "RewardPage:EnterPage"})
        EXPECT_TRUE(std::find(first.begin(), first.end(), request) != first.end()) << request;
    // The step animation belongs to later entries; on the first one the page's full entrance plays
    // in its place.
    EXPECT_TRUE(std::find(first.begin(), first.end(), "RewardPage:NextPageStepEnter") == first.end());

    // Back from the currency popup: the home button stays hidden, so it does not move.
    transitions->OnPageChanged("RewardPage", "CurrencyPopup");
    // Holds the second entry alone, because the first TakeHeard emptied the log. Otherwise the
    // reward bar's entrance from the first visit would turn up here and fail the check for its
    // absence.
    auto again = TakeHeard();
    EXPECT_TRUE(std::find(again.begin(), again.end(), "RewardPage:NextPageStepEnter") != again.end());
    EXPECT_TRUE(std::find(again.begin(), again.end(), "RewardPage:EnterRewardNavBar") == again.end());
    EXPECT_TRUE(std::find(again.begin(), again.end(), "top:EnterNavBar") == again.end());
    EXPECT_TRUE(std::find(again.begin(), again.end(), "home:EnterNavBar") == again.end());
    EXPECT_FALSE(Shown("TopLeftObjects/btHome"));
    EXPECT_TRUE(Shown("TopLeftObjects/LevelBar"));
    // Reached even when a check above fails, since only EXPECTs come before it.
    UIRewardPage::alreadyEntered = false;
}

TEST_F(UIRootTest, TheBoosterShopLeftForTheGarageFadesTheNextPageInLater) {
    ui->GoToPage("InAppPage");
    // Only the exit is called by hand; the fade it sets up is due later and must find whichever
    // page is active then.
    transitions->OnPageExiting("InAppPage", "GaragePage");
    ui->GoToPage("GaragePage");
    // Clears what the exit and the navigation requested at once, leaving the delayed request as
    // the only one to wait for.
    heard.clear();
    // The two waits bracket the delay: silence up to 0.25 s, the fade by 0.35 s.
    Seconds(0.25f);
    EXPECT_TRUE(heard.empty());
    Seconds(0.1f);
    // The whole list is compared, so the fade must come once and go to the garage, not to the page
    // that was left.
    EXPECT_EQ(TakeHeard(), std::vector<std::string>{"GaragePage:FadeIn"});
}

}  // namespace
