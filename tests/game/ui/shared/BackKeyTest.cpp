/*
 * Checks where the back key goes, how the home button leads back, and how a run pauses when the
 * application loses focus. A key press passes through the back button manager to a page, a popup
 * or the home button, whose release event is wired to the home handler as in use. Recorders note
 * the messages objects receive, the transition object notes page changes, and a bridge notes
 * native calls. Show sets the starting point and empties the message log, so what is read
 * afterwards comes from the action under test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SharedUIWorld.h"
#include "core/native/NativeDispatcher.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/shared/DurvantBackButtonManager.h"
#include "game/ui/shared/UIHomeButton.h"
#include "platform/services/NativeBridge.h"

namespace {

using namespace shared_ui_test;

// Records every native call, so the quit alert can be seen.
class RecordingBridge : public engine::services::NativeBridge {
public:
    // Only the latest arguments are kept, while the names of all calls add up. The empty result
    // answers nothing; tests deliver the player's answer through the dispatcher.
    engine::services::NativeCallResult call(std::string_view className, std::string_view method,
                                            const std::vector<engine::services::NativeValue>& arguments) override {
        calls.push_back(std::string(className) + "." + std::string(method));
        lastArguments = arguments;
        return {};
    }
    void poll() override {}
    std::vector<std::string> calls;
    std::vector<engine::services::NativeValue> lastArguments;
};

class BackKeyTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        auto bridgeOwner = std::make_unique<RecordingBridge>();
        // The pointer is taken before ownership moves to the engine and is valid until TearDown
        // installs no bridge.
        bridge = bridgeOwner.get();
        engine::services::installNativeBridge(std::move(bridgeOwner));

        auto& player = engine.createObject("Car");
        player.setTag("Player");
        auto& managers = engine.createObject("GameplayManagers");
        managers.setTag("GameplayManagers");
        // Lets a test count the messages sent to the managers object, such as ResetEnvironment.
        managers.addComponent<Recorder>();
        gameplay = &managers.addComponent<DurvantGameplay>();

        for (const char* page : {"StartPage", "GaragePage", "RankingsPage", "IngamePage", "RewardPage", "InAppPage"})
            Page(page);
        for (const char* popup : {"LoadingPopup", "OptionsPopup", "CurrencyPopup", "WheelPopup", "FBFriendsPopup",
                                  "TutorialPopup", "PausePopup", "SaveMePopup", "SkipMissionPopup",
                                  "DailyBonusSequencePopup"})
            Popup(popup);
        auto& topLeft = Object("TopLeftObjects");
        homeButton = &Button("btHome", topLeft);
        homeButton->gameObject().addComponent<Recorder>();
        home = &homeButton->gameObject().addComponent<UIHomeButton>();
        // With this target a release of the button runs the home action, so a back key handed to
        // the button really navigates.
        homeButton->onReleaseEvent.AddTarget(&homeButton->gameObject(), "Signal_OnHomeRelease");

        backKeys = &engine.createObject("BackKey").addComponent<DurvantBackButtonManager>();
        backKeys->SetHomeButton(*home);
        frames(1);
        // Drops whatever the objects heard while starting.
        heard.clear();
    }
    void TearDown() override {
        engine::services::installNativeBridge(nullptr);
        SharedUITest::TearDown();
    }

    // Popups are pushed in the order given, so the last one ends up in front.
    void Show(const std::string& page, const std::vector<const char*>& popups = {}) {
        ui->GoToPage(page);
        for (const char* popup : popups) ui->PushPopup(popup, true);
        frames(1);
        heard.clear();
    }
    // Press and release each get their own frame, so two calls count as two separate presses.
    void PressBack() {
        engine.input().pressKey(engine::Key::Escape);
        frames(1);
        engine.input().releaseKey(engine::Key::Escape);
        frames(1);
    }
    std::vector<std::string> Receivers() {
        std::vector<std::string> result;
        for (const std::string& entry : TakeHeard())
            if (entry.ends_with(".OnBackButtonAction")) result.push_back(entry.substr(0, entry.find('.')));
        return result;
    }

    RecordingBridge* bridge = nullptr;
    DurvantGameplay* gameplay = nullptr;
    UIButton* homeButton = nullptr;
    UIHomeButton* home = nullptr;
    DurvantBackButtonManager* backKeys = nullptr;
};

// Hidden means the object is inactive; Disabled means it is active but its button state refuses
// use. Either way the key can't go to the home button.
enum class HomeKind { Usable, Hidden, Disabled };

struct RouteCase {
    const char* page;
    // From back to front.
    std::vector<const char*> popups;
    HomeKind homeKind;
    std::vector<std::string> receivers;
};

TEST_F(BackKeyTest, RoutesTheBackKeyByPagePopupAndHomeButton) {
    // With a usable home button the key goes to it, except that a save-me popup in front takes the
    // key itself and the rankings page gets it as well. Without one it goes to the active page,
    // even when the options popup lies over it.
    const RouteCase cases[] = {
        {"GaragePage", {"LoadingPopup"}, HomeKind::Usable, {"btHome"}},  // the loading popup never gets it
        {"GaragePage", {"SaveMePopup"}, HomeKind::Usable, {"SaveMePopup"}},
        {"GaragePage", {"SaveMePopup", "CurrencyPopup"}, HomeKind::Usable, {"btHome"}},
        {"RankingsPage", {}, HomeKind::Usable, {"RankingsPage", "btHome"}},  // clears itself, then home leaves it
        {"GaragePage", {}, HomeKind::Disabled, {"GaragePage"}},
        {"GaragePage", {"OptionsPopup"}, HomeKind::Hidden, {"GaragePage"}},
        {"IngamePage", {}, HomeKind::Hidden, {"IngamePage"}},
        {"StartPage", {}, HomeKind::Hidden, {}},  // asks to quit instead
    };
    for (const RouteCase& c : cases) {
        ui->GoToPage("StartPage");
        // Pops until nothing is left, so no row inherits popups from the one before.
        while (ui->PopPopup()) {}
        homeButton->gameObject().setActive(c.homeKind != HomeKind::Hidden);
        homeButton->SetState(c.homeKind == HomeKind::Disabled ? UIButton::StateType::Disabled
                                                              : UIButton::StateType::Normal);
        // Without targets a release can't change the page while the row is being judged.
        homeButton->onReleaseEvent.RemoveAllTargets();  // only who receives the key counts here
        Show(c.page, c.popups);
        PressBack();
        EXPECT_EQ(Receivers(), c.receivers) << c.page << " with " << c.popups.size() << " popups";
    }
    // The calls are not cleared between rows, so exactly one entry means that only the start page
    // asked to quit.
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"com.tavrix.AlertDialogBindings.open"});
}

TEST_F(BackKeyTest, DoesNothingWhileInputsAreDisabled) {
    Show("GaragePage");
    // Set after Show, so the page and button are otherwise ready and only this flag holds the key
    // back.
    ui->disableInputs = true;
    PressBack();
    EXPECT_TRUE(Receivers().empty());
}

TEST_F(BackKeyTest, QuitAlertSavesTheProfileAndQuitsOnlyOnYes) {
    // With the home button out of the way, back on the start page leads to the quit question.
    homeButton->gameObject().setActive(false);
    Show("StartPage");
    profile.SetCoins(4321);
    PressBack();
    // Fatal on purpose, because the arguments are indexed next.
    ASSERT_EQ(bridge->calls.size(), 1u);
    using engine::services::NativeValue;
    EXPECT_EQ(bridge->lastArguments[1], NativeValue(Translated("quit_confirm")));
    EXPECT_EQ(bridge->lastArguments[2], NativeValue(Translated("no")));
    // A second instance reads the store, so the coins prove a save and not just a value held in
    // memory.
    PlayerPersistentData reloaded;  // the profile was saved before the question
    reloaded.Load();
    EXPECT_EQ(reloaded.Coins(), 4321);

    auto& dispatcher = NativeDispatcher::Instance();
    // The answer arrives as an event name and the pressed button's text, split by a bar, so it has
    // to use the translated label.
    engine::send(dispatcher.gameObject(), "dispatch", "alertButtonClicked|" + Translated("no"));
    EXPECT_FALSE(engine.quitRequested());
    engine::send(dispatcher.gameObject(), "dispatch", "alertButtonClicked|" + Translated("yes"));
    EXPECT_FALSE(engine.quitRequested()) << "the first answer removed the registration";

    // Asking again registers for the answer anew, so this time yes takes effect.
    PressBack();
    engine::send(dispatcher.gameObject(), "dispatch", "alertButtonClicked|" + Translated("yes"));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(BackKeyTest, LosingFocusInARunPausesItOnce) {
    Show("IngamePage");
    gameplay->ChangeState(GameplayStates::Racing);
    engine.applicationFocus(false);
    frames(1);
    EXPECT_EQ(gameplay->GameState(), GameplayStates::Paused);
    EXPECT_EQ(FrontPopup(), "PausePopup");
    // Input stays blocked until the focus returns.
    EXPECT_TRUE(ui->disableInputs);

    engine.applicationFocus(true);
    frames(1);
    EXPECT_FALSE(ui->disableInputs);
    // Setting the state directly leaves the pause popup in the stack, which the second loss of
    // focus must cope with.
    gameplay->ChangeState(GameplayStates::Racing);  // the pause popup is still stacked, under another
    ui->PushPopup("OptionsPopup", true);
    engine.applicationFocus(false);
    frames(1);
    EXPECT_EQ(FrontPopup(), "PausePopup");
    // The popup was already stacked, so it is only brought to the front: the state is not paused
    // again and the stack stays at two instead of growing to three.
    EXPECT_EQ(gameplay->GameState(), GameplayStates::Racing);
    EXPECT_EQ(ui->PopupsInStack(), 2);
}

// The home button's way back, from where the player is to where it leads.
struct HomeCase {
    const char* page;
    std::vector<const char*> popups;
    // Given to the root before the release, as the page the player came from.
    const char* lastPageShown;
    std::string expectedPage;
    std::string expectedFront;
    // Expected calls in order: "exit A>B" when leaving A for B, then "changed B<A" once B is
    // shown.
    std::vector<std::string> transitions;
};

TEST_F(BackKeyTest, HomeButtonLeadsBackByTheTransitionRules) {
    // Closing a popup leads to what lies under it, even where lastPageShown names the start page.
    // The garage without popups goes to the start page although lastPageShown is the garage
    // itself, and the rankings page goes back to the garage.
    const HomeCase cases[] = {
        {"GaragePage", {}, "GaragePage", "StartPage", "", {"exit GaragePage>StartPage", "changed StartPage<GaragePage"}},
        {"RankingsPage", {}, "GaragePage", "GaragePage", "",
         {"exit RankingsPage>GaragePage", "changed GaragePage<RankingsPage"}},
        {"GaragePage", {"OptionsPopup"}, "StartPage", "GaragePage", "",
         {"exit OptionsPopup>GaragePage", "changed GaragePage<OptionsPopup"}},
        {"GaragePage", {"WheelPopup"}, "GaragePage", "GaragePage", "",
         {"exit WheelPopup>GaragePage", "changed GaragePage<WheelPopup"}},
        {"GaragePage", {"FBFriendsPopup"}, "StartPage", "GaragePage", "",
         {"exit FBFriendsPopup>GaragePage", "changed GaragePage<FBFriendsPopup"}},
        {"IngamePage", {"SaveMePopup", "CurrencyPopup"}, "StartPage", "IngamePage", "SaveMePopup",
         {"exit CurrencyPopup>SaveMePopup", "changed SaveMePopup<CurrencyPopup"}},
    };
    for (const HomeCase& c : cases) {
        ui->GoToPage("StartPage");
        while (ui->PopPopup()) {}
        Show(c.page, c.popups);
        root.lastPageShown = c.lastPageShown;
        // Forgets what setting up the row caused, so only the release is compared.
        transitions.calls.clear();
        engine::send(homeButton->gameObject(), "Signal_OnHomeRelease", homeButton);
        EXPECT_EQ(ui->ActivePageName(), c.expectedPage) << c.page;
        EXPECT_EQ(FrontPopup(), c.expectedFront) << c.page;
        EXPECT_EQ(transitions.calls, c.transitions) << c.page;
    }
    // The currency popup left over the save-me popup: the save-me popup is stacked once, in front.
    EXPECT_EQ(ui->PopupsInStack(), 1);
    // Show empties the log for each row, so this counts the last row alone, while the counter
    // below runs over all six.
    EXPECT_EQ(countHeard("CurrencyPopup.OnExitCurrencyPopup"), 1);
    EXPECT_EQ(pages.notEnoughCoinsCleared, 1);
}

TEST_F(BackKeyTest, HomeFromTheBoosterShopLeavesTheReadyRunAndResetsTheEnvironment) {
    Show("InAppPage");
    gameplay->ChangeState(GameplayStates::ReadyToRace);
    // Stands for an exit animation in progress: the exit is announced at once, but the page must
    // wait.
    transitions.animations = 1;  // exit animations still running
    engine::send(homeButton->gameObject(), "Signal_OnHomeRelease", homeButton);
    // Three frames without a change show that the wait depends on the animations and not on a
    // short delay.
    frames(3);
    EXPECT_EQ(ui->ActivePageName(), "InAppPage");
    EXPECT_EQ(transitions.calls, std::vector<std::string>{"exit InAppPage>GaragePage"});
    transitions.animations = 0;
    frames(1);
    EXPECT_EQ(ui->ActivePageName(), "GaragePage");
    EXPECT_EQ(gameplay->GameState(), GameplayStates::Offgame);
    EXPECT_EQ(countHeard("GameplayManagers.ResetEnvironment"), 1);
    // From the garage, home then has the start page as the page before it.
    EXPECT_EQ(root.lastPageShown, "StartPage");
}

TEST_F(BackKeyTest, HomeIsBlockedDuringTransitionsUnlessTheCurrencyPopupIsInFront) {
    Show("GaragePage");
    // Blocks the button on a plain page; the same release works below only because the currency
    // popup is in front.
    transitions.buttonsCantWork = true;
    engine::send(homeButton->gameObject(), "Signal_OnHomeRelease", homeButton);
    EXPECT_EQ(ui->ActivePageName(), "GaragePage");
    EXPECT_TRUE(transitions.calls.empty());
    ui->PushPopup("CurrencyPopup", true);
    engine::send(homeButton->gameObject(), "Signal_OnHomeRelease", homeButton);
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_EQ(root.lastPageBeforePopup, "GaragePage");
}

TEST_F(BackKeyTest, BackOnTheFriendsPopupStopsAListStillLoadingAndGoesHome) {
    Show("GaragePage", {"FBFriendsPopup"});
    // A list still loading must be stopped exactly once, and the same key press must also close
    // the popup through the home button.
    pages.friendsLoading = true;
    PressBack();
    EXPECT_EQ(social.requestsStopped, 1);
    EXPECT_EQ(FrontPopup(), "");
}

TEST_F(BackKeyTest, SkipMissionPopupComesBackInFrontAfterHome) {
    Show("RewardPage", {"SkipMissionPopup", "WheelPopup"});
    engine::send(homeButton->gameObject(), "Signal_OnHomeRelease", homeButton);
    EXPECT_EQ(FrontPopup(), "SkipMissionPopup");
    // One popup left means the wheel popup is gone and the skip popup was not stacked a second
    // time.
    EXPECT_EQ(ui->PopupsInStack(), 1);
}

}  // namespace
