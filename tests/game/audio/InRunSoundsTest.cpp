#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EngineFixture.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "game/audio/DurvantEffectsSounds.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/audio/RandomSound.h"
#include "game/audio/SoundsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/settings/CurrentSettings.h"

namespace {

using engine::audio::AudioSource;
using Clip = std::shared_ptr<const engine::audio::AudioClip>;
using Speech = DurvantSounds::Speech;
using Sound = DurvantSounds::GeneralGameSounds;

Clip MakeClip(const std::string& name, float seconds) {
    const auto samples = static_cast<std::size_t>(8000 * seconds);
    return std::make_shared<engine::audio::AudioClip>(name, 8000, 1, std::vector<std::int16_t>(samples));
}

std::string ClipName(const AudioSource* source) {
    return source && source->clip() ? source->clip()->name() : std::string();
}

// The run's sound players on one object under the level root, as the main scene has them, with
// the switchboard and the master clock.
class InRunSounds : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::installSettings(nullptr);
        engine.createObject("Time").addComponent<TimeManager>();
        auto& level = engine.createObject("Level");
        level.addComponent<LevelRoot>();
        players = &engine.createObject("SoundPlayers", &level.transform());
        players->setActive(false);
        manager = &players->addComponent<DurvantSoundsManager>();
        sounds = &players->addComponent<DurvantSounds>();
        sounds->ingameMusic = MakeClip("music", 60);
        sounds->wind = MakeClip("wind", 2);
        sounds->firetruckSiren = MakeClip("siren", 2);
        for (auto& clip : sounds->gameSoundClips) clip = MakeClip("game", 5);
        Line(Speech::HelicopterEnter) = {MakeClip("helicopter", 1)};
        Line(Speech::Bolt) = {MakeClip("bolt", 0.5f)};
        sounds->speechReporterFirstPart = {{MakeClip("first_a", 2)}, {MakeClip("first_b", 2)}};
        sounds->speechReporterSecondPart = {{MakeClip("second", 1)}};
        effects = &players->addComponent<DurvantEffectsSounds>();
        effects->Explosions = {MakeClip("boom", 3)};
        players->setActive(true);
    }
    void TearDown() override { engine::installSettings(nullptr); }

    std::vector<Clip>& Line(Speech line) { return sounds->speechClips[static_cast<std::size_t>(line)]; }
    void Seconds(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
    float MusicVolume() const { return sounds->MusicSource()->volume(); }
    static void Pause() { TimeManager::Instance()->MasterSource()->Pause(); }
    static void Resume() { TimeManager::Instance()->MasterSource()->Resume(); }

    engine::GameObject* players = nullptr;
    DurvantSoundsManager* manager = nullptr;
    DurvantSounds* sounds = nullptr;
    DurvantEffectsSounds* effects = nullptr;
};

// The duck as a curve: down at 0.6 a second to 0.1, holding still while the game is paused,
// back up at the same rate; a request during a fade is ignored.
TEST_F(InRunSounds, TheMusicDucksAndComesBackAtSixTenthsASecond) {
    sounds->PlayInGameMusic();
    ASSERT_TRUE(sounds->IsInGameMusicPlaying());
    sounds->StartReduceMusicVolume();
    Seconds(0.5f);
    EXPECT_NEAR(MusicVolume(), 0.7f, 0.03f);
    sounds->StopReduceMusicVolume();  // ignored: the fade down runs
    Pause();
    Seconds(1);
    EXPECT_NEAR(MusicVolume(), 0.7f, 0.03f);
    Resume();
    Seconds(0.5f);
    EXPECT_NEAR(MusicVolume(), 0.4f, 0.03f);
    Seconds(1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.1f);
    EXPECT_FALSE(sounds->IsMusicFading());
    sounds->PlayGeneralGameSound(Sound::Ramp);
    EXPECT_FLOAT_EQ(sounds->GameSource(0)->volume(), 0.5f);  // one-shots are halved under the duck

    sounds->StopReduceMusicVolume();
    Seconds(0.5f);
    EXPECT_NEAR(MusicVolume(), 0.4f, 0.03f);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
    sounds->PlayGeneralGameSound(Sound::Ramp);
    EXPECT_FLOAT_EQ(sounds->GameSource(1)->volume(), 1.0f);
}

// The helicopter's line comes 3 s after it is asked for, interrupting a line; the reporter's
// two parts follow over the wind, and when part two ends the wind stops and the music comes back.
TEST_F(InRunSounds, TheHelicopterLineLeadsIntoTheReporterOverTheWind) {
    sounds->PlayInGameMusic();
    sounds->StartReduceMusicVolume();
    sounds->PlaySpeech(Speech::Bolt);
    sounds->PlaySpeech(Speech::HelicopterEnter);
    AudioSource* speech = sounds->SpeechSource();
    EXPECT_EQ(ClipName(speech), "helicopter");
    Seconds(2.9f);
    EXPECT_FLOAT_EQ(speech->time(), 0);  // still waiting
    Seconds(0.6f);
    EXPECT_NEAR(speech->time(), 0.5f, 0.05f);
    Seconds(0.6f);  // 4.1 s: helicopter line (1 s) + 3 s
    EXPECT_EQ(ClipName(speech), "first_a");
    EXPECT_TRUE(sounds->WindSource()->isPlaying());
    sounds->PlaySpeech(Speech::Bolt);  // dropped while the reporter speaks
    EXPECT_EQ(ClipName(speech), "first_a");
    Seconds(2);
    EXPECT_EQ(ClipName(speech), "second");
    EXPECT_TRUE(sounds->IsMusicDownActive());
    Seconds(1.1f);
    EXPECT_FALSE(sounds->WindSource()->isPlaying());
    EXPECT_FALSE(sounds->IsMusicDownActive());  // fading back up

    // The next visit takes part one's next group.
    sounds->PlaySpeech(Speech::HelicopterEnter);
    Seconds(4.1f);
    EXPECT_EQ(ClipName(speech), "first_b");
}

// Leaving fades the speech out over some 2.3 s and then stops the reporter before its part two.
TEST_F(InRunSounds, ASecondHelicopterLineRestartsTheReporterAndLeavingFadesItOut) {
    sounds->PlaySpeech(Speech::HelicopterEnter);
    Seconds(2);
    sounds->PlaySpeech(Speech::HelicopterEnter);
    Seconds(3.5f);  // 5.5 s after the first request: the first reporter would have begun
    AudioSource& speech = *sounds->SpeechSource();
    EXPECT_EQ(ClipName(&speech), "helicopter");
    engine::send(*players, "FadeOutReporterSpeech");
    Seconds(1);  // the reporter begins, fading
    EXPECT_EQ(ClipName(&speech), "first_a");
    EXPECT_TRUE(speech.isPlaying());
    EXPECT_LT(speech.volume(), 0.5f);
    Seconds(1.9f);
    EXPECT_FALSE(speech.isPlaying());
    EXPECT_FLOAT_EQ(speech.volume(), 1);
    EXPECT_FALSE(sounds->WindSource()->isPlaying());
    Seconds(3);
    EXPECT_EQ(ClipName(&speech), "first_a");  // part two never came
}

TEST_F(InRunSounds, ALinePlaysEachOfItsClipsOnceBeforeAnyRepeats) {
    Line(Speech::Checkpoint) = {MakeClip("a", 0.2f), MakeClip("b", 0.2f), MakeClip("c", 0.2f)};
    for (int round = 0; round < 3; ++round) {
        std::set<std::string> heard;
        for (int k = 0; k < 3; ++k) {
            sounds->PlaySpeech(Speech::Checkpoint);
            heard.insert(ClipName(sounds->SpeechSource()));
            Seconds(0.3f);
        }
        EXPECT_EQ(heard.size(), 3u) << "round " << round;
    }
}

TEST_F(InRunSounds, AnEleventhOneShotIsDroppedAndEveryOneStartsThroughTheSwitches) {
    manager->SetSoundsActive(false);
    for (int k = 0; k < DurvantSounds::gameSourcesNumber; ++k) sounds->PlayGeneralGameSound(Sound::Landing);
    sounds->gameSoundClips[static_cast<std::size_t>(Sound::WoodHit)] = MakeClip("wood", 1);
    sounds->PlayGeneralGameSound(Sound::WoodHit);
    for (int k = 0; k < DurvantSounds::gameSourcesNumber; ++k) {
        EXPECT_TRUE(sounds->GameSource(static_cast<std::size_t>(k))->isPlaying());  // muted, still busy
        EXPECT_TRUE(sounds->GameSource(static_cast<std::size_t>(k))->mute());
        EXPECT_EQ(ClipName(sounds->GameSource(static_cast<std::size_t>(k))), "game");
    }
    sounds->StartFiretruckSounds();
    EXPECT_TRUE(sounds->SirenSource()->mute());
    manager->SetSoundsActive(true);
    EXPECT_FALSE(sounds->SirenSource()->mute());
    sounds->StopFiretruckSounds();
    EXPECT_FALSE(sounds->SirenSource()->isPlaying());
}

TEST_F(InRunSounds, TheMusicSwitchMutesTheInRunMusicWithoutStoppingIt) {
    sounds->PlayInGameMusic();
    Seconds(1);
    manager->SetMusicActive(false);
    EXPECT_TRUE(sounds->MusicSource()->mute());
    EXPECT_TRUE(sounds->MusicSource()->isPlaying());
    manager->SetMusicActive(true);
    EXPECT_FALSE(sounds->MusicSource()->mute());
    EXPECT_NEAR(sounds->MusicSource()->time(), 1, 0.05f);
    sounds->StopIngameMusic();
    EXPECT_FALSE(sounds->IsInGameMusicPlaying());
}

// A run that ends under the duck leaves the next run's music and one-shots at full volume.
TEST_F(InRunSounds, ResettingTheMusicEndsTheDuck) {
    sounds->PlayInGameMusic();
    sounds->StartReduceMusicVolume();
    Seconds(2);
    sounds->ResetIngameMusic();
    EXPECT_FALSE(sounds->IsInGameMusicPlaying());
    sounds->PlayInGameMusic();
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
    sounds->PlayGeneralGameSound(Sound::Ramp);
    EXPECT_FLOAT_EQ(sounds->GameSource(0)->volume(), 1);
}

// ---------------------------------------------------------------- explosions

TEST_F(InRunSounds, AnExplosionIsHeardWhereItHappens) {
    using ObjectType = DurvantObjectsPool::ObjectType;
    EXPECT_NE(engine.findObject("FxSoundSource_7"), nullptr);
    effects->PlayFxSoundInPosition({4, 0, 120}, ObjectType::Explosion);
    effects->PlayFxSoundInPosition({-4, 1, 300}, ObjectType::TankExplosion);
    AudioSource& first = *effects->FxSource(0);
    EXPECT_TRUE(first.isPlaying());
    EXPECT_EQ(first.transform().position(), (engine::Vec3{4, 0, 120}));
    EXPECT_EQ(effects->FxSource(1)->transform().position(), (engine::Vec3{-4, 1, 300}));
    EXPECT_FLOAT_EQ(first.spatialBlend(), 1);
    EXPECT_FLOAT_EQ(first.minDistance(), 25);
    EXPECT_FLOAT_EQ(first.maxDistance(), 150);
}

// Eight sources: a ninth explosion within a clip's length is not heard; once a clip ends its
// source serves the next explosion, at the new place. Under the duck they play at half volume.
TEST_F(InRunSounds, TheExplosionPoolIsReusedAndANinthExplosionIsDropped) {
    using ObjectType = DurvantObjectsPool::ObjectType;
    for (int k = 0; k < DurvantEffectsSounds::fxSourcesNum; ++k)
        effects->PlayFxSoundInPosition({0, 0, static_cast<float>(k)}, ObjectType::Explosion);
    effects->PlayFxSoundInPosition({0, 0, 99}, ObjectType::Explosion);
    for (int k = 0; k < DurvantEffectsSounds::fxSourcesNum; ++k)
        EXPECT_EQ(effects->FxSource(static_cast<std::size_t>(k))->transform().position().z, static_cast<float>(k));
    Seconds(3.2f);
    sounds->StartReduceMusicVolume();
    effects->PlayFxSoundInPosition({0, 0, 99}, ObjectType::Explosion);
    EXPECT_TRUE(effects->FxSource(0)->isPlaying());
    EXPECT_EQ(effects->FxSource(0)->transform().position().z, 99);
    EXPECT_FLOAT_EQ(effects->FxSource(0)->volume(), 0.5f);
    // The in-run music's start stops them all.
    sounds->PlayInGameMusic();
    EXPECT_FALSE(effects->FxSource(0)->isPlaying());
}

// Pausing the game holds the run's sounds where they are; resuming plays them on from there.
TEST_F(InRunSounds, ThePauseHoldsSpeechOneShotsAndExplosions) {
    sounds->PlayInGameMusic();
    sounds->PlaySpeech(Speech::Bolt);
    sounds->PlayGeneralGameSound(Sound::Ramp);
    effects->PlayFxSoundInPosition({}, DurvantObjectsPool::ObjectType::Explosion);
    Seconds(0.25f);
    Pause();
    for (AudioSource* source : {sounds->SpeechSource(), sounds->GameSource(0), effects->FxSource(0), sounds->MusicSource()})
        EXPECT_FALSE(source->isPlaying()) << ClipName(source);
    Seconds(1);
    Resume();
    for (AudioSource* source : {sounds->SpeechSource(), sounds->GameSource(0), effects->FxSource(0), sounds->MusicSource()}) {
        EXPECT_TRUE(source->isPlaying()) << ClipName(source);
        EXPECT_NEAR(source->time(), 0.25f, 0.05f) << ClipName(source);
    }
}

// ---------------------------------------------------------------- a scene object's sound

TEST_F(InRunSounds, ARandomSoundPlaysOneOfItsClipsWhenItsObjectAppears) {
    const auto Appear = [&](bool playOnAwake) -> RandomSound& {
        auto& object = engine.createObject("Crate");
        object.setActive(false);
        auto& sound = object.addComponent<RandomSound>();
        sound.soundClips = {MakeClip("one", 1), MakeClip("two", 1)};
        sound.playOnAwake = playOnAwake;
        object.setActive(true);
        return sound;
    };
    const RandomSound& quiet = Appear(false);
    EXPECT_EQ(ClipName(quiet.SoundSource()), "one");
    EXPECT_FALSE(quiet.SoundSource()->isPlaying());
    EXPECT_EQ(quiet.SoundSource()->rollOff(), engine::audio::RollOff::Linear);
    EXPECT_FLOAT_EQ(quiet.SoundSource()->maxDistance(), 25);
    manager->SetSoundsActive(false);
    const RandomSound& heard = Appear(true);
    EXPECT_TRUE(heard.SoundSource()->isPlaying());
    EXPECT_TRUE(heard.SoundSource()->mute());  // through the switchboard
}

// The framework's twin switchboard shares the stored switches; a scene sound that wakes during a
// pause is held until the resume; its music plays on from where it stands.
TEST_F(InRunSounds, TheFrameworksSwitchboardHoldsASceneSoundThroughAPause) {
    auto& framework = engine.createObject("FrameworkSounds").addComponent<SoundsManager>();
    auto& crate = engine.createObject("Crate");
    crate.setActive(false);
    auto& sound = crate.addComponent<RandomSound>();
    sound.soundClips = {MakeClip("crash", 2)};
    const auto& master = TimeManager::Instance()->MasterSource();
    master->Pause();
    crate.setActive(true);
    ASSERT_NE(sound.SoundSource(), nullptr);
    EXPECT_FALSE(sound.SoundSource()->isPlaying());
    engine::send(framework.gameObject(), "OnResume");
    master->Resume();
    EXPECT_TRUE(sound.SoundSource()->isPlaying());

    manager->SetSoundsActive(false);
    EXPECT_FALSE(framework.SoundsActive());
    framework.PlaySource(*sound.SoundSource(), false);
    EXPECT_TRUE(sound.SoundSource()->mute());
    framework.SetSoundsActive(true);
    EXPECT_EQ(engine::settings().getInt("sm_sf", 0), 1);

    AudioSource& music = *sounds->MusicSource();
    music.setClip(MakeClip("tune", 60));
    framework.musicClip = music.clip();
    framework.PlayMusicSource(music);
    frames(30);
    music.pause();
    framework.PlayMusicSource(music);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(music.time(), 0.3f) << "on from where it stood";
    framework.StopMusicSource();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(framework.musicClip, nullptr);
}

}  // namespace
