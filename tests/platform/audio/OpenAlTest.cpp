#include <AL/al.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/audio/OpenAlVoice.h"

namespace {

// OpenAL Soft's null output mixes into nothing: the real device code runs with no sound card.
[[maybe_unused]] const bool kNullOutput = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

using engine::audio::AudioBackend;
using engine::audio::OpenAlDevice;
using engine::audio::OpenAlVoice;
using engine::audio::VoiceMix;

std::shared_ptr<const engine::audio::AudioClip> clipOf(double seconds, int channels = 1) {
    return std::make_shared<const engine::audio::AudioClip>(
        "clip", 8000, channels, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000) * channels));
}

std::unique_ptr<OpenAlDevice> openNullOutput() {
    std::string error;
    return OpenAlDevice::open({}, error);
}

ALint stateOf(const OpenAlVoice& voice) {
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
    ASSERT_NE(voice.source(), 0u);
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
    alSourceStop(voice.source());  // the card got to the end first
    mix.sounding = false;
    voice.apply(mix);
    mix.sounding = true;
    voice.apply(mix);
    EXPECT_EQ(stateOf(voice), AL_STOPPED);
    mix.cue = 2;
    voice.apply(mix);
    EXPECT_EQ(stateOf(voice), AL_PLAYING);
}

// Chooses OpenAL for the engines made while it lives.
struct PreferOpenAl {
    PreferOpenAl() { engine::audio::preferBackend(AudioBackend::OpenAl); }
    ~PreferOpenAl() { engine::audio::preferBackend(AudioBackend::Silent); }
};

TEST(OpenAl, SourcesKeepTheSameTimingOnARealDevice) {
    if (!openNullOutput()) GTEST_SKIP() << "this OpenAL has no null output";
    PreferOpenAl openAl;
    engine::Engine world;
    auto& source = world.createObject("speaker").addComponent<engine::audio::AudioSource>();
    EXPECT_STREQ(engine::audio::audioSystem().device().name(), "OpenAL");
    source.setClip(clipOf(1));
    source.setSpatialBlend(1);
    source.play();
    for (int i = 0; i < 3; ++i) world.step(0.25);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    world.step(0.25);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
