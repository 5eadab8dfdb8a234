/*
 * Boots the whole game as a returning player, moves it to the garage and checks what the row of
 * buttons below the pages shows and where its buttons lead. Buttons are pressed by simulated
 * touches that pass through the real touch routing, while hovers, resets and arrow presses are
 * sent as messages straight to the handling object. The game advances only when a helper steps
 * frames, so a check made right after a message or call sees its immediate effect, and page
 * changes must be waited for. Pages, popups, the profile and the social network are shared through
 * singletons, so the fixture brings them to a known state before a test acts.
 */
#include <gtest/gtest.h>

#include <string>

#include "BootedRace.h"
#include "data/PlayerPersistentData.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIButtonsBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/services/ServicePolling.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr const char* kBar = "UIManager/UI/ButtonsBar";

// The booted game's buttons bar at the bottom of the garage and the start page.
class ButtonsBar : public content_testing::BootedRace {
protected:
    // The base leaves the game on the start page with the tutorial off. The move to the garage has
    // to come after it, as the UI exists only once the game has booted.
    void SetUp() override {
        BootedRace::SetUp();
        Show("GaragePage");
    }
    // The social network is installed globally, not owned by the fixture, so the scripted one from
    // the login test is replaced here and cannot carry over into the next test.
    void TearDown() override {
        engine::services::installSocialNetwork(nullptr);
        BootedRace::TearDown();
    }
    static UIManager& UI() { return *UIManager::Instance(); }
    static UIRoot& Root() { return *UIRoot::Instance(); }
    static bool InTransition() { return DurvantUITransitionManager::Instance()->IsInTransition(); }
    // Brings the game to rest on a page with no popup in front. Waiting for the page name alone is
    // not enough: the transition must have ended too, because the bar's buttons do nothing during
    // one. The wait is at most 300 frames, 5 s at 1/60 s.
    void Show(const std::string& page) {
        while (UI().PopPopup()) {}
        UI().GoToPage(page);
        ASSERT_TRUE(StepUntil([&] { return ActivePage() == page && !InTransition(); }, 300)) << page;
        frames(30);  // an entry's advice popup, if any, opens and is closed
        while (UI().PopPopup()) {}
        frames(2);
    }
    // Checks before it steps, so it must follow something that has already started the transition.
    // Press qualifies, as its touch down and touch up each take a frame. Running out of frames is
    // not reported here; the caller's next expectation shows it.
    void Settle() {
        StepUntil([] { return !InTransition(); }, 300);
        frames(2);
    }
    // Paths here start below the bar, such as "btTiers/tfLabel", whereas Press and TapButton take
    // the full path with kBar in front.
    engine::GameObject& At(const std::string& path) const {
        engine::Transform* found = Bar().transform().find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    std::string TextAt(const std::string& path) const { return At(path).getComponent<UITextField>()->text; }
    bool Shown(const std::string& path) const { return At(path).activeInHierarchy(); }
    // Hides the base's ButtonAt, which takes a full path and may return null. The base's own tap
    // helpers still call theirs, since neither is virtual.
    UIButton& ButtonAt(const std::string& path) const { return *At(path).getComponent<UIButton>(); }
    UIButtonsBar& Bar() const { return *engine.findObject(kBar)->getComponent<UIButtonsBar>(); }
    // Interface sources playing the clip now.
    static int Playing(const std::string& clip) {
        int count = 0;
        for (const auto* source : DurvantInterfaceSounds::Instance()->gameObject().getComponents<engine::audio::AudioSource>())
            if (source->isPlaying() && source->clip() && source->clip()->name() == clip) ++count;
        return count;
    }
};

// Its buttons are labelled, the spin button counts the extra spins, the friends badge shows only
// when logged in, and the web buttons stay hidden.
TEST_F(ButtonsBar, LabelsBadgesAndWebButtonsWhenShown) {
    // Comparing with the translation instead of a fixed word keeps the check independent of the
    // language in use.
    EXPECT_EQ(TextAt("SpinWheelButton/text"), SharedUI::Translate("spin"));
    EXPECT_EQ(TextAt("btRankings/tfLabel"), SharedUI::Translate("ranking"));
    EXPECT_EQ(TextAt("btTrucks/tfLabel"), SharedUI::Translate("special_btn"));
    EXPECT_EQ(TextAt("btTiers/tfLabel"), SharedUI::Translate("tiers_btn"));
    EXPECT_EQ(TextAt("btFBFriends/tfOptionsLabel"), SharedUI::Translate("friends"));
    EXPECT_FALSE(Shown("btOptionsWeb"));
    EXPECT_FALSE(Shown("btHelpWeb"));

    PlayerPersistentData::Instance().SetExtraSpin(3);
    // No frame is stepped before the checks, so showing the bar must itself refresh the badge from
    // the profile.
    Root().ShowButtonsBar(true);
    EXPECT_TRUE(Shown("SpinWheelButton/Remaining"));
    EXPECT_EQ(TextAt("SpinWheelButton/Remaining/tfRemaining"), "3");
    EXPECT_FALSE(Shown("btFBFriends/Remaining")) << "logged out: no friends badge";
    EXPECT_TRUE(Shown("btFBFriends"));

    PlayerPersistentData::Instance().SetExtraSpin(0);
    Root().ShowButtonsBar(true);
    EXPECT_FALSE(Shown("SpinWheelButton/Remaining"));
}

struct PageButtonCase {
    const char* activePage;
    const char* button;
    std::string pageAfter;
    std::string frontAfter;
};

// Each page button leads where its name says.
TEST_F(ButtonsBar, PageButtonsLeadWhereTheirNamesSay) {
    const PageButtonCase cases[] = {
        {"GaragePage", "btTiers", "StartPage", ""},
        {"GaragePage", "SpinWheelButton", "GaragePage", "WheelPopup"},
        {"GaragePage", "btRankings", "RankingsPage", ""},
        {"GaragePage", "btTrucks", "TrucksPage", ""},
    };
    for (const PageButtonCase& c : cases) {
        SCOPED_TRACE(c.button + std::string(" on ") + c.activePage);
        // Each case starts afresh, so the wheel popup left by one is closed before the next button
        // is pressed.
        Show(c.activePage);
        Press(std::string(kBar) + "/" + c.button);
        Settle();
        EXPECT_EQ(ActivePage(), c.pageAfter);
        EXPECT_EQ(FrontPopup(), c.frontAfter);
        // Holds for the wheel as well, which opens a popup without leaving the garage.
        EXPECT_EQ(Root().lastPageVisited, c.activePage);
    }
}

// The special vehicles page entered from the garage brings the bar back in: its buttons take taps.
TEST_F(ButtonsBar, TheSpecialVehiclesPageFromTheGarageKeepsTheBarWithinReach) {
    frames(30);
    TapButton(std::string(kBar) + "/btTrucks");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "TrucksPage"; }, 600));
    // A real tap waits up to 3 s for the button to be on screen, uncovered and still, so it fails
    // if the bar stays away after the page change.
    TapButton(std::string(kBar) + "/btRankings");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "RankingsPage"; }, 600));
}

// The rankings show the location the garage shows.
TEST_F(ButtonsBar, TheRankingsShowTheGaragesLocation) {
    auto& garage = *UI().GetPage("GaragePage")->gameObject().getComponent<UIGaragePage>();
    // The message counts locations from one and the garage from zero: 3 selects index 2, the
    // number the rankings must then hold.
    engine::send(garage.gameObject(), "OnLocationReleased", 3);
    frames(2);
    ASSERT_EQ(garage.CurrentSetIndex(), 2);
    Press(std::string(kBar) + "/btRankings");
    Settle();
    EXPECT_EQ(ActivePage(), "RankingsPage");
    EXPECT_EQ(UIRankingsPage::RankingsPageWorldId, 2);
}

// Logged out, the friends button asks for the login first; logged in, it opens the friends.
TEST_F(ButtonsBar, TheFriendsButtonAsksForALoginFirstAndOpensAfterIt) {
    engine::services::ServicePolling services;
    engine.addSystem(services);
    // Installed before InitFacebook, as a later install would replace the network on which the
    // initialisation had begun.
    InstallScriptedSocialNetwork();
    DurvantFacebookManager::Instance()->InitFacebook();
    ASSERT_TRUE(StepUntil([] { return DurvantFacebookManager::Instance()->IsInitialized(); }, 600));
    ASSERT_FALSE(DurvantFacebookManager::Instance()->IsLoggedIn());
    Press(std::string(kBar) + "/btFBFriends");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "FBLoginRequest"; }, 60)) << FrontPopup();
    frames(30);
    Press("UIManager/UI/FBLoginRequest/content/LoginButton");
    ASSERT_TRUE(StepUntil([] { return DurvantFacebookManager::Instance()->IsLoggedIn(); }, 600));

    // Closes whatever the login left in front, so the friends popup awaited below comes from the
    // second press.
    Show("GaragePage");
    Press(std::string(kBar) + "/btFBFriends");
    EXPECT_TRUE(StepUntil([] { return FrontPopup() == "FBFriendsPopup"; }, 300)) << "logged in: straight to the friends";
    // The polling system is a local of this test, so the engine has to let go of it before it is
    // destroyed.
    engine.removeSystem(services);
}

// Under the pointer a button swells, not during a page change, when the bar's buttons do nothing;
// a reset puts every button back.
TEST_F(ButtonsBar, HoverScalingWaitsForPageChangesAndAResetRestoresTheButtons) {
    UIButton& tiers = ButtonAt("btTiers");
    const engine::Vec3 home = tiers.transform().localPosition();
    engine::send(Bar().gameObject(), "Signal_OnOver", &tiers);
    EXPECT_FLOAT_EQ(tiers.transform().localScale().x, 1.1f);
    // Hovering changes the scale and activation the height, so the reset below has both to undo.
    Bar().OnButtonActive(tiers);
    EXPECT_FLOAT_EQ(tiers.transform().localPosition().y, home.y + 0.15f);
    engine::send(Bar().gameObject(), "OnReset");
    EXPECT_FLOAT_EQ(tiers.transform().localPosition().y, home.y);
    EXPECT_EQ(tiers.transform().localScale(), engine::Vec3::one());

    Press(std::string(kBar) + "/btTiers");  // to the start page
    frames(1);
    // Without a transition under way, the two messages below would not be testing the refusal.
    ASSERT_TRUE(InTransition());
    UIButton& rankings = ButtonAt("btRankings");
    engine::send(Bar().gameObject(), "Signal_OnOver", &rankings);
    EXPECT_EQ(rankings.transform().localScale(), engine::Vec3::one());
    engine::send(Bar().gameObject(), "Signal_OnChangePage", &rankings);
    Settle();
    EXPECT_EQ(ActivePage(), "StartPage") << "no page change during another";
}

// The arrows click and pass the car moves to the page shown; the location arrows reach only the
// garage.
TEST_F(ButtonsBar, TheArrowsClickAndTheLocationArrowsReachOnlyTheGarage) {
    engine::GameObject& arrows = *engine.findObject("UIManager/UI/ArrowsButtons");
    auto& garage = *UI().GetPage("GaragePage")->gameObject().getComponent<UIGaragePage>();
    const int location = garage.CurrentSetIndex();
    // The cast gives the message an argument of type UIButton*; a bare nullptr would have a type
    // of its own.
    engine::send(arrows, "Signal_OnRightArrowReleased", static_cast<UIButton*>(nullptr));
    frames(2);
    // The modulo covers the wrap: from the last location the right arrow leads back to index 0.
    EXPECT_EQ(garage.CurrentSetIndex(), (location + 1) % UIGaragePage::maxCarSetsNumber);
    EXPECT_GT(Playing("click"), 0);

    Show("StartPage");
    engine::send(arrows, "Signal_OnRightArrowReleased", static_cast<UIButton*>(nullptr));
    frames(2);
    // Still one step from the starting location, not two: the arrow pressed on the start page left
    // the garage as it was.
    EXPECT_EQ(garage.CurrentSetIndex(), (location + 1) % UIGaragePage::maxCarSetsNumber);
}

}  // namespace
