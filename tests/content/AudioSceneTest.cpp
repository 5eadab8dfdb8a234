#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedRace.h"
#include "core/TimeManager.h"
#include "game/audio/DurvantEffectsSounds.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/pages/UIStartPage.h"
#include "game/traffic/OpponentKinematics.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VorbisStream.h"
#include "platform/render/Camera.h"
#include "game/vehicle/PlayerSounds.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

namespace {

using engine::audio::AudioSource;

std::string ClipName(const AudioSource* source) {
    return source && source->clip() ? source->clip()->name() : std::string();
}

class AudioScene : public content_testing::BootedRace {
protected:
    OpponentKinematics* TrafficCarAhead() {
        OpponentKinematics* found = nullptr;
        StepUntil(
            [&] {
                for (OpponentKinematics* car : engine::findAll<OpponentKinematics>())
                    if (car->gameObject().activeInHierarchy()) return (found = car) != nullptr;
                return false;
            },
            600);
        return found;
    }
};

// The menu music on the start page, the location's music in the race, the announcer's first line
// after the go, and a traffic car's explosion heard where the car is; the music switch mutes the
// music without stopping it.
TEST_F(AudioScene, TheGameHasItsMusicAnnouncerAndExplosionsWhereTheyHappen) {
    const DurvantInterfaceSounds* interface = DurvantInterfaceSounds::Instance();
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(ClipName(interface->MusicSource()), "music_menu");
    EXPECT_TRUE(interface->MusicSource()->isPlaying());

    StartRace();
    DurvantSounds& sounds = *DurvantSounds::Instance();
    EXPECT_TRUE(sounds.IsInGameMusicPlaying());
    EXPECT_EQ(ClipName(sounds.MusicSource()).rfind("music_", 0), 0u);
    EXPECT_NE(ClipName(sounds.MusicSource()), "music_menu");
    EXPECT_FALSE(interface->MusicSource()->isPlaying());
    EXPECT_FALSE(sounds.SirenSource()->isPlaying());  // the fire truck waits unused
    EXPECT_TRUE(StepUntil([&] { return ClipName(sounds.SpeechSource()).rfind("speech_initial", 0) == 0; }, 600));
    // Silent audio decodes none of the music or speech it plays: they stay encoded.
    EXPECT_TRUE(sounds.MusicSource()->clip()->streamed());
    EXPECT_TRUE(sounds.MusicSource()->clip()->samples().empty());
    EXPECT_EQ(engine::audio::VorbisStream::open(), 0);

    OpponentKinematics* car = TrafficCarAhead();
    ASSERT_NE(car, nullptr);
    engine::send(car->gameObject(), "OnOpponentDestroyed");
    const DurvantEffectsSounds& effects = *DurvantEffectsSounds::Instance();
    EXPECT_TRUE(effects.FxSource(0)->isPlaying());
    EXPECT_EQ(ClipName(effects.FxSource(0)).rfind("explosion", 0), 0u);
    EXPECT_EQ(effects.FxSource(0)->transform().position(), car->transform().position());

    DurvantSoundsManager::Instance()->SetMusicActive(false);
    EXPECT_TRUE(sounds.MusicSource()->mute());
    EXPECT_TRUE(sounds.MusicSource()->isPlaying());
}

// The player hears the race from the chase camera: the engine, a hit and the turbo's start on the
// car, an explosion beside it and the pause popup's click at about their designed volumes. Off
// the race the ears sit at the UI camera.
TEST_F(AudioScene, TheRaceIsHeardFromTheChaseCamera) {
    const engine::render::Camera& uiCamera = *UIManager::Instance()->UICamera();
    const auto earsAt = [](const engine::Transform& camera) {
        return (engine::audio::audioSystem().listenerPose().position - camera.position()).length() < 0.01f;
    };
    EXPECT_TRUE(earsAt(uiCamera.transform()));

    StartRace();
    frames(180);
    engine::GameObject& car = *engine::findWithTag("Player");
    PlayerSounds& carSounds = *car.getComponent<PlayerSounds>();
    const engine::GameObject& camera = *engine::findWithTag("MainCamera");
    EXPECT_TRUE(earsAt(camera.transform()));
    ASSERT_TRUE(carSounds.EngineSource()->isPlaying());
    EXPECT_GT(carSounds.EngineSource()->heardGain(), 0.75f) << "the engine, about 12 m ahead of the ears";
    engine::send(car, "PlayPlayerSound", PlayerSoundsType::Hit);
    engine::send(car, "OnTurboActive", true);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(carSounds.OneShotSource(i)->isPlaying()) << i;
        EXPECT_GT(carSounds.OneShotSource(i)->heardGain(), 0.95f) << i;
    }
    DurvantEffectsSounds::Play(car.transform().position(), DurvantObjectsPool::ObjectType::Explosion);
    const AudioSource& explosion = *DurvantEffectsSounds::Instance()->FxSource(0);
    ASSERT_TRUE(explosion.isPlaying());
    EXPECT_NEAR(explosion.heardGain(), explosion.volume(), 0.01f);

    TapButton("UIManager/UI/IngamePage/ButtonsBar/PauseButton");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "PausePopup"; }, 60));
    ASSERT_TRUE(TimeManager::Instance()->MasterSource()->IsPaused());
    TapButton("UIManager/UI/PausePopup/content/ResumeButton");
    std::vector<const AudioSource*> clicks;
    for (const AudioSource* source : engine::findAll<AudioSource>())
        if (source->gameObject().name() == "One shot audio" && ClipName(source) == "click") clicks.push_back(source);
    ASSERT_EQ(clicks.size(), 1u) << "the resume button's click, played in the pause";
    EXPECT_NEAR(clicks.front()->heardGain(), 1, 0.01f);
}

// Sounds off reaches the interface and the explosions' sources, which sit outside the level.
TEST_F(AudioScene, TheSoundsSwitchReachesEverySourceOfTheScene) {
    DurvantSoundsManager::Instance()->SetSoundsActive(false);
    engine::send(*engine::findWithTag("Sounds"), "PlayCheckpointSound");
    DurvantEffectsSounds::Play({}, DurvantObjectsPool::ObjectType::Explosion);
    EXPECT_TRUE(DurvantEffectsSounds::Instance()->FxSource(0)->mute());
    DurvantSoundsManager::Instance()->SetSoundsActive(true);
    EXPECT_FALSE(DurvantEffectsSounds::Instance()->FxSource(0)->mute());
    for (const AudioSource* source : DurvantInterfaceSounds::Instance()->gameObject().getComponents<AudioSource>())
        EXPECT_FALSE(source->mute());
    EXPECT_FALSE(DurvantInterfaceSounds::Instance()->MusicSource()->mute());
}

// The location buttons of the rankings page, like the garage's, play the change-location sound.
TEST_F(AudioScene, TheRankingsPagesLocationButtonsPlayTheChangeLocationSound) {
    const DurvantInterfaceSounds& interface = *DurvantInterfaceSounds::Instance();
    auto changeLocationPlays = [&] {
        for (const AudioSource* source : interface.gameObject().getComponents<AudioSource>())
            if (source->isPlaying() && ClipName(source) == "change_location") return true;
        return false;
    };
    UIManager::Instance()->GoToPage("RankingsPage");
    frames(2);
    ASSERT_FALSE(changeLocationPlays());
    Press("UIManager/UI/RankingsPage/Locations/location2");
    EXPECT_TRUE(changeLocationPlays());
}

// The first run is the tutorial: the clock's pauses hold no sound then, and stopping a sound
// stops nothing; the in-run pause button's forced pause holds everything and its resume plays on.
class TutorialAudio : public content_testing::BootedGame {};

TEST_F(TutorialAudio, OnlyThePauseButtonHoldsTheTutorialsSounds) {
    Boot();
    frames(2);
    Press(UIStartPage::CardPlayPath(0));
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "IngamePage"; }, 600));
    ASSERT_TRUE(DurvantTutorialManager::Instance()->TutorialActiveAndIngame());
    DurvantSounds& sounds = *DurvantSounds::Instance();
    ASSERT_TRUE(StepUntil([&] { return sounds.IsInGameMusicPlaying(); }, 600));
    AudioSource& music = *sounds.MusicSource();

    const auto& master = TimeManager::Instance()->MasterSource();
    master->Pause();
    frames(2);
    EXPECT_TRUE(music.isPlaying());
    DurvantSoundsManager::Instance()->StopMusicSource();
    EXPECT_TRUE(music.isPlaying());
    master->Resume();

    Press("UIManager/UI/IngamePage/ButtonsBar/PauseButton");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "PausePopup"; }, 60));
    EXPECT_FALSE(music.isPlaying());
    const float heldAt = music.time();
    frames(30);
    Press("UIManager/UI/PausePopup/content/ResumeButton");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), heldAt, 0.05f);
}

}  // namespace
