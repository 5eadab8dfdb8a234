/*
 * Drives the sound switchboard and the interface's sound player in a test engine, then reads the
 * audio sources to see what is playing, muted or held and at which time. A test starts sounds,
 * steps frames by hand and pauses either through the master clock or through the switchboard's
 * forced pause. The Interface fixture builds on the Sounds fixture and adds an interface player
 * outside the level. The two on/off switches are also followed into the settings store, which is
 * reset around each test so that one test's values do not reach the next.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "TempDir.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/settings/SettingsStore.h"

namespace {

using engine::audio::AudioSource;

// Makes a silent mono clip whose length follows from its sample count: 4 s gives 32000 samples at
// 8000 a second. Silence is enough, since the tests look at names, states and times and not at the
// signal.
std::shared_ptr<const engine::audio::AudioClip> Clip(const char* name, float seconds) {
    const auto samples = static_cast<std::size_t>(8000 * seconds);
    return std::make_shared<engine::audio::AudioClip>(name, 8000, 1, std::vector<std::int16_t>(samples));
}

// Puts the switchboard and two sources, a 4 s effect and 30 s of music, on one object below the
// level root. Tests hand these sources to the switchboard themselves.
class Sounds : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::installSettings(nullptr);
        // The clock has to exist before a test calls Pause or Resume, as both reach it through
        // TimeManager::Instance().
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

    // Acts on the master clock and not on the switchboard, so a test that uses it also shows that
    // the switchboard follows the clock.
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
    // A second passes under the pause. A source that had kept running would now be a second ahead,
    // far beyond the tolerance of 0.02 s.
    frames(60);
    Resume();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(effect->time(), effectAt, 0.02f);
}

TEST_F(Sounds, ASourceStoppedDuringAPauseStaysStopped) {
    manager->PlaySource(*effect, false);
    Pause();
    // The stop reaches a source that is already held by the pause; the resume must not count it
    // among those to play on.
    manager->StopSource(*effect);
    Resume();
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(Sounds, WhilePausedOnlyAPlayInPauseSoundIsHeardAndNotOnItsSource) {
    Pause();
    // The second argument says whether the sound may play during a pause. The single check below
    // covers both calls: the first is not heard, and the second is heard without using this
    // source.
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
    // The fallback passed to getInt is the opposite of the expected value, so a key that was never
    // written fails the check.
    EXPECT_EQ(engine::settings().getInt("sm_mu", 1), 0);
    manager->SetSoundsActive(false);
    // The effect starts after its switch went off, whereas the music was already playing. Between
    // them they cover muting at the start and muting midway.
    manager->PlaySource(*effect, false);
    EXPECT_TRUE(effect->mute());
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(engine::settings().getInt("sm_sf", 1), 0);
    manager->SetMusicActive(true);
    EXPECT_FALSE(music->mute());
}

TEST_F(Sounds, TheCountdownSoundResumesWhereItWasPaused) {
    auto& interfaceObject = engine.createObject("Interface");
    // Kept inactive until the clip is assigned, so that the component finds it when it wakes.
    interfaceObject.setActive(false);
    auto& interface = interfaceObject.addComponent<DurvantInterfaceSounds>();
    interface.endingTime = Clip("endingTime", 10);
    interfaceObject.setActive(true);
    // With this message, false asks for a resume and true for a pause.
    engine::send(interfaceObject, "PauseEndingTimeSound", false);  // nothing stored: nothing
    EXPECT_FALSE(interface.EndingTimeSource()->isPlaying());
    engine::send(interfaceObject, "PlayEndingTimeSound");
    // 90 frames are 1.5 s, well inside the 10 s clip, so the sound is still running when it is
    // paused.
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


// The switches are written as they change, so a restart finds them even when the game was killed
// before it could save; setting a switch to the value it has writes nothing.
TEST_F(Sounds, TheSwitchesAreKeptAcrossARestart) {
    testing_support::TempDir folder;
    const auto file = folder / "settings.db";
    engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    // The fixture's switchboard was created before this store was installed, so it is taken away
    // and a new one starts on the new file.
    manager->gameObject().setActive(false);
    engine.destroyImmediate(manager->gameObject());
    auto& first = engine.createObject("First").addComponent<DurvantSoundsManager>();
    // Music is on when nothing is stored, so this sets the value it already has and the key must
    // stay absent.
    first.SetMusicActive(true);
    EXPECT_FALSE(engine::settings().hasKey("sm_mu"));
    first.ToggleMusicOnOff();
    first.SetSoundsActive(false);
    engine.destroyImmediate(first.gameObject());
    engine::installSettings(std::make_unique<engine::SettingsStore>(file));  // unsaved changes would be gone
    auto& second = engine.createObject("Second").addComponent<DurvantSoundsManager>();
    EXPECT_FALSE(second.MusicActive());
    EXPECT_FALSE(second.SoundsActive());
    engine::settings().setInt("sm_mu", 7);  // only 1 reads as on
    engine.destroyImmediate(second.gameObject());
    // The stored 7 is written before this component is created, and a new component is needed to
    // show how the value is read at the start.
    EXPECT_FALSE(engine.createObject("Third").addComponent<DurvantSoundsManager>().MusicActive());
}

// The pause popup's forced pause holds the music and every sound, and its resume plays them on.
TEST_F(Sounds, TheForcedPauseHoldsEverythingAndItsResumePlaysOn) {
    manager->musicClip = music->clip();
    manager->PlayMusicSource(*music);
    manager->PlaySource(*effect, false);
    frames(30);
    // Despite its name it holds the effect too. The master clock is not paused here, so the hold
    // comes from the switchboard alone.
    manager->PauseMusicForced();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(effect->isPlaying());
    frames(30);
    manager->ResumeForced();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    // Only the 30 frames before the pause count, which is 0.5 s; had the sounds run on, they would
    // stand near 1 s.
    EXPECT_NEAR(music->time(), 0.5f, 0.03f);
    EXPECT_NEAR(effect->time(), 0.5f, 0.03f);
}

// Adds an interface player with short named clips, so that tests can count by clip name what is
// sounding.
class Interface : public Sounds {
protected:
    void SetUp() override {
        // The base has to run first: it creates the switchboard that the next line changes.
        Sounds::SetUp();
        manager->useLevelRootToFindSources = false;  // as the main scene has it: the interface is outside
        auto& object = engine.createObject("Interface");
        object.setActive(false);
        interface = &object.addComponent<DurvantInterfaceSounds>();
        for (auto& clip : interface->kindClips) clip = Clip("kind", 1);
        // Replaces the shared filler clip for this one kind, so that a click can be told from the
        // other kinds by name.
        interface->kindClips[static_cast<std::size_t>(Kind::Click)] = Clip("click", 0.1f);
        interface->spinPeg = Clip("peg", 0.5f);
        interface->jinglePos = Clip("jingle", 2);
        interface->offgameMusic = Clip("menu", 30);
        interface->checkPointClips = {Clip("checkpoint", 1)};
        interface->fireworks = Clip("fireworks", 3);
        object.setActive(true);
        frames(1);
    }
    using Kind = DurvantInterfaceSounds::InterfaceSoundsType;

    // Counts only sources on the interface's own object. A sound played from another object is
    // missed on purpose, which is how a test can tell that the pool was not used.
    int Playing(const std::string& name) const {
        int playing = 0;
        for (const AudioSource* source : interface->gameObject().getComponents<AudioSource>())
            if (source->isPlaying() && source->clip() && source->clip()->name() == name) ++playing;
        return playing;
    }

    DurvantInterfaceSounds* interface = nullptr;
};

// The six requests come at 0, 0.02, 0.04, 0.06, 0.08 and 0.1 s. Those at 0.02, 0.06 and 0.1 s
// follow an accepted tick by only 0.02 s and are dropped. The clip lasts 0.5 s, so the three
// accepted ticks are all still playing when counted.
TEST_F(Interface, WheelTicksComeAtMostOncePerThirtyFiveMilliseconds) {
    for (int k = 0; k < 6; ++k) {
        interface->WheelTick();
        frames(1, 0.02);
    }
    EXPECT_EQ(Playing("peg"), 3);  // at 0, 0.04 and 0.08 s
    // A second is enough for the earlier ticks to end, so the next count starts from none.
    frames(60);
    for (int k = 0; k < 2; ++k) {
        interface->WheelTick();
        // Just over the limit of 0.035 s, so both requests are accepted.
        frames(1, 0.036);
    }
    EXPECT_EQ(Playing("peg"), 2);
}

// While paused a click is heard once at the camera, off the pool; a swish is not heard at all.
TEST_F(Interface, OnlyAClickIsHeardWhileThePauseHolds) {
    Pause();
    // Sources are counted across the whole engine, because the click heard during a pause appears
    // as one new source that is not on the interface object.
    const std::size_t before = engine::findAll<AudioSource>().size();
    interface->PlayGeneralInterfaceSound(Kind::SwishButton);
    EXPECT_EQ(engine::findAll<AudioSource>().size(), before);
    interface->PlayGeneralInterfaceSound(Kind::Click);
    EXPECT_EQ(engine::findAll<AudioSource>().size(), before + 1);
    EXPECT_EQ(Playing("click"), 0);
    Resume();
}

TEST_F(Interface, ACheckpointSoundIsDroppedWhenAllTwentySourcesAreBusy) {
    // Each firework clip lasts 3 s and no frame runs in this loop, so all the sources are busy
    // when the checkpoint sound is asked for.
    for (int k = 0; k < DurvantInterfaceSounds::interfaceSourcesNumber; ++k) interface->PlayFireworkSound();
    engine::send(interface->gameObject(), "PlayCheckpointSound");
    EXPECT_EQ(Playing("fireworks"), DurvantInterfaceSounds::interfaceSourcesNumber);
    EXPECT_EQ(Playing("checkpoint"), 0);
    // 200 frames are about 3.3 s, longer than the fireworks, so the sources are free again.
    frames(200);
    engine::send(interface->gameObject(), "PlayCheckpointSound");
    EXPECT_EQ(Playing("checkpoint"), 1);
}

// The menu music plays from the start at the in-run player's off-run volume; the jingle stops
// the in-run music, and the in-run music stops the jingle.
TEST_F(Interface, TheMenuMusicTheJingleAndTheInRunMusicTakeTurns) {
    auto& runObject = engine.createObject("Run");
    runObject.setActive(false);
    auto& run = runObject.addComponent<DurvantSounds>();
    // A value other than full volume, so the check below shows that the menu music takes its
    // volume from this player.
    run.offgameMusicBaseVolume = 0.6f;
    run.ingameMusic = Clip("ingame", 30);
    runObject.setActive(true);
    engine::send(interface->gameObject(), "PlayOffGameMusic");
    EXPECT_EQ(Playing("menu"), 1);
    EXPECT_FLOAT_EQ(interface->MusicSource()->volume(), 0.6f);
    EXPECT_EQ(manager->musicClip, interface->offgameMusic);
    run.PlayInGameMusic();
    EXPECT_EQ(Playing("menu"), 0);
    EXPECT_TRUE(run.IsInGameMusicPlaying());
    interface->PlayJingle();
    EXPECT_FALSE(run.IsInGameMusicPlaying());
    EXPECT_EQ(Playing("jingle"), 1);
    // The menu music above stopped without this tag; the tag is in place before the in-run music
    // is asked to stop the jingle.
    interface->gameObject().setTag("Sounds");
    run.PlayInGameMusic();
    EXPECT_EQ(Playing("jingle"), 0);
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
    // The messages are method names and differ from the clip names checked below: PlayUnlockSound,
    // for example, starts the clip "unlock". No frame runs between sending and checking, so all
    // five clips of 1 s must be playing at once, each on its own source.
    for (const char* name : {"PanelEnter", "PanelExit", "PlayUnlockSound", "CounterCoin", "CounterStar"}) {
        engine::send(interfaceObject, name);
    }
    for (const char* clip : {"panelEnter", "panelExit", "unlock", "counterCoin", "counterStar"}) {
        EXPECT_TRUE(playing(clip)) << clip;
    }
}
