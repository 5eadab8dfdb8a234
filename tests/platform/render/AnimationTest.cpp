/*
 * Checks keyframe animation from single tracks up to the component that plays clips on an object.
 * Tests build clips in code, let frames advance them and read the result from the transform or a
 * sprite's colour. The sliding clip moves x by 5 per second of clip time, so a position tells
 * directly how far the clip has played. Each component keeps a state per clip, with its time,
 * speed and wrap mode.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using engine::Vec3;
using engine::render::AnimatedProperty;
using engine::render::Animation;
using engine::render::AnimationClip;
using engine::render::Color;
using engine::render::WrapMode;

// Slides x from 0 to 10 over two seconds. (Frames here are at most 0.25 s: the engine caps a frame's step.)
std::shared_ptr<AnimationClip> slide(WrapMode mode, std::string name = "slide") {
    auto clip = std::make_shared<AnimationClip>(std::move(name), mode);
    clip->track(AnimatedProperty::LocalPosition).key(0, Vec3{0, 0, 0}).key(2, Vec3{10, 0, 0});
    return clip;
}

class Animations : public testing_support::EngineTest {
protected:
    Animation& animate(std::shared_ptr<AnimationClip> clip) {
        auto& animation = object.addComponent<Animation>();
        // The clip must be added before play(), which is called here without a name and starts the
        // clip just added.
        animation.addClip(std::move(clip));
        animation.play();
        return animation;
    }
    float x() const { return object.transform().localPosition().x; }

    engine::GameObject& object = engine.createObject("Flyer");
};

TEST(AnimationTracks, InterpolateBetweenKeysAndHoldOutsideThem) {
    AnimationClip clip("c");
    // Keys are sorted by time as they are added, and the clip's length is the time of the latest
    // key, here 3.
    auto& track = clip.track(AnimatedProperty::Alpha).key(1, 0.5f).key(0, 0.f).key(3, 1.f);  // out of order
    EXPECT_FLOAT_EQ(clip.length(), 3);
    EXPECT_FLOAT_EQ(track.evaluate(-1).x, 0);
    EXPECT_FLOAT_EQ(track.evaluate(0.5f).x, 0.25f);
    // Halfway between the keys at 1 and 3, which gives (0.5 + 1) / 2 = 0.75.
    EXPECT_FLOAT_EQ(track.evaluate(2).x, 0.75f);
    EXPECT_FLOAT_EQ(track.evaluate(9).x, 1);
    track.key(1, 0.f);  // replaces the key at 1
    EXPECT_EQ(track.keys().size(), 3u);
    EXPECT_FLOAT_EQ(track.evaluate(1).x, 0);
}

TEST(AnimationTracks, WrapModesFoldTimeIntoTheClip) {
    struct Case {
        WrapMode mode;
        float time, expected;
    };
    // The clip is 2 long. Loop takes 5 to 1 and wraps -0.5 round to 1.5; PingPong runs back after
    // 2, so 3 becomes 1, and repeats every 4, so 5 becomes 1 as well.
    for (Case c : {Case{WrapMode::Loop, 5, 1}, Case{WrapMode::Loop, -0.5f, 1.5f}, Case{WrapMode::PingPong, 3, 1},
                   Case{WrapMode::PingPong, 5, 1}, Case{WrapMode::ClampForever, 7, 2}, Case{WrapMode::Once, -1, 0}})
        EXPECT_FLOAT_EQ(engine::render::wrapTime(c.time, 2, c.mode), c.expected) << static_cast<int>(c.mode);
}

TEST_F(Animations, PlayingClipAdvancesWithScaledTimeAndSpeed) {
    auto& animation = animate(slide(WrapMode::Loop));
    frames(2, 0.25);
    EXPECT_FLOAT_EQ(x(), 2.5f);
    animation.state("slide")->speed = 2;
    frames(2, 0.25);
    // Half a second at double speed adds 1 s to the 0.5 s already played: 1.5 * 5 = 7.5.
    EXPECT_FLOAT_EQ(x(), 7.5f);
    frames(3, 0.25);  // 3 s into a 2 s loop
    EXPECT_FLOAT_EQ(x(), 5);
    // Normalised time keeps counting through the loops: 3 s over a length of 2 is 1.5, although
    // the pose shown is that of 1 s.
    EXPECT_FLOAT_EQ(animation.state("slide")->normalizedTime(), 1.5f);
    engine::TimeControl clock = engine.takeTimeControl();
    clock.setTimeScale(0);
    frames(3, 0.25);
    EXPECT_FLOAT_EQ(x(), 5);
}

TEST_F(Animations, AOnceClipEndsOnItsLastPoseAndRewinds) {
    auto& animation = animate(slide(WrapMode::Once));
    // These frames add up to 2.25 s, a little past the clip's end at 2 s.
    frames(9, 0.25);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FALSE(animation.isPlaying());
    // Only the clock rewinds; the object keeps its last pose at x = 10.
    EXPECT_FLOAT_EQ(animation.state("slide")->time, 0);

    auto& clamped = *animation.state("slide");
    // The mode is changed on the state, and this takes effect although the clip was made as Once.
    clamped.wrapMode = WrapMode::ClampForever;
    animation.play();
    frames(9, 0.25);
    EXPECT_TRUE(animation.isPlaying());  // holds the end and keeps counting
    EXPECT_FLOAT_EQ(x(), 10);
    // The pose is clamped but the time is not: 2.25 / 2 = 1.125.
    EXPECT_FLOAT_EQ(clamped.normalizedTime(), 1.125f);
}

TEST_F(Animations, TheDefaultClipPlaysByItselfWhenItsSceneLoads) {
    engine::registerScene("animated", [](engine::Scene&) {
        // Nothing here calls play(); the component has to start the clip itself.
        auto& animation = engine::createObject("Sign").addComponent<Animation>();
        animation.addClip(slide(WrapMode::Loop, "idle"));
    });
    engine.loadSceneNow("animated");
    auto* animation = engine.find<Animation>();
    ASSERT_TRUE(animation);
    EXPECT_TRUE(animation->isPlaying("idle"));
}

TEST_F(Animations, AClipAtSpeedZeroIsDrivenByHandThroughNormalisedTime) {
    auto& animation = animate(slide(WrapMode::Once));
    auto& progress = *animation.state("slide");
    // At speed 0 the frames still apply the pose but do not advance the time, so whatever is set
    // by hand is shown.
    progress.speed = 0;
    for (float p : {0.f, 0.3f, 1.f, 0.6f}) {
        progress.setNormalizedTime(p);
        frames(1);
        EXPECT_FLOAT_EQ(x(), 10 * p);
        // Even at 1 the Once clip does not end, so it can be moved back to 0.6 afterwards.
        EXPECT_TRUE(animation.isPlaying());
    }
}

TEST_F(Animations, StopRewindsAndSampleShowsTheCurrentPoseAtOnce) {
    auto& animation = animate(slide(WrapMode::Loop));
    frames(4, 0.25);
    animation.stop();
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_FLOAT_EQ(x(), 5);  // the pose stays until sampled
    animation.sample();
    EXPECT_FLOAT_EQ(x(), 0);
    animation.state("slide")->setNormalizedTime(0.5f);
    animation.sample();
    // sample() applies the state's time without a frame and even though nothing is playing.
    EXPECT_FLOAT_EQ(x(), 5);
}

TEST_F(Animations, PlayingAnotherClipStopsTheFirstAndUnknownNamesAreRefused) {
    auto& animation = animate(slide(WrapMode::Loop));
    auto rise = std::make_shared<AnimationClip>("rise", WrapMode::Loop);
    // This clip animates the scale and not the position, so its effect can be told apart from the
    // slide's.
    rise->track(AnimatedProperty::LocalScale).key(0, Vec3{1, 1, 1}).key(1, Vec3{3, 3, 3});
    animation.addClip(rise);
    frames(2, 0.25);
    EXPECT_TRUE(animation.play("rise"));
    EXPECT_FALSE(animation.isPlaying("slide"));
    EXPECT_FLOAT_EQ(animation.state("slide")->time, 0);
    frames(2, 0.25);
    // Half a second into a 1 s clip puts the scale midway between 1 and 3.
    EXPECT_FLOAT_EQ(object.transform().localScale().y, 2);

    testing_support::LogCapture log;
    EXPECT_FALSE(animation.play("fall"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Flyer has no clip \"fall\""));
    // A refused name must leave the current clip running.
    EXPECT_TRUE(animation.isPlaying("rise"));
}

TEST_F(Animations, ColourAndAlphaTracksTintRenderersOfTheTargetChild) {
    auto& label = engine.createObject("Label", &object.transform());
    auto& sprite = label.addComponent<engine::render::SpriteRenderer>();
    auto fade = std::make_shared<AnimationClip>("fade");
    fade->track(AnimatedProperty::Color, "Label").key(0, Color{1, 0, 0, 1}).key(1, Color{0, 0, 1, 1});
    fade->track(AnimatedProperty::Alpha, "Label").key(0, 1.f).key(1, 0.f);
    // A track whose target child does not exist must not keep the other tracks from being applied.
    fade->track(AnimatedProperty::LocalPosition, "Missing").key(0, Vec3{1, 1, 1});  // skipped
    animate(fade);
    frames(1, 0.25);
    // A quarter of the way, red has fallen to 0.75 and blue risen to 0.25. The fourth value comes
    // from the Alpha track, since both colour keys have an alpha of 1.
    EXPECT_EQ(sprite.color(), (Color{0.75f, 0, 0.25f, 0.75f}));
}

}  // namespace
