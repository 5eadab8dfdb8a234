/*
 * Drives tweens through engine frames and checks what they do to transforms, alpha targets and
 * plain values. A test starts tweens through tweens(), advances time with seconds() or frames(),
 * then reads the object, a captured variable or the `events` log, where callbacks leave their
 * order. Several tests run one frame beyond the nominal end, so that rounding in the summed steps
 * cannot leave the tween just short of it.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/tween/AlphaTarget.h"
#include "platform/tween/TweenSystem.h"

namespace {

using engine::Vec3;
using engine::tween::Ease;
using engine::tween::Loop;
using engine::tween::tweens;

// Stands in for a sprite or a text whose colour can fade.
class FadingSprite : public engine::Component, public engine::AlphaTarget {
public:
    float alpha() const override { return alpha_; }
    void setAlpha(float alpha) override { alpha_ = alpha; }

private:
    float alpha_ = 1;
};

// Each test gets its own engine and a fresh target object. seconds() adds 0.5 before the cast so
// that the frame count is rounded, not cut: 0.6 s gives 6.5, hence 6 frames.
class Tweens : public testing_support::EngineTest {
protected:
    // Steps of 0.1 s; tweens run at the start of each frame.
    void seconds(double s) { frames(static_cast<int>(s * 10 + 0.5), 0.1); }

    engine::GameObject& object = engine.createObject("panel");
    std::vector<std::string> events;
};

// The tween has to write only its own axis at each step. Had it stored the whole start position,
// the y of 7 set halfway would be overwritten with 2.
TEST_F(Tweens, MoveOnOneAxisKeepsTheOthersAndEndsExactlyOnTarget) {
    object.transform().setLocalPosition({1, 2, 3});
    tweens().moveLocalX(object, 11, 1.0f);
    seconds(0.5);
    EXPECT_NEAR(object.transform().localPosition().x, 6, 1e-4);
    object.transform().setLocalPosition({object.transform().localPosition().x, 7, 3});  // someone else moves y
    seconds(0.6);
    EXPECT_EQ(object.transform().localPosition(), (Vec3{11, 7, 3}));
    EXPECT_FALSE(tweens().isTweening(object));
}

TEST_F(Tweens, StartValuesAreTakenWhenTheDelayEnds) {
    // After 0.3 s and 0.7 s, the 0.5 s delay leaves 0.5 s of run. InQuad turns that half into
    // 0.25, so the scale is 2 + (3 - 2) * 0.25 = 2.25.
    tweens().scale(object, {3, 3, 3}, 1.0f).delay(0.5f).ease(Ease::InQuad);
    seconds(0.3);
    EXPECT_EQ(object.transform().localScale(), Vec3::one());
    object.transform().setLocalScale({2, 2, 2});  // changed during the delay: the tween starts from here
    seconds(0.7);                                 // 0.5 s into the run
    EXPECT_NEAR(object.transform().localScale().x, 2 + 1 * 0.25f, 1e-4);
    seconds(0.6);
    EXPECT_EQ(object.transform().localScale(), (Vec3{3, 3, 3}));
}

// A ping-pong cycle is one pass in one direction, so two cycles end back at 0 and three end at 10.
// A restart shows the new cycle's start at an inner boundary (0 at 1.0 s), but the last cycle ends
// on 10. With a count of 0, ping-pong goes on without end, while Loop::None still makes its single
// pass.
TEST_F(Tweens, LoopsRestartOrSwingAndEndAfterTheirCycles) {
    struct Case {
        Loop loop;
        int cycles;
        std::vector<float> expected;  // value after each 0.5 s
        bool endsAfterwards;
    } cases[] = {
        {Loop::None, 0, {5, 10, 10, 10}, true},
        {Loop::Restart, 2, {5, 0, 5, 10}, true},
        {Loop::PingPong, 2, {5, 10, 5, 0}, true},
        {Loop::PingPong, 3, {5, 10, 5, 0, 5, 10}, true},
        {Loop::PingPong, 0, {5, 10, 5, 0, 5, 10, 5, 0}, false},
    };
    for (const Case& c : cases) {
        // Loop kind times ten plus the cycle count gives each row its own number in a failure
        // message.
        SCOPED_TRACE(static_cast<int>(c.loop) * 10 + c.cycles);
        float value = -1;
        int completions = 0;
        auto tween = tweens().value(0, 10, 1.0f, [&](float v) { value = v; }).loop(c.loop, c.cycles).onComplete([&] {
            ++completions;
        });
        for (float expected : c.expected) {
            seconds(0.5);
            EXPECT_NEAR(value, expected, 1e-4);
        }
        EXPECT_EQ(completions, c.endsAfterwards ? 1 : 0);
        EXPECT_EQ(tween.active(), !c.endsAfterwards);
        // The callbacks hold references to `value` and `completions`, which die with this pass of
        // the loop. The endless tween would otherwise write to them while the next case runs.
        tween.stop();
    }
}

TEST_F(Tweens, UpdatesComeEachFrameAfterTheDelayAndTheLastOneBeforeCompletion) {
    tweens()
        .moveLocalY(object, 1, 0.2f)
        .delay(0.1f)
        .onUpdate([&](float progress) { events.push_back("update " + std::to_string(progress).substr(0, 3)); })
        .onComplete([&] {
            events.push_back("complete");
            // A tween made here joins the next frame.
            tweens().value(0, 1, 0.1f, [&](float) { events.push_back("next"); });
        });
    // Frame 1 uses up the delay and reports progress 0.0, frames 2 and 3 report 0.5 and 1.0, and
    // the tween made on completion runs its whole 0.1 s in frame 4. Frame 5 shows that nothing
    // follows.
    frames(5, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"update 0.0", "update 0.5", "update 1.0", "complete", "next"}));
}

// At scale 0 only the unscaled tween advances, to 0.5. Then 0.2 s at scale 2 adds 0.4 to the
// scaled one and 0.2 to the other.
TEST_F(Tweens, UnscaledTweensKeepGoingAtTimeScaleZero) {
    float scaled = 0, unscaled = 0;
    tweens().value(0, 1, 1.0f, [&](float v) { scaled = v; });
    tweens().value(0, 1, 1.0f, [&](float v) { unscaled = v; }).unscaledTime();
    engine::TimeControl clock = engine.takeTimeControl();
    clock.setTimeScale(0);
    seconds(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    clock.setTimeScale(2);
    seconds(0.2);
    EXPECT_NEAR(scaled, 0.4f, 1e-4);
    EXPECT_NEAR(unscaled, 0.7f, 1e-4);
}

TEST_F(Tweens, StoppingOrCompletingByTargetLeavesOtherTweensAlone) {
    auto& other = engine.createObject("other");
    tweens().moveLocalX(object, 10, 1.0f).onComplete([&] { events.push_back("move done"); });
    tweens().rotateLocal(object, {0, 90, 0}, 1.0f).onComplete([&] { events.push_back("turn done"); });
    auto otherTween = tweens().moveLocalX(other, 10, 1.0f).onComplete([&] { events.push_back("other done"); });
    seconds(0.5);

    // Completing by target puts both tweens on their end values and runs their callbacks within
    // this call, without waiting for a frame.
    tweens().complete(object);
    EXPECT_EQ(events, (std::vector<std::string>{"move done", "turn done"}));
    EXPECT_EQ(object.transform().localPosition().x, 10);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 90, 1e-3);

    tweens().stop(other);
    seconds(1);
    EXPECT_FALSE(otherTween.active());
    EXPECT_NEAR(other.transform().localPosition().x, 5, 1e-4);  // stays where it was stopped
    // Still the two events from complete(): a stopped tween never calls its completion callback.
    EXPECT_EQ(events.size(), 2u);
}

// The object is destroyed before any frame runs, so neither the move nor the value tween tied to
// it may call back even once. An inactive target only pauses its tween: 0.5 s before and 0.5 s
// after the 2 s pause make up the full second.
TEST_F(Tweens, TweensOfADestroyedTargetEndSilentlyAndInactiveTargetsHold) {
    auto& doomed = engine.createObject("doomed");
    tweens().moveLocalX(doomed, 10, 1.0f).onUpdate([&](float) { events.push_back("update"); }).onComplete([&] {
        events.push_back("complete");
    });
    tweens().value(doomed, 0, 1, 1.0f, [&](float) { events.push_back("owned update"); });
    engine.destroyImmediate(doomed);
    seconds(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens().count(), 0u);

    tweens().moveLocalX(object, 10, 1.0f);
    seconds(0.5);
    object.setActive(false);
    seconds(2);
    EXPECT_TRUE(tweens().isTweening(object));
    object.setActive(true);
    seconds(0.5);
    EXPECT_EQ(object.transform().localPosition().x, 10);
}

// The two sprites start at 0.8 and 1, yet both read 0.4 halfway, since one value is computed from
// the first and written to both. A fade from its own alpha would leave the outline at 0.5.
TEST_F(Tweens, AlphaFadesEveryAlphaTargetFromTheFirstOnesAlpha) {
    auto& sprite = object.addComponent<FadingSprite>();
    auto& outline = object.addComponent<FadingSprite>();
    sprite.setAlpha(0.8f);
    float reported = -1;
    tweens().alpha(object, 0, 1.0f).onUpdate([&](float a) { reported = a; });
    seconds(0.5);
    EXPECT_NEAR(sprite.alpha(), 0.4f, 1e-4);
    EXPECT_NEAR(outline.alpha(), 0.4f, 1e-4);
    EXPECT_NEAR(reported, 0.4f, 1e-4);
    seconds(0.6);
    EXPECT_EQ(sprite.alpha(), 0);
}

// Start and end are both 1, so the 0 read before the frame proves that creating the tween does not
// call the setter.
TEST_F(Tweens, ZeroDurationJumpsToTheEndOnTheNextStep) {
    float alpha = 0;
    tweens().value(1, 1, 0, [&](float v) { alpha = v; }).ease(Ease::OutCirc).onComplete([&] {
        events.push_back("done");
    });
    EXPECT_EQ(alpha, 0);
    frames(1);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

// From 350 to 10 the shorter way is 20 degrees up through 360, so halfway is 0; the long way down
// would pass 180. Turning by 360 ends where it starts, yet must make the full turn, so halfway
// from 10 is 190.
TEST_F(Tweens, RotationTakesTheShorterWayUnlessTurningBy) {
    object.transform().setLocalEulerAngles({0, 350, 0});
    tweens().rotateLocal(object, {0, 10, 0}, 1.0f);
    seconds(0.5);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 0, 1e-3);
    seconds(0.6);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 10, 1e-3);

    tweens().rotateLocalBy(object, {0, 360, 0}, 1.0f);
    seconds(0.5);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 190, 1e-3);
}

// The first tween's completion finishes another tween and then clears the whole system while the
// system is still stepping its tweens. The second lasts 10 s, so within three frames only
// complete() can bring y to 5. Its id is copied into the callback.
TEST_F(Tweens, CompletingFromACallbackDuringTheStepIsSafe) {
    auto second = tweens().moveLocalY(object, 5, 10.0f).onComplete([&] { events.push_back("second"); });
    tweens().value(0, 1, 0.1f, [](float) {}).onComplete([&, id = second.id()] {
        events.push_back("first");
        tweens().complete(id);
        tweens().stopAll();
    });
    frames(3, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(object.transform().localPosition().y, 5);
    EXPECT_EQ(tweens().count(), 0u);
}

}  // namespace
