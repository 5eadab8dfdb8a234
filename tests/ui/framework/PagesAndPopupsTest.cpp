/*
 * Checks how the UI manager switches between pages and stacks popups. At most one page is active,
 * and going to another leaves the old one first; popups pile up, can hide the one below and can
 * pause the master clock. The tests build pages and popups whose signals are recorded in the
 * shared list heard, act through the manager, then compare that list with the visible state. Tests
 * clear heard before a step when earlier signals would blur the result.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"

using ui_test::heard;
using Calls = std::vector<std::string>;

namespace {

// Builds pages that report entering and leaving. The recorder sits on the page's own object, and a
// hidden object hears no messages, so a recorded OnExit also shows that the signal is sent before
// the page is hidden, and OnEnter after it is shown.
class PagesTest : public ui_test::UITest {
protected:
    UIPage& page(const char* name, bool showOnAwake = false) {
        auto& object = engine.createObject(name);
        object.setActive(false);
        object.addComponent<ui_test::SignalRecorder>();
        auto& result = object.addComponent<UIPage>();
        result.showOnAwake = showOnAwake;
        result.onEnter.AddTarget(&object, "OnEnter");
        result.onExit.AddTarget(&object, "OnExit");
        object.setActive(true);  // wakes now, and hides itself
        return result;
    }
};

TEST_F(PagesTest, PagesAreHiddenUntilTheManagerGoesToThemByName) {
    UIPage& start = page("StartPage");
    UIPage& garage = page("GaragePage");
    EXPECT_FALSE(start.gameObject().activeSelf());
    EXPECT_EQ(manager->ActivePage(), nullptr);
    EXPECT_EQ(manager->ActivePageName(), "");

    manager->GoToPage("StartPage");
    EXPECT_EQ(manager->ActivePageName(), "StartPage");
    EXPECT_TRUE(start.gameObject().activeSelf());
    EXPECT_EQ(heard, Calls{"StartPage.OnEnter"});

    heard.clear();
    manager->GoToPage("GaragePage");
    // The old page is left before the new one is entered.
    EXPECT_EQ(heard, (Calls{"StartPage.OnExit", "GaragePage.OnEnter"}));
    EXPECT_FALSE(start.gameObject().activeSelf());
    EXPECT_TRUE(garage.gameObject().activeSelf());
    EXPECT_EQ(manager->GetPage("GaragePage"), &garage);
    // Page names are matched with regard to case.
    EXPECT_EQ(manager->GetPage("garagepage"), nullptr);
}

TEST_F(PagesTest, GoingToTheActivePageLeavesAndEntersItAgain) {
    page("StartPage");
    manager->GoToPage("StartPage");
    heard.clear();
    manager->GoToPage("StartPage");
    EXPECT_EQ(heard, (Calls{"StartPage.OnExit", "StartPage.OnEnter"}));
}

TEST_F(PagesTest, AnUnknownNameHidesTheActivePageAndLeavesNoneActive) {
    UIPage& start = page("StartPage");
    manager->GoToPage(start);
    // The current page is left even though no page replaces it; a mistyped name therefore leaves
    // the screen without a page.
    manager->GoToPage("NoSuchPage");
    EXPECT_EQ(manager->ActivePage(), nullptr);
    EXPECT_FALSE(start.gameObject().activeSelf());
}

TEST_F(PagesTest, APageShownWhenItWakesIsActiveWithoutEnteringAndTheLastOneWins) {
    UIPage& first = page("First", true);
    EXPECT_EQ(manager->ActivePage(), &first);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_TRUE(heard.empty());

    UIPage& second = page("Second", true);
    EXPECT_EQ(manager->ActivePage(), &second);
    // The first page gets its exit signal, but the second, like the first before it, becomes
    // active without an enter signal.
    EXPECT_EQ(heard, Calls{"First.OnExit"});
}

TEST_F(PagesTest, ADestroyedPageIsNoLongerActiveOrFound) {
    UIPage& start = page("StartPage");
    manager->GoToPage(start);
    engine.destroyImmediate(start.gameObject());
    EXPECT_EQ(manager->ActivePage(), nullptr);
    // The page must also drop out of the lookup by name, or a later GoToPage would reach a
    // destroyed object.
    EXPECT_EQ(manager->GetPage("StartPage"), nullptr);
}

class PopupsTest : public ui_test::UITest {
protected:
    // Builds a popup that has woken and hidden itself but is not yet on the stack. The popup's
    // object and its listener share a name, so recorded signals read as if the popup had heard
    // them.
    UIPopup& popup(const char* name, bool pausesGame = true) {
        auto& object = engine.createObject(name);
        object.setActive(false);
        auto& result = object.addComponent<UIPopup>();
        result.pausesGame = pausesGame;
        // A hidden object hears no messages, so the listener is an object of its own with the same name.
        auto& listener = engine.createObject(name);
        listener.addComponent<ui_test::SignalRecorder>();
        result.onShow.AddTarget(&listener, "OnShow");
        result.onHide.AddTarget(&listener, "OnHide");
        result.onRemoveFromStack.AddTarget(&listener, "OnRemoved");
        object.setActive(true);
        return result;
    }
    static bool shown(const UIPopup& p) { return p.gameObject().activeSelf(); }
};

TEST_F(PopupsTest, PushingAPausingPopupPausesTheMasterUntilItIsPopped) {
    UIPopup& pause = popup("PausePopup");
    EXPECT_FALSE(shown(pause));
    // Hiding itself on waking sends no OnHide.
    EXPECT_TRUE(heard.empty());

    manager->PushPopup("PausePopup", true);
    EXPECT_TRUE(shown(pause));
    EXPECT_TRUE(masterPaused());
    EXPECT_EQ(manager->FrontPopup(), &pause);
    EXPECT_TRUE(manager->IsPopupInStack("PausePopup"));
    EXPECT_EQ(heard, Calls{"PausePopup.OnShow"});

    heard.clear();
    EXPECT_TRUE(manager->PopPopup());
    EXPECT_FALSE(shown(pause));
    EXPECT_FALSE(masterPaused());
    // Popping hides the popup first and reports its removal from the stack second.
    EXPECT_EQ(heard, (Calls{"PausePopup.OnHide", "PausePopup.OnRemoved"}));
    // Popping an empty stack is allowed and answers false.
    EXPECT_FALSE(manager->PopPopup());
}

TEST_F(PopupsTest, APopupPushedTwiceNeedsTwoPopsToResume) {
    UIPopup& pause = popup("PausePopup");
    manager->PushPopup(pause, true);
    manager->PushPopup(pause, true);
    EXPECT_EQ(manager->PopupsInStack(), 2);
    manager->PopPopup();
    // Each push of a pausing popup holds the master once. After one of two pops a hold remains, so
    // the master stays paused.
    EXPECT_TRUE(masterPaused());
    manager->PopPopup();
    EXPECT_FALSE(masterPaused());
}

TEST_F(PopupsTest, APopupThatDoesNotPauseLeavesTheMasterRunning) {
    manager->PushPopup(popup("Message", false), true);
    EXPECT_FALSE(masterPaused());
}

TEST_F(PopupsTest, DeactivatingThePreviousHidesItUntilItIsTheFrontAgain) {
    UIPopup& below = popup("Shop", false);
    UIPopup& above = popup("Confirm", false);
    manager->PushPopup(below, true);
    // The second argument says whether the popup that was in front is hidden. Pushing with false,
    // as further down, leaves both visible.
    manager->PushPopup(above, true);
    EXPECT_FALSE(shown(below));
    manager->PopPopup();
    EXPECT_TRUE(shown(below));

    manager->PushPopup(above, false);
    EXPECT_TRUE(shown(below));
    EXPECT_TRUE(shown(above));
}

TEST_F(PopupsTest, RemovingAPopupBelowTheFrontLeavesTheOthersAsTheyWere) {
    UIPopup& bottom = popup("Bottom", false);
    UIPopup& middle = popup("Middle");
    UIPopup& top = popup("Top", false);
    manager->PushPopup(bottom, false);
    manager->PushPopup(middle, false);
    // This hides Middle, the previous front, while Bottom stays visible because Middle was pushed
    // with false. Middle goes on pausing the master although it is hidden.
    manager->PushPopup(top, true);
    EXPECT_TRUE(masterPaused());
    heard.clear();

    EXPECT_TRUE(manager->RemovePopupFromStack("Middle"));
    EXPECT_FALSE(masterPaused());
    // Middle was already hidden, so its removal sends no OnHide.
    EXPECT_EQ(heard, Calls{"Middle.OnRemoved"});
    EXPECT_TRUE(shown(top));
    EXPECT_TRUE(shown(bottom));
    EXPECT_EQ(manager->PopupsInStack(), 2);
    // It is no longer on the stack, so a second removal finds nothing and answers false.
    EXPECT_FALSE(manager->RemovePopupFromStack(middle));
    EXPECT_FALSE(manager->RemovePopupFromStack("NoSuchPopup"));
}

TEST_F(PopupsTest, BringingAPopupToTheFrontKeepsTheOthersInOrderAndPausesNothing) {
    UIPopup& a = popup("A", false);
    UIPopup& b = popup("B");
    UIPopup& c = popup("C", false);
    manager->PushPopup(a, true);
    manager->PushPopup(b, true);
    manager->PushPopup(c, true);

    // The stack goes from A, B, C to A, C, B, and C is hidden as it loses the front.
    EXPECT_TRUE(manager->BringPopupToFront("B"));
    EXPECT_EQ(manager->FrontPopup(), &b);
    EXPECT_TRUE(shown(b));
    EXPECT_FALSE(shown(c));
    // Already in front, which still counts as success.
    EXPECT_TRUE(manager->BringPopupToFront(b));
    EXPECT_FALSE(manager->BringPopupToFront("NoSuchPopup"));

    // One pop resumes the master, so moving B to the front twice must not have added to the single
    // hold from its push.
    manager->PopPopup();
    EXPECT_FALSE(masterPaused());
    EXPECT_EQ(manager->FrontPopup(), &c);
    manager->PopPopup();
    EXPECT_EQ(manager->FrontPopup(), &a);
}

TEST_F(PopupsTest, ADestroyedPopupLeavesTheStackAndResumesTheMaster) {
    UIPopup& pausing = popup("PausePopup");
    UIPopup& top = popup("Top", false);
    manager->PushPopup(pausing, false);
    manager->PushPopup(top, true);
    // Destroyed from below the front without being popped; its hold on the master has to be
    // released all the same.
    engine.destroyImmediate(pausing.gameObject());
    EXPECT_FALSE(masterPaused());
    EXPECT_EQ(manager->PopupsInStack(), 1);
    EXPECT_TRUE(shown(top));
}

TEST_F(PopupsTest, SwitchingAPopupDirectlyFiresShowAndHideButLeavesTheStack) {
    UIPopup& message = popup("Message", false);
    // Activating the object directly, without the manager, sends the signals but does not push the
    // popup.
    message.gameObject().setActive(true);
    message.gameObject().setActive(false);
    EXPECT_EQ(heard, (Calls{"Message.OnShow", "Message.OnHide"}));
    EXPECT_EQ(manager->PopupsInStack(), 0);
}

TEST_F(PopupsTest, APopupShownWhenItWakesIsPushedWithoutShowing) {
    auto& object = engine.createObject("Welcome");
    object.setActive(false);
    // The recorder can sit on the popup itself here, since the popup stays visible and would hear
    // an OnShow if one were sent.
    object.addComponent<ui_test::SignalRecorder>();
    auto& welcome = object.addComponent<UIPopup>();
    welcome.showOnAwake = true;
    welcome.onShow.AddTarget(&object, "OnShow");
    object.setActive(true);
    EXPECT_EQ(manager->FrontPopup(), &welcome);
    EXPECT_TRUE(shown(welcome));
    // pausesGame is left at its default, which pauses; a popup pushed on waking holds the master
    // like any other.
    EXPECT_TRUE(masterPaused());
    EXPECT_TRUE(heard.empty());
}

TEST_F(PopupsTest, TheUIClockRunsWhileAPopupPausesTheGame) {
    manager->PushPopup(popup("PausePopup"), true);
    frames(1, 0.05);
    // The UI clock gets the full frame step while the master stands still, so popups can go on
    // animating during a pause.
    EXPECT_FLOAT_EQ(manager->UITimeSource()->DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time->MasterSource()->DeltaTime(), 0.f);
}

TEST_F(PopupsTest, TheManagerMakesItsOrthographicCameraTwoUnitsHighEachTimeItIsEnabled) {
    // Disabling the manager removes the camera object and enabling creates it anew, so a camera
    // pointer kept across the switch would dangle.
    manager->setEnabled(false);
    EXPECT_EQ(engine.findObject("uiCamera_UI"), nullptr);
    manager->setEnabled(true);
    engine::render::Camera* camera = manager->UICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().name(), "uiCamera_UI");
    // The orthographic size is half the height of the view, so 1 gives two units. The layout tests
    // rely on this when they take half the width to be the aspect.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.f);
    EXPECT_EQ(camera->cullingMask, engine::layerBit(ui_test::kUILayer));
}

}  // namespace
