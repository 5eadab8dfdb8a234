/*
 * Checks audio sources against engine time on the silent device, where playback can be followed
 * only through isPlaying() and time(). The fixture holds one source and a clip of 1 s, and the
 * tests move time on in frames of 0.25 s. They cover starting, pausing, looping, delays and
 * one-shots, then what holds or stops a source from outside, and finally copying, listeners and
 * the limits of the settings.
 */
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;

// A silent clip of the given length at 1 kHz.
std::shared_ptr<const AudioClip> clipOf(double seconds, const char* name = "clip") {
    // One channel at 1000 samples a second, so 1 s is 1000 samples. The vector fills them with
    // zeros, which is silence.
    return std::make_shared<const AudioClip>(name, 1000, 1,
                                             std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)));
}

// Frames of 0.25 s, which add up exactly.
class Sources : public testing_support::EngineTest {
protected:
    // The frame count is cut to an int, so s should be a multiple of 0.25: 0.75 gives 3 frames,
    // but 0.3 would give only 1.
    void seconds(double s) { frames(static_cast<int>(s * 4), 0.25); }

    // The base class is constructed before this member, so the engine already exists when the
    // initialiser uses it.
    AudioSource& source = engine.createObject("speaker").addComponent<AudioSource>();
    std::shared_ptr<const AudioClip> second = clipOf(1);
};

TEST_F(Sources, TheSilentDeviceIsTheDefault) { EXPECT_STREQ(engine::audio::audioSystem().device().name(), "silent"); }

TEST_F(Sources, AClipEndsAfterItsLengthOfEngineTimeAndReadsZeroAgain) {
    source.setClip(second);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    seconds(0.75);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    seconds(0.25);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
}

TEST_F(Sources, PausingHoldsTheTimeAndUnpauseGoesOnFromThere) {
    source.setClip(second);
    source.play();
    seconds(0.5);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    seconds(2);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    // The 2 s spent paused do not count: the clip goes on from 0.5 and reads 0.75 after one more
    // frame.
    source.unpause();
    seconds(0.25);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(Sources, LoopingWrapsAndPitchSetsTheSpeed) {
    source.setClip(second);
    source.setLoop(true);
    source.play();
    seconds(2.5);
    EXPECT_TRUE(source.isPlaying());
    // 2.5 s on a 1 s clip is two full rounds and 0.5 s of the third.
    EXPECT_FLOAT_EQ(source.time(), 0.5f);

    source.setLoop(false);
    source.setPitch(2);
    // Without the stop, the source could still be partway through the looped clip; now play()
    // starts it from zero at the new pitch.
    source.stop();
    source.play();
    seconds(0.25);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    seconds(0.25);
    EXPECT_FALSE(source.isPlaying());  // a 1 s clip lasts 0.5 s at pitch 2
}

TEST_F(Sources, ADelayedPlayWaitsAsPlayingAndThenRunsTheWholeClip) {
    source.setClip(second);
    source.playDelayed(0.5f);
    seconds(0.5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    // The delay is not part of the clip's time: 1.25 s after the call, less 0.5 s of waiting,
    // reads 0.75, and the clip ends at 1.5 s.
    seconds(0.75);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    seconds(0.25);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Sources, PlayStartsFromTheSetTimeOrRestartsAPlayingClip) {
    source.setClip(second);
    source.setTime(0.5f);
    source.play();
    seconds(0.25);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    // On a stopped source play() keeps the time that was set, but on one already playing it starts
    // again from zero.
    source.play();
    EXPECT_EQ(source.time(), 0);
    seconds(0.25);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    source.setClip(clipOf(2));
    EXPECT_EQ(source.time(), 0);
}

TEST_F(Sources, AudioFollowsRealTimeAndStandsStillWhilePaused) {
    source.setClip(clipOf(10));
    source.play();
    engine::TimeControl clock = engine.takeTimeControl();
    clock.setTimeScale(0);  // the game's pause does not stop sounds by itself
    seconds(1);
    EXPECT_FLOAT_EQ(source.time(), 1);

    // The listener's pause is shared by all sources and not tied to this one, so it is lifted
    // again below.
    engine::audio::AudioListener::setPaused(true);
    seconds(1);
    EXPECT_FLOAT_EQ(source.time(), 1);
    EXPECT_TRUE(source.isPlaying());  // held, not paused by the game
    engine::audio::AudioListener::setPaused(false);

    // Holds the sound as the listener's pause does. Of the 4 s that pass in this test, only the
    // first and the last count, so the time ends at 2.
    engine.applicationPause(true);
    seconds(1);
    EXPECT_FLOAT_EQ(source.time(), 1);
    engine.applicationPause(false);
    seconds(1);
    EXPECT_FLOAT_EQ(source.time(), 2);
}

TEST_F(Sources, OneShotsPlayOverTheClipAndCountAsPlaying) {
    source.setClip(clipOf(2));
    source.playOneShot(second);
    EXPECT_TRUE(source.isPlaying());
    // time() follows the source's own clip, which has not been started, although the one-shot
    // makes isPlaying() true.
    EXPECT_EQ(source.time(), 0);
    seconds(0.5);
    source.play();
    source.playOneShot(second);
    seconds(0.75);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    // The second one-shot has 0.25 s left here, so isPlaying() turns false only because stop()
    // ends one-shots along with the clip.
    source.stop();
    EXPECT_FALSE(source.isPlaying());

    source.playOneShot(second);
    seconds(1);
    EXPECT_FALSE(source.isPlaying());
    // Playing a one-shot does not replace the source's clip, which is still the one of 2 s.
    EXPECT_EQ(source.clip()->length(), 2);
}

TEST_F(Sources, DisabledSourcesStopAndRefuseToPlay) {
    source.setClip(second);
    source.play();
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    testing_support::LogCapture log;
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "a disabled audio source cannot play (on speaker)"));

    // With play-on-awake set, enabling the source is enough to start it, with no call to play().
    source.setPlayOnAwake(true);
    source.setEnabled(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(Sources, ClipsPlayedAtAPointRemoveTheirObjectWhenDone) {
    std::size_t before = engine.objectCount();
    AudioSource::playClipAtPoint(second, {3, 0, 0}, 0.5f);
    ASSERT_EQ(engine.objectCount(), before + 1);
    auto* played = engine.findObject("One shot audio");
    ASSERT_TRUE(played);
    EXPECT_EQ(played->transform().position(), (engine::Vec3{3, 0, 0}));
    EXPECT_TRUE(played->getComponent<AudioSource>()->isPlaying());
    // The object must outlast the sound: it is still there at 0.75 s and gone by 1.25 s, a frame
    // after the clip's end at 1 s.
    seconds(0.75);
    EXPECT_EQ(engine.objectCount(), before + 1);
    seconds(0.5);
    EXPECT_EQ(engine.objectCount(), before);
}

TEST_F(Sources, ACopyTakesTheSettingsButNotThePlayback) {
    source.setClip(second);
    source.setVolume(0.4f);
    source.setPitch(1.5f);
    source.setLoop(true);
    source.setSpatialBlend(1);
    source.setRollOff(engine::audio::RollOff::Linear);
    source.setMaxDistance(30);
    source.play();
    // The copy is made while the original is playing, so its own silence shows that playback is
    // not carried over.
    auto& copy = *engine.instantiate(source.gameObject()).getComponent<AudioSource>();
    EXPECT_EQ(copy.clip(), second);
    EXPECT_FLOAT_EQ(copy.volume(), 0.4f);
    EXPECT_FLOAT_EQ(copy.pitch(), 1.5f);
    EXPECT_TRUE(copy.loop());
    EXPECT_EQ(copy.rollOff(), engine::audio::RollOff::Linear);
    EXPECT_FLOAT_EQ(copy.maxDistance(), 30);
    EXPECT_FALSE(copy.isPlaying());
    copy.play();
    seconds(0.5);
    // 0.5 s at the copied pitch of 1.5 is 0.75 s of the clip.
    EXPECT_FLOAT_EQ(copy.time(), 0.75f);
}

TEST_F(Sources, SourcesAreHeardFromTheFirstEnabledListener) {
    auto& off = engine.createObject("off").addComponent<engine::audio::AudioListener>();
    // This listener was created first, so being disabled is what makes the system pass over it and
    // use the other one's position.
    off.setEnabled(false);
    auto& ears = engine.createObject("ears");
    ears.transform().setPosition({1, 2, 3});
    ears.addComponent<engine::audio::AudioListener>();
    EXPECT_EQ(engine::audio::audioSystem().listenerPose().position, (engine::Vec3{1, 2, 3}));
    engine.destroyImmediate(ears);
    // With no enabled listener left, the position falls back to the origin.
    EXPECT_EQ(engine::audio::audioSystem().listenerPose().position, engine::Vec3{});
}

TEST_F(Sources, SettingsStayInRange) {
    // Values out of range are moved to the nearest limit and not refused: 15 becomes 1 and -1
    // becomes 0, and a pitch of 10 becomes 3.
    source.setVolume(15);
    EXPECT_EQ(source.volume(), 1);
    source.setVolume(-1);
    EXPECT_EQ(source.volume(), 0);
    source.setPitch(10);
    EXPECT_EQ(source.pitch(), 3);
    source.setSpatialBlend(2);
    EXPECT_EQ(source.spatialBlend(), 1);
    engine::audio::AudioListener::setVolume(3);
    EXPECT_EQ(engine::audio::AudioListener::volume(), 1);
}

}  // namespace
