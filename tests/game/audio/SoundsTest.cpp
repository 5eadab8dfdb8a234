#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/settings/CurrentSettings.h"

namespace {

using engine::audio::AudioSource;

std::shared_ptr<const engine::audio::AudioClip> Clip(const char* name, float seconds) {
    const auto samples = static_cast<std::size_t>(8000 * seconds);
    return std::make_shared<engine::audio::AudioClip>(name, 8000, 1, std::vector<std::int16_t>(samples));
}

class Sounds : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::installSettings(nullptr);
        engine.createObject("Time").addComponent<TimeManager>();
        auto& level = engine.createObject("Level");
        level.addComponent<LevelRoot>();
        auto& players = engine.createObject("Sounds", &level.transform());
        manager = &players.addComponent<DurvantSoundsManager>();
        effect = &players.addComponent<AudioSource>();
        effect->setClip(Clip("effect", 4));
        music = &players.addComponent<AudioSource>();
        music->setClip(Clip("music", 30));
    }
    void TearDown() override { engine::installSettings(nullptr); }

    void Pause() { TimeManager::Instance()->MasterSource()->Pause(); }
    void Resume() { TimeManager::Instance()->MasterSource()->Resume(); }

    DurvantSoundsManager* manager = nullptr;
    AudioSource* effect = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(Sounds, PauseAndResumeWithTheMasterClockWhereTheyWere) {
    manager->musicClip = music->clip();
    manager->PlayMusicSource(*music);
    manager->PlaySource(*effect, false);
    frames(60);
    Pause();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    const float effectAt = effect->time();
    frames(60);
    Resume();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(effect->time(), effectAt, 0.02f);
}

TEST_F(Sounds, ASourceStoppedDuringAPauseStaysStopped) {
    manager->PlaySource(*effect, false);
    Pause();
    manager->StopSource(*effect);
    Resume();
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(Sounds, WhilePausedOnlyAPlayInPauseSoundIsHeardAndNotOnItsSource) {
    Pause();
    manager->PlaySource(*effect, false);
    manager->PlaySource(*effect, true);
    EXPECT_FALSE(effect->isPlaying());
    Resume();
}

TEST_F(Sounds, TheSwitchesMuteAndAreStored) {
    manager->musicClip = music->clip();
    manager->PlayMusicSource(*music);
    manager->SetMusicActive(false);
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(music->isPlaying());  // muted, not stopped
    EXPECT_EQ(engine::settings().getInt("sm_mu", 1), 0);
    manager->SetSoundsActive(false);
    manager->PlaySource(*effect, false);
    EXPECT_TRUE(effect->mute());
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(engine::settings().getInt("sm_sf", 1), 0);
    manager->SetMusicActive(true);
    EXPECT_FALSE(music->mute());
}

TEST_F(Sounds, TheCountdownSoundResumesWhereItWasPaused) {
    auto& interfaceObject = engine.createObject("Interface");
    interfaceObject.setActive(false);
    auto& interface = interfaceObject.addComponent<DurvantInterfaceSounds>();
    interface.endingTime = Clip("endingTime", 10);
    interfaceObject.setActive(true);
    engine::send(interfaceObject, "PauseEndingTimeSound", false);  // nothing stored: nothing
    EXPECT_FALSE(interface.EndingTimeSource()->isPlaying());
    engine::send(interfaceObject, "PlayEndingTimeSound");
    frames(90);
    const float pausedAt = interface.EndingTimeSource()->time();
    EXPECT_GT(pausedAt, 1);
    engine::send(interfaceObject, "PauseEndingTimeSound", true);
    EXPECT_FALSE(interface.EndingTimeSource()->isPlaying());
    frames(60);
    engine::send(interfaceObject, "PauseEndingTimeSound", false);
    EXPECT_TRUE(interface.EndingTimeSource()->isPlaying());
    EXPECT_NEAR(interface.EndingTimeSource()->time(), pausedAt, 0.02f);
}

TEST_F(Sounds, AnnouncerLinesWaitForEachOtherAndTakeTheirClipsInTurn) {
    auto& player = engine.createObject("Player").addComponent<DurvantSounds>();
    using Speech = DurvantSounds::Speech;
    player.speechClips[static_cast<std::size_t>(Speech::Bolt)] = {Clip("bolt1", 0.3f), Clip("bolt2", 0.3f)};
    player.speechClips[static_cast<std::size_t>(Speech::Hurry)] = {Clip("hurry", 0.3f)};
    player.PlaySpeech(Speech::Bolt);
    player.PlaySpeech(Speech::Hurry);  // dropped: a line is playing
    EXPECT_EQ(player.SpeechSource()->clip()->name(), "bolt1");
    frames(30);
    player.PlaySpeech(Speech::Bolt);
    EXPECT_EQ(player.SpeechSource()->clip()->name(), "bolt2");
}

}  // namespace

// The panel, unlock and counter sounds answer by name.
TEST_F(Sounds, PanelUnlockAndCounterSoundsPlayByName) {
    auto& interfaceObject = engine.createObject("Interface");
    interfaceObject.setActive(false);
    auto& interface = interfaceObject.addComponent<DurvantInterfaceSounds>();
    interface.panelEnter = Clip("panelEnter", 1);
    interface.panelExit = Clip("panelExit", 1);
    interface.unlock = Clip("unlock", 1);
    interface.counterCoin = Clip("counterCoin", 1);
    interface.counterStar = Clip("counterStar", 1);
    interfaceObject.setActive(true);
    frames(1);
    const auto playing = [&](const std::string& name) {
        for (AudioSource* source : interfaceObject.getComponents<AudioSource>())
            if (source->isPlaying() && source->clip() && source->clip()->name() == name) return true;
        return false;
    };
    for (const char* name : {"PanelEnter", "PanelExit", "PlayUnlockSound", "CounterCoin", "CounterStar"}) {
        engine::send(interfaceObject, name);
    }
    for (const char* clip : {"panelEnter", "panelExit", "unlock", "counterCoin", "counterStar"}) {
        EXPECT_TRUE(playing(clip)) << clip;
    }
}
