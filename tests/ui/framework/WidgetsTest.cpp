/*
 * Covers the small components that sit on or beside buttons and texts, along with camera pointer
 * events and the game's speed. Most tests place hit boxes on the UI layer, feed touches or keys
 * into the engine's input, run frames and then read the widget's state or the signal log. Where a
 * component needs its references or children at the start, its object is kept inactive until they
 * are set. Several effects appear only after a frame, so the frames between steps are part of the
 * checks.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/engine/Input.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Font.h"
#include "platform/tween/TweenSystem.h"
#include "ui/framework/AdaptText.h"
#include "ui/framework/BounceBehaviour.h"
#include "ui/framework/KPWButtonFunction.h"
#include "ui/framework/StopAnimOnButtonDisable.h"
#include "ui/framework/TextStroke.h"
#include "ui/framework/UIButtonTextColor.h"
#include "ui/framework/UIButtonsColorModified.h"
#include "ui/framework/UIToggleButton.h"
#include "ui/framework/plus.h"

namespace {

using State = UIButton::StateType;
using engine::render::Color;

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

class Target : public engine::Component {
public:
    // Registers Boost by name, which lets the function button reach it with a float from its
    // settings.
    static void describe(auto& c) { c.message("Boost", &Target::Boost); }
    void Boost(float value) { received.push_back(value); }
    std::vector<float> received;
};

class WidgetsTest : public ui_test::UITest {
protected:
    // The hit box is 0.4 wide, so buttons placed 0.5 apart do not overlap and a tap reaches one of
    // them at most.
    UIButton& button(const char* name, float x, engine::Transform* parent = nullptr) {
        auto& object = engine.createObject(name, parent);
        object.setLayer(ui_test::kUILayer);
        object.transform().setPosition({x, 0, 0});
        object.addComponent<engine::HitBox2D>(engine::Vec2{0.4f, 0.4f});
        object.addComponent<ui_test::SignalRecorder>();
        return object.addComponent<UIButton>();
    }
    UITextField& label(engine::GameObject& owner, const char* name) {
        auto& object = engine.createObject(name, &owner.transform());
        auto& field = object.addComponent<UITextField>();
        field.font = engine::render::defaultFont();
        field.text = "ok";
        return field;
    }
    // Press and release get a frame each, so the UI sees them as two separate events.
    void tap(float x) {
        engine.input().touchDown(0, pixel(x, 0));
        frames(1);
        engine.input().touchUp(0, pixel(x, 0));
        frames(1);
    }
};

TEST_F(WidgetsTest, AToggleGroupChoosesOneButtonAndShowsItDisabled) {
    auto& group = engine.createObject("Tabs");
    group.addComponent<ui_test::SignalRecorder>();
    UIButton& a = button("A", -0.5f, &group.transform());
    UIButton& b = button("B", 0, &group.transform());
    UIButton& c = button("C", 0.5f, &group.transform());
    // The group is switched off so that firstActive and the event target are in place before the
    // toggle becomes active.
    group.setActive(false);
    auto& toggle = group.addComponent<UIToggleButton>();
    toggle.firstActive = &b;
    toggle.onChange.AddTarget(&group, "OnShow");
    group.setActive(true);
    EXPECT_EQ(b.State(), State::Disabled);
    EXPECT_EQ(a.State(), State::Normal);
    EXPECT_TRUE(toggle.IsActiveButton(&b));

    // Drops what was logged during the setup, so the count below covers the two taps alone.
    ui_test::heard.clear();
    tap(0);  // the chosen one cannot be pressed
    tap(0.5f);
    EXPECT_EQ(c.State(), State::Disabled);
    EXPECT_EQ(b.State(), State::Normal);
    // Indices start at 0 in the order A, B, C, so C is 2.
    EXPECT_EQ(toggle.CurrentActiveIdx(), 2);
    // One change for two taps: the tap on the disabled B reports nothing.
    EXPECT_EQ(std::count(ui_test::heard.begin(), ui_test::heard.end(), "Tabs.OnShow"), 1);

    auto& loose = engine.createObject("Loose");
    loose.setActive(false);
    UIButton& d = button("D", 1, &loose.transform());
    loose.addComponent<UIToggleButton>().firstActive = &a;  // not one of its buttons
    loose.setActive(true);
    EXPECT_EQ(d.State(), State::Normal);
}

TEST_F(WidgetsTest, TextColoursFollowTheButtonAndOutlinesKeepTheirs) {
    UIButton& play = button("Play", 0);
    play.gameObject().setActive(false);
    UITextField& caption = label(play.gameObject(), "caption");
    // Both texts are children of the same button, but the one named caption_stroke has to stay
    // grey while the caption changes.
    UITextField& outline = label(play.gameObject(), "caption_stroke");
    outline.color = kGrey;
    auto& colors = play.gameObject().addComponent<UIButtonsColorModified>();
    // The colours go by button state in the order normal, hover, pressed, disabled.
    colors.colors = {kRed, kGreen, kBlue, Color::black()};
    play.gameObject().setActive(true);
    EXPECT_EQ(caption.color, kRed);
    engine.input().touchDown(0, pixel(0, 0));
    frames(1);
    EXPECT_EQ(caption.color, kBlue);
    EXPECT_EQ(outline.color, kGrey);
    engine.input().touchUp(0, pixel(0, 0));
    frames(1);
    EXPECT_EQ(caption.color, kRed);  // release (hover), then mouse out (normal)
    play.SetState(State::Disabled);
    EXPECT_EQ(caption.color, Color::black());

    UIButton& other = button("Other", 0.6f);
    other.gameObject().setActive(false);
    UITextField& text = label(other.gameObject(), "text");
    other.gameObject().addComponent<UIButtonTextColor>().colors = {kRed, kGreen, kBlue, kGrey};
    other.gameObject().setActive(true);
    EXPECT_EQ(text.color, kRed);
    other.SetState(State::Pressed);
    EXPECT_EQ(text.color, kBlue);
    other.SetState(State::Disabled);
    EXPECT_EQ(text.color, kGrey);

    auto& bare = engine.createObject("Bare");
    auto& none = bare.addComponent<UIButtonTextColor>();
    // With no text to colour, the component switches itself off.
    EXPECT_FALSE(none.enabled());
}

TEST_F(WidgetsTest, AnimationsStopWhileTheirButtonIsDisabled) {
    UIButton& play = button("Play", 0);
    auto clip = std::make_shared<engine::render::AnimationClip>("pulse", engine::render::WrapMode::Loop);
    // The scale grows from 1 to 2, so after ten frames it is above 1, and reading 1 later shows
    // that the animation was rewound and not merely halted.
    clip->track(engine::render::AnimatedProperty::LocalScale).key(0, engine::Vec3::one()).key(1, engine::Vec3{2, 2, 2});
    auto& animation = play.gameObject().addComponent<engine::render::Animation>();
    animation.addClip(clip);
    auto& stopper = play.gameObject().addComponent<StopAnimOnButtonDisable>();
    stopper.Button = &play;
    stopper.Animations.emplace_back(&animation);
    frames(10);
    play.SetState(State::Disabled);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_FLOAT_EQ(play.transform().localScale().x, 1);  // its first frame
    play.SetState(State::Normal);
    // Leaving the disabled state starts the animation again without a call from the test.
    EXPECT_TRUE(animation.isPlaying());
}

TEST_F(WidgetsTest, AdaptTextShrinksLongTextsAndAnOutlineFollowsItsText) {
    auto& object = engine.createObject("Name");
    object.setActive(false);
    auto& field = object.addComponent<UITextField>();
    field.font = engine::render::defaultFont();
    field.size = 40;
    auto& adapt = object.addComponent<AdaptText>();
    // The limit itself is still allowed: ten characters keep size 40, and the eleventh brings the
    // size down to 30.
    adapt.CharCount = 10;
    adapt.WantedSize = 30;
    object.setActive(true);
    field.text = "0123456789";
    frames(1);
    EXPECT_EQ(field.size, 40);
    field.text = "0123456789a";
    frames(1);
    EXPECT_EQ(field.size, 30);

    UITextField& stroke = label(object, "stroke");
    auto& outline = object.addComponent<TextStroke>();
    outline.RealText = &field;
    outline.Stroke = &stroke;
    frames(1);
    EXPECT_EQ(stroke.text, field.text);
    field.text = "new";
    frames(1);
    // The outline's field is not dynamic, so the new text can be displayed only if TextStroke also
    // applies it.
    EXPECT_EQ(stroke.DisplayedText(), "new");
}

TEST_F(WidgetsTest, ABounceHopsOnTheMasterClockAndATweenPausesIt) {
    auto& badge = engine.createObject("Badge");
    badge.transform().setLocalPosition({0, 0.5f, 0});
    badge.addComponent<BounceBehaviour>();
    float highest = 0;
    bool landed = false;  // back exactly where it started once the hop is over
    for (int i = 0; i < 50; ++i) {
        frames(1);
        highest = std::max(highest, badge.transform().localPosition().y);
        // Early frames are left out because the badge may still be at its starting height. The
        // exact comparison demands that a hop ends on the start value itself, with no rounding
        // error building up from hop to hop.
        landed = landed || (i > 20 && badge.transform().localPosition().y == 0.5f);
    }
    // A hop rises 0.2 above its base: 0.5 + 0.2 = 0.7.
    EXPECT_NEAR(highest, 0.7f, 0.01f);
    EXPECT_TRUE(landed);

    time->MasterSource()->Pause();
    const float y = badge.transform().localPosition().y;
    frames(20);
    EXPECT_FLOAT_EQ(badge.transform().localPosition().y, y);
    time->MasterSource()->Resume();

    // While the tween moves the badge the bounce must not write its height, or the two would fight
    // over it. The new base is then 0, so the next hop peaks at 0.2.
    engine::tween::tweens().moveLocalY(badge, 0, 0.5f);
    frames(31);
    EXPECT_LT(badge.transform().localPosition().y, 0.1f);
    frames(12);
    EXPECT_NEAR(badge.transform().localPosition().y, 0.2f, 0.02f);  // a fresh hop from its new height
}

TEST_F(WidgetsTest, AFunctionButtonSendsItsMessageOnItsKeyOrAPressThroughACameraWithPointerEvents) {
    auto& target = engine.createObject("Target").addComponent<Target>();
    auto& object = engine.createObject("Boost");
    object.setLayer(ui_test::kUILayer);
    object.addComponent<engine::HitBox2D>(engine::Vec2{0.5f, 0.5f});
    auto& function = object.addComponent<KPW::KPWButtonFunction>();
    function.buttonName = "Space";
    function.functionTarget = &target.gameObject();
    function.functionName = "Boost";
    function.functionParameter = 2.5f;
    frames(1);
    engine.input().pressKey(engine::Key::Space);
    frames(1);
    // Comparing the whole list also shows that the message came exactly once, with the parameter
    // from the settings.
    EXPECT_EQ(target.received, std::vector<float>{2.5f});

    // The key is let go first, so that a further message could come only from the touch.
    engine.input().releaseKey(engine::Key::Space);
    engine.input().touchDown(0, pixel(0, 0));
    frames(1);  // the UI camera passes no pointer events
    EXPECT_EQ(target.received.size(), 1u);
    engine.input().touchUp(0, pixel(0, 0));
    frames(1);

    // A newly made camera accepts pointer events, so the same touch that the UI camera ignored now
    // reaches the button through this one.
    auto& view = engine.createObject("View").addComponent<engine::render::Camera>();
    view.projection = engine::render::Projection::Orthographic;
    view.orthographicSize = 1;
    engine.input().touchDown(0, pixel(0, 0));
    frames(1);
    EXPECT_EQ(target.received.size(), 2u);
}

TEST_F(WidgetsTest, PointerEventsAreSwitchedOffOnEveryCameraAfterEachSceneLoadOrOnlyOnTheUICamera) {
    // An empty scene is enough, since only the act of loading matters here.
    engine::registerScene("extra", [](engine::Scene&) {});
    EXPECT_EQ(manager->UICamera()->eventMask, 0u);
    auto& world = engine.createObject("World").addComponent<engine::render::Camera>();
    // The camera was made after the last load, so its mask is still full. The next load clears it.
    EXPECT_EQ(world.eventMask, ~0u);
    engine.loadSceneNow("extra", engine::LoadMode::Additive);
    EXPECT_EQ(world.eventMask, 0u);

    // With the switch off, a load leaves other cameras alone, while the UI camera's mask stays at
    // 0.
    manager->disableEngineMouseEvents = false;
    auto& other = engine.createObject("Other").addComponent<engine::render::Camera>();
    engine.loadSceneNow("extra", engine::LoadMode::Additive);
    EXPECT_EQ(other.eventMask, ~0u);
    EXPECT_EQ(manager->UICamera()->eventMask, 0u);
}

TEST_F(WidgetsTest, NormalSpeedIsAskedOfTheMasterSoAPauseHolds) {
    engine.createObject("Helper").addComponent<plus>();
    // The component asks the master for normal speed during the frame, so 0.3 is back at 1 after
    // it.
    time->MasterSource()->SetTimeMultiplier(0.3f);
    frames(1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    time->MasterSource()->Pause();
    // Several frames pass, so the component has had time to ask again. The scale must stay 0,
    // because the request changes the master's multiplier and does not lift its pause.
    frames(3);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    time->MasterSource()->Resume();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

}  // namespace
