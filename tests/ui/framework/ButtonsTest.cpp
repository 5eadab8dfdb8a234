/*
 * Drives buttons with simulated touches and direct state changes, then compares the signals they
 * fired, in order, with an expected list. Each button gets a recorder whose entries, such as
 * "Play.OnPressed", land in one list shared by the buttons of a test. The touch helpers step a
 * frame after queuing a touch, so its effects are there when the expectations run. Creating a
 * button already fires its enable signal, so tests clear or take the list before the part they
 * check.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/engine/Input.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "ui/framework/UIPopup.h"

using ui_test::heard;
using Calls = std::vector<std::string>;
using State = UIButton::StateType;

namespace {

class ButtonsTest : public ui_test::UITest {
protected:
    // A one-unit-square button centred at (x, y) on the UI layer.
    UIButton& button(const char* name, float x = 0, float y = 0, int inputLayer = 0) {
        auto& object = engine.createObject(name);
        // The object stays inactive until its signals are bound; otherwise the enable signal would
        // fire before anything listened, and the first test would hear nothing.
        object.setActive(false);
        object.setLayer(ui_test::kUILayer);
        object.transform().setPosition({x, y, 0});
        object.addComponent<engine::HitBox2D>(engine::Vec2{1, 1});
        object.addComponent<ui_test::SignalRecorder>();
        auto& result = object.addComponent<UIButton>();
        result.inputLayer = inputLayer;
        struct Binding {
            QRT::Core::Signal UIButton::*signal;
            const char* method;
        };
        // Pointers to members let one loop bind the seven signals, each to the recorder's method
        // of the matching name on the same object.
        for (Binding b : {Binding{&UIButton::onPressedEvent, "OnPressed"}, {&UIButton::onReleaseEvent, "OnRelease"},
                          {&UIButton::onReleaseOutsideEvent, "OnReleaseOutside"},
                          {&UIButton::onMouseOverEvent, "OnMouseOver"}, {&UIButton::onMouseOutEvent, "OnMouseOut"},
                          {&UIButton::onEnableEvent, "OnEnable"}, {&UIButton::onDisableEvent, "OnDisable"}})
            (result.*b.signal).AddTarget(&object, b.method);
        object.setActive(true);
        return result;
    }
    engine::GameObject& picture(UIButton& owner, const char* name) {
        return engine.createObject(name, &owner.transform());
    }
    engine::Input& input() { return engine.input(); }
    // Each call steps one frame, so two calls in a row put their touches in different frames.
    // Tests that need several touches in one frame queue them on the input directly.
    void down(int finger, engine::Vec2 at) {
        input().touchDown(finger, at);
        frames(1);
    }
    void up(int finger, engine::Vec2 at) {
        input().touchUp(finger, at);
        frames(1);
    }
};

TEST_F(ButtonsTest, ANewButtonFiresEnableOnceAndStartsNormal) {
    UIButton& play = button("Play");
    EXPECT_EQ(play.State(), State::Normal);
    EXPECT_EQ(heard, Calls{"Play.OnEnable"});
}

TEST_F(ButtonsTest, ATapOnAButtonPressesThenReleasesThenMovesOut) {
    UIButton& play = button("Play");
    heard.clear();
    // The square reaches 0.5 from its centre, so both this point and the release at (0.3, 0.1) lie
    // on the button.
    down(0, pixel(0.2f, 0.1f));
    EXPECT_EQ(play.State(), State::Pressed);
    EXPECT_EQ(play.touchFingerId, 0);
    EXPECT_EQ(takeHeard(), Calls{"Play.OnPressed"});

    up(0, pixel(0.3f, 0.1f));
    EXPECT_EQ(play.State(), State::Normal);
    // Lifting the finger also ends the hover, so the mouse-out follows the release and the button
    // goes back to normal, not to its mouse-over state.
    EXPECT_EQ(takeHeard(), (Calls{"Play.OnRelease", "Play.OnMouseOut"}));
    EXPECT_FLOAT_EQ(play.mouseOrTouchPosition.x, pixel(0.3f, 0.1f).x);
}

TEST_F(ButtonsTest, AReleaseOrCancelAwayFromTheButtonIsAReleaseOutside) {
    UIButton& play = button("Play");
    down(0, pixel(0, 0));
    heard.clear();
    // Two units away is well past the button's edge at 0.5. The button still hears of the release,
    // because the finger was pressed on it.
    up(0, pixel(2, 0));
    EXPECT_EQ(takeHeard(), Calls{"Play.OnReleaseOutside"});

    down(0, pixel(0, 0));
    heard.clear();
    // A cancelled touch has no position of its own to lift at, and counts as a release outside
    // even though the finger was last on the button.
    input().touchCancel(0);
    frames(1);
    EXPECT_EQ(takeHeard(), Calls{"Play.OnReleaseOutside"});
    EXPECT_EQ(play.State(), State::Normal);
}

TEST_F(ButtonsTest, ATouchThatBeganOutsideEveryButtonReleasesNothing) {
    button("Play");
    heard.clear();
    down(0, pixel(2, 0));
    // Sliding onto a button is not a press, so the later release over it has no pressed button to
    // report to.
    input().touchMove(0, pixel(0, 0));
    frames(1);
    up(0, pixel(0, 0));
    EXPECT_TRUE(heard.empty());
}

TEST_F(ButtonsTest, TheTopmostInputLayerTakesTheTouch) {
    UIButton& below = button("Below", 0, 0, 0);
    // This square spans x from -0.3 to 0.7 and the one below from -0.5 to 0.5. The touch at 0.1
    // lies in both, so only the input layer, 3 against 0, decides.
    UIButton& above = button("Above", 0.2f, 0, 3);
    down(0, pixel(0.1f, 0));
    EXPECT_EQ(above.State(), State::Pressed);
    EXPECT_EQ(below.State(), State::Normal);
}

TEST_F(ButtonsTest, ADisabledButtonCannotBeHitSoTheTouchFallsThrough) {
    UIButton& below = button("Below", 0, 0, 0);
    UIButton& above = button("Above", 0, 0, 3);
    heard.clear();
    above.SetState(State::Disabled);
    EXPECT_EQ(takeHeard(), Calls{"Above.OnDisable"});
    // The point is the button's very centre: it is the state, not the place, that rules out the
    // hit.
    EXPECT_FALSE(above.Contains({0, 0, 0}));

    down(0, pixel(0, 0));
    EXPECT_EQ(below.State(), State::Pressed);
    EXPECT_EQ(above.State(), State::Disabled);

    heard.clear();
    above.SetState(State::Normal);
    EXPECT_EQ(takeHeard(), Calls{"Above.OnEnable"});
}

TEST_F(ButtonsTest, AButtonDisabledWhilePressedReleasesNothing) {
    UIButton& play = button("Play");
    down(0, pixel(0, 0));
    play.SetState(State::Disabled);
    // Cleared after the disabling, so that its own signal is not mistaken for one of the release.
    heard.clear();
    up(0, pixel(0, 0));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(play.State(), State::Disabled);
}

TEST_F(ButtonsTest, AButtonHiddenOrDestroyedWhilePressedReleasesNothing) {
    UIButton& hidden = button("Hidden", -1, 0);
    UIButton& doomed = button("Doomed", 1, 0);
    input().touchDown(0, pixel(-1, 0));
    // The presses come in separate frames, since only the first touch of a frame presses with
    // signals.
    frames(1);
    input().touchDown(1, pixel(1, 0));
    frames(1);
    hidden.gameObject().setActive(false);
    // Destroyed at once, so the frame below already runs with a finger whose pressed button no
    // longer exists.
    engine.destroyImmediate(doomed.gameObject());
    frames(1);
    // The button is back under the finger before the release. The hiding has to have ended the
    // press for good, or this release would be heard.
    hidden.gameObject().setActive(true);
    heard.clear();
    input().touchUp(0, pixel(-1, 0));
    input().touchUp(1, pixel(1, 0));
    frames(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(hidden.State(), State::Normal);
}

TEST_F(ButtonsTest, OnlyTheFirstTouchOfAFramePressesWithSignals) {
    UIButton& left = button("Left", -1, 0);
    UIButton& right = button("Right", 1, 0);
    // Frees this button from the rule of one press signal a frame: its touch comes third and is
    // still heard, while the second touch only changes its button's state.
    right.shouldDisablePressSignal = false;
    UIButton& third = button("Third", 0, 0.7f);
    heard.clear();
    input().touchDown(0, pixel(-1, 0));
    input().touchDown(1, pixel(0, 0.7f));
    input().touchDown(2, pixel(1, 0));
    frames(1);
    EXPECT_EQ(left.State(), State::Pressed);
    EXPECT_EQ(third.State(), State::Pressed);
    EXPECT_EQ(right.State(), State::Pressed);
    EXPECT_EQ(takeHeard(), (Calls{"Left.OnPressed", "Right.OnPressed"}));

    // The next frame's first touch may fire again.
    up(1, pixel(0, 0.7f));
    // The press was silent, but it did make the button pressed, so its release is heard in full.
    EXPECT_EQ(takeHeard(), (Calls{"Third.OnRelease", "Third.OnMouseOut"}));
}

TEST_F(ButtonsTest, FingersBeyondTheFourthAreIgnored) {
    UIButton& play = button("Play");
    // Fingers count from 0, so 4 is the fifth.
    down(4, pixel(0, 0));
    EXPECT_EQ(play.State(), State::Normal);
}

TEST_F(ButtonsTest, TouchesReachNoButtonWhileInputsAreDisabled) {
    UIButton& play = button("Play");
    manager->disableInputs = true;
    down(0, pixel(0, 0));
    EXPECT_EQ(play.State(), State::Normal);
}

TEST_F(ButtonsTest, AReleaseHandlerThatDisablesItsButtonWins) {
    UIButton& play = button("Play");
    auto& disabledPicture = picture(play, "disabled");
    auto& normalPicture = picture(play, "normal");
    play.disabled = &disabledPicture;
    play.normal = &normalPicture;
    // The handler runs in the middle of the release. The release must then not go on to set the
    // button to normal, so neither a mouse-out nor the normal picture may follow.
    play.getComponent<ui_test::SignalRecorder>()->onRelease = [&] { play.SetState(State::Disabled); };
    down(0, pixel(0, 0));
    heard.clear();
    up(0, pixel(0, 0));
    EXPECT_EQ(play.State(), State::Disabled);
    EXPECT_EQ(takeHeard(), (Calls{"Play.OnRelease", "Play.OnDisable"}));
    EXPECT_TRUE(disabledPicture.activeSelf());
    EXPECT_FALSE(normalPicture.activeSelf());
}

// A handler that sets the state its button is entering (a price's mouse-out setting it back to
// normal) changes nothing more: one mouse-out, no loop.
TEST_F(ButtonsTest, AHandlerThatSetsTheStateItsButtonIsEnteringFiresNothingMore) {
    UIButton& play = button("Play");
    auto& normalPicture = picture(play, "normal");
    play.normal = &normalPicture;
    int outs = 0;
    play.getComponent<ui_test::SignalRecorder>()->onMouseOut = [&] {
        // The new state is already in place when the mouse-out fires, which is why setting it
        // again is no change.
        EXPECT_EQ(play.State(), State::Normal);
        // The limit ends the recursion after three rounds if the handler ever does get called
        // again, so the test fails on the count instead of overflowing the stack.
        if (++outs < 3) play.SetState(State::Normal);
    };
    down(0, pixel(0, 0));
    heard.clear();
    up(0, pixel(0, 0));
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(takeHeard(), (Calls{"Play.OnRelease", "Play.OnMouseOut"}));
    EXPECT_EQ(play.State(), State::Normal);
    EXPECT_TRUE(normalPicture.activeSelf());
}

// Where a popup's content is drawn, a touch reaches only the popup's buttons, whatever lies
// nearer or on a higher input layer below; beside its content a bar's buttons take touches only
// when the popup keeps the bars beside it; a popup that passes touches lets them through; a press
// made before the popup came releases as an outside release.
TEST_F(ButtonsTest, ThePopupInFrontTakesTheTouchesWhereItsContentIsDrawn) {
    // Layer 3 and the nearer position would both win this button the touch from "Ok", which is on
    // layer 0, if no popup were in front.
    UIButton& price = button("Price", 0, 0, 3);
    price.transform().setPosition({0, 0, -1});  // nearer than the popup's button
    button("Beside", 1.2f, 0);
    auto& popupObject = engine.createObject("Popup");
    auto& content = engine.createObject("content", &popupObject.transform());
    // The mesh gives the content a drawn area at the centre; the button at x 1.2 lies beside it.
    content.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(),
                                                        std::make_shared<engine::render::Material>());
    button("Ok", 0, 0).transform().setParent(&content.transform());
    auto& popup = popupObject.addComponent<UIPopup>();  // hides itself and its content
    popup.pausesGame = false;
    frames(1);

    // Pressed before the popup is pushed and released after it, at the same point: the price
    // button gets its release, but as an outside one.
    down(0, pixel(0, 0));
    manager->PushPopup(popup, true);
    heard.clear();
    up(0, pixel(0, 0));
    EXPECT_EQ(takeHeard(), Calls{"Price.OnReleaseOutside"}) << "the popup came between press and release";

    down(0, pixel(0, 0));
    up(0, pixel(0, 0));
    down(0, pixel(1.2f, 0));
    up(0, pixel(1.2f, 0));
    // Two taps were made, and only the one on the popup's button appears.
    EXPECT_EQ(takeHeard(), (Calls{"Ok.OnPressed", "Ok.OnRelease", "Ok.OnMouseOut"})) << "nothing beside a message";
    popup.barsBeside = true;
    down(0, pixel(1.2f, 0));
    up(0, pixel(1.2f, 0));
    EXPECT_EQ(takeHeard(), (Calls{"Beside.OnPressed", "Beside.OnRelease", "Beside.OnMouseOut"}));

    popup.passesTouches = true;
    down(0, pixel(0, 0));
    up(0, pixel(0, 0));
    // With touches let through, the price button's higher layer counts again and it is hit ahead
    // of "Ok" at the same point.
    EXPECT_EQ(takeHeard(), (Calls{"Price.OnPressed", "Price.OnRelease", "Price.OnMouseOut"}));
}

TEST_F(ButtonsTest, SettingTheCurrentStateFiresNothing) {
    UIButton& play = button("Play");
    heard.clear();
    play.SetState(State::Normal);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ButtonsTest, EachStateShowsItsOwnPicture) {
    UIButton& play = button("Play");
    auto& normal = picture(play, "n");
    auto& hover = picture(play, "h");
    auto& pressed = picture(play, "p");
    auto& disabled = picture(play, "d");
    play.normal = &normal;
    play.onHover = &hover;
    play.onPressed = &pressed;
    play.disabled = &disabled;
    struct Case {
        State state;
        bool n, h, p, d;
    };
    // A new button is already normal and setting the current state does nothing, so it starts from
    // disabled to make the first case a real change.
    play.SetState(State::Disabled);
    for (Case c : {Case{State::Normal, 1, 0, 0, 0}, {State::MouseOver, 0, 1, 0, 0}, {State::Pressed, 0, 0, 1, 0},
                   {State::Disabled, 0, 0, 0, 1}}) {
        play.SetState(c.state);
        EXPECT_EQ(normal.activeSelf(), c.n) << static_cast<int>(c.state);
        EXPECT_EQ(hover.activeSelf(), c.h) << static_cast<int>(c.state);
        EXPECT_EQ(pressed.activeSelf(), c.p) << static_cast<int>(c.state);
        EXPECT_EQ(disabled.activeSelf(), c.d) << static_cast<int>(c.state);
    }
}

TEST_F(ButtonsTest, AHoverPictureThatIsTheNormalOneShowsInBothStates) {
    UIButton& play = button("Play");
    auto& shared = picture(play, "shared");
    // One object serves two states. Hiding the picture of the state being left must not undo
    // showing that of the state being entered.
    play.normal = &shared;
    play.onHover = &shared;
    play.SetState(State::MouseOver);
    EXPECT_TRUE(shared.activeSelf());
    play.SetState(State::Normal);
    EXPECT_TRUE(shared.activeSelf());
}

TEST_F(ButtonsTest, ASwitchedOffPressedButtonComesBackNormal) {
    UIButton& play = button("Play");
    down(0, pixel(0, 0));
    play.gameObject().setActive(false);
    // Switching the object off leaves the state as it was; the return to normal comes with
    // switching it on again.
    EXPECT_EQ(play.State(), State::Pressed);
    play.gameObject().setActive(true);
    EXPECT_EQ(play.State(), State::Normal);
}

}  // namespace
