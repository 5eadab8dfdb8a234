/*
 * Drives the OpenAL device and its voices without a sound card, and compares streamed playback
 * with playback of the fully decoded clip by recording both to WAV files. A test fills a VoiceMix,
 * applies it to a voice and reads the source's state back from OpenAL itself. The mix's cue
 * decides what apply does: a new cue starts over or stops, while an unchanged one just pauses,
 * resumes or leaves a finished sound alone. Tests that cannot open the output they need are
 * skipped.
 */
#include <AL/al.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLoading.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/audio/OpenAlVoice.h"
#include "platform/audio/VorbisStream.h"

namespace {

// OpenAL Soft's null output mixes into nothing: the real device code runs with no sound card.
[[maybe_unused]] const bool kNullOutput = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

using engine::audio::AudioBackend;
using engine::audio::OpenAlDevice;
using engine::audio::OpenAlVoice;
using engine::audio::VoiceMix;

// The clip is silent, since its samples are value-initialised to zero. Seconds are cut to whole
// frames before the channels are multiplied in: clipOf(10, 2) has 80000 frames and 160000 samples.
std::shared_ptr<const engine::audio::AudioClip> clipOf(double seconds, int channels = 1) {
    return std::make_shared<const engine::audio::AudioClip>(
        "clip", 8000, channels, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000) * channels));
}

// The reason for a failure is dropped; callers skip their test when they get null.
std::unique_ptr<OpenAlDevice> openNullOutput() {
    std::string error;
    return OpenAlDevice::open({}, error);
}

ALint stateOf(const OpenAlVoice& voice) {
    // Zero is none of OpenAL's source states, so a query that fails cannot pass for one of the
    // expected states.
    ALint state = 0;
    alGetSourcei(voice.source(), AL_SOURCE_STATE, &state);
    return state;
}

float floatOf(const OpenAlVoice& voice, ALenum what) {
    ALfloat value = 0;
    alGetSourcef(voice.source(), what, &value);
    return value;
}

TEST(OpenAl, AMissingOutputFallsBackToSilenceWithALogLine) {
    testing_support::LogCapture log;
    auto device = engine::audio::openDevice(AudioBackend::OpenAl, "no such output");
    EXPECT_STREQ(device->name(), "silent");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning,
                             "audio: no sound output named \"no such output\"; sounds play silently"));
}

TEST(OpenAl, VoicesFollowTheirMixes) {
    auto device = openNullOutput();
    if (!device) GTEST_SKIP() << "this OpenAL has no null output";
    auto made = device->createVoice();
    auto& voice = dynamic_cast<OpenAlVoice&>(*made);
    // An assertion that ends the test, because the queries below go through this source.
    ASSERT_NE(voice.source(), 0u);
    // Ten seconds leave room for the offsets 2 and 5 used below without the clip running out.
    voice.setClip(clipOf(10));

    VoiceMix mix;
    mix.cue = 1;
    mix.sounding = true;
    mix.position = 2;
    mix.gain = 0.25f;
    mix.pitch = 1.5f;
    mix.loop = true;
    voice.apply(mix);
    EXPECT_EQ(stateOf(voice), AL_PLAYING);
    // The output keeps consuming sound after apply, so the offset may already have moved on. At
    // pitch 1.5 the tolerance of 0.1 allows for about 67 ms of real time.
    EXPECT_NEAR(floatOf(voice, AL_SEC_OFFSET), 2, 0.1);
    EXPECT_FLOAT_EQ(floatOf(voice, AL_GAIN), 0.25f);
    EXPECT_FLOAT_EQ(floatOf(voice, AL_PITCH), 1.5f);

    mix.sounding = false;  // paused, or held by a pause of all audio
    voice.apply(mix);
    EXPECT_EQ(stateOf(voice), AL_PAUSED);
    mix.sounding = true;
    voice.apply(mix);
    EXPECT_EQ(stateOf(voice), AL_PLAYING);

    mix.cue = 2;  // a jump: start over from the new position
    mix.position = 5;
    voice.apply(mix);
    EXPECT_NEAR(floatOf(voice, AL_SEC_OFFSET), 5, 0.1);

    // A new cue that is not sounding means stop; the same cue not sounding, as above, means pause.
    mix.cue = 3;  // stopped
    mix.sounding = false;
    voice.apply(mix);
    EXPECT_EQ(stateOf(voice), AL_STOPPED);
}

TEST(OpenAl, AVoiceThatRanOutIsNotStartedAgainUntilTheNextCue) {
    auto device = openNullOutput();
    if (!device) GTEST_SKIP() << "this OpenAL has no null output";
    auto made = device->createVoice();
    auto& voice = dynamic_cast<OpenAlVoice&>(*made);
    voice.setClip(clipOf(10, 2));
    VoiceMix mix;
    mix.cue = 1;
    mix.sounding = true;
    voice.apply(mix);
    // Stopping the source behind the voice's back leaves it in AL_STOPPED, the same state as when
    // a clip plays to its end.
    alSourceStop(voice.source());  // the card got to the end first
    // A pause and a resume under the old cue must not reach alSourcePlay, which would start a
    // stopped source again from the beginning and repeat a finished sound.
    mix.sounding = false;
    voice.apply(mix);
    mix.sounding = true;
    voice.apply(mix);
    EXPECT_EQ(stateOf(voice), AL_STOPPED);
    mix.cue = 2;
    voice.apply(mix);
    EXPECT_EQ(stateOf(voice), AL_PLAYING);
}

// The same clip decoded whole, from its stream.
std::shared_ptr<const engine::audio::AudioClip> decodedWhole(const std::shared_ptr<const engine::audio::AudioClip>& clip) {
    engine::audio::VorbisStream stream(clip);
    // Room for the whole clip first, then trimmed to what was really decoded. The read returns
    // frames, hence the multiplication by the channel count in both places.
    std::vector<std::int16_t> samples(clip->frames() * static_cast<std::size_t>(clip->channels()));
    samples.resize(stream.read(samples) * static_cast<std::size_t>(clip->channels()));
    return std::make_shared<const engine::audio::AudioClip>("whole", clip->sampleRate(), clip->channels(),
                                                            std::move(samples));
}

// What a voice playing the clip from `position` for `seconds` sounds like, rendered frame by frame.
std::vector<std::int16_t> recorded(const std::shared_ptr<const engine::audio::AudioClip>& clip, double position,
                                   bool loop, double seconds) {
    testing_support::TempDir dir;
    {
        // The inner scope ends the voice and then the device before the take is loaded, so the
        // recording is no longer being written when it is read.
        std::string error;
        auto device = OpenAlDevice::openRecording(dir / "take.wav", error);
        if (!device) return {};
        auto voice = device->createVoice();
        voice->setClip(clip);
        VoiceMix mix;
        mix.cue = 1;
        mix.sounding = true;
        mix.position = position;
        mix.loop = loop;
        // Time moves in steps of a sixtieth of a second, as in a frame loop, and by advance rather
        // than by a clock. The cue stays 1, so applying the same mix again does not restart the
        // sound.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            voice->apply(mix);
            device->advance(1.0 / 60);
        }
    }
    auto take = engine::audio::loadClip(dir / "take.wav");
    return take ? take->samples() : std::vector<std::int16_t>{};
}

TEST(OpenAl, AStreamedClipSoundsAsTheWholeDecodedClipDoesAndDecodesOnlyWhilePlayed) {
    auto music = engine::audio::loadSoundAsset("music_menu.ogg");
    auto tone = engine::audio::loadSoundAsset("tone.ogg");
    ASSERT_TRUE(music && tone);
    ASSERT_TRUE(music->streamed() && music->samples().empty());
    // Loading alone must leave no decoder open; the check is repeated after the recordings to show
    // that their streams were closed.
    EXPECT_EQ(engine::audio::VorbisStream::open(), 0);
    struct Case {
        std::shared_ptr<const engine::audio::AudioClip> clip;
        double position;
        bool loop;
        double seconds;
    } cases[] = {
        {music, 0, false, 2},  // several buffers
        {music, 5, false, 1},  // a jump into the clip
        {tone, 0, true, 2},    // looped over four times
        {tone, 0.2, false, 1},  // runs out
    };
    for (const Case& c : cases) {
        const auto streamed = recorded(c.clip, c.position, c.loop, c.seconds);
        // An empty take means that the recording device did not open or the file could not be
        // loaded.
        if (streamed.empty()) GTEST_SKIP() << "this OpenAL cannot record";
        const auto whole = recorded(decodedWhole(c.clip), c.position, c.loop, c.seconds);
        ASSERT_EQ(streamed.size(), whole.size());
        // OpenAL's resampler starts a jump into a whole clip with what precedes it: the first
        // frames of a jump may differ.
        constexpr std::size_t kSettled = 44100 * 2 / 30;
        // The first 44100 * 2 / 30 = 2940 samples are skipped, a thirtieth of a second in 44100 Hz
        // stereo. Two silent takes would match perfectly, so loud has to prove that something was
        // heard; worst allows for rounding differences of up to 2.
        int worst = 0, loud = 0;
        for (std::size_t i = kSettled; i < whole.size(); ++i) {
            worst = std::max(worst, std::abs(streamed[i] - whole[i]));
            loud = std::max(loud, std::abs(int{whole[i]}));
        }
        EXPECT_GT(loud, 1000) << c.clip->name() << " at " << c.position;
        EXPECT_LE(worst, 2) << c.clip->name() << " at " << c.position;
    }
    EXPECT_EQ(engine::audio::VorbisStream::open(), 0);  // each voice's stream went with it
}

// Chooses OpenAL for the engines made while it lives.
struct PreferOpenAl {
    PreferOpenAl() { engine::audio::preferBackend(AudioBackend::OpenAl); }
    // Goes back to the silent backend even when a failed assertion leaves the test early, so
    // engines made later do not open OpenAL.
    ~PreferOpenAl() { engine::audio::preferBackend(AudioBackend::Silent); }
};

TEST(OpenAl, SourcesKeepTheSameTimingOnARealDevice) {
    // The probing device is a temporary that is closed again within the condition, before the
    // engine opens its own.
    if (!openNullOutput()) GTEST_SKIP() << "this OpenAL has no null output";
    // Must come before the engine, which takes its backend when it is made; it is also destroyed
    // after it.
    PreferOpenAl openAl;
    engine::Engine world;
    auto& source = world.createObject("speaker").addComponent<engine::audio::AudioSource>();
    EXPECT_STREQ(engine::audio::audioSystem().device().name(), "OpenAL");
    source.setClip(clipOf(1));
    source.setSpatialBlend(1);
    source.play();
    // Playback time follows the world's steps and not the sound card: three steps of 0.25 give
    // 0.75, and the fourth reaches the clip's one second and ends it, however quickly the loop
    // runs.
    for (int i = 0; i < 3; ++i) world.step(0.25);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    world.step(0.25);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
