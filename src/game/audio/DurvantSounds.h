#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/RandomGenerator.h"
#include "game/run/DurvantObjectsPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class PlayerSounds;

// The in-run sound player: the announcer's speech lines, the television reporter under an attacking
// helicopter, the in-run music with its fades, the wind, the fire truck's siren, the pick-up sounds
// and the game's one-shots. Sources are created when it wakes and played through the switchboard.
class DurvantSounds : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    enum class Speech : std::int32_t {
        Initial = 0,
        Tank = 1,
        Bigfoot = 2,
        Bolt = 3,
        Checkpoint = 4,
        TruckTurbo = 5,
        Collision = 6,
        TimeEnd = 7,
        BadGuy = 8,
        Hurry = 9,
        Boom = 10,
        PoliceEnter = 11,
        HelicopterEnter = 12,
        PlaneEnter = 13,
        UFOEnter = 14,
        FiretruckEnter = 15,
        Count = 16,  // the lines with clip arrays; the reporter's two parts follow
        ReporterFirtstPart = 16,
        ReporterSecondPart = 17,
    };

    enum class GeneralGameSounds : std::int32_t {
        Ramp = 0,
        StartBigfoot = 1,
        StartTank = 2,
        TankCannon = 3,
        Landing = 4,
        LandingTank = 5,
        BackToCar = 6,
        JingleTv = 7,
        MoneyOnAir = 8,
        UfoTractorBeam = 9,
        PlaneGun = 10,
        WoodHit = 11,
        MissionCompleted = 12,
        Count = 13,
    };

    static constexpr int gameSourcesNumber = 10;
    static constexpr float kDuckedMusicVolume = 0.1f;
    static constexpr float kFadeRate = 0.6f;        // volume units per second, both ways
    static constexpr float kReporterDelay = 3.0f;  // from the helicopter line to the reporter
    static constexpr float kDuckedOneShotVolume = 0.5f;

    static void describe(auto& c) {
        c.message("RemoveHelicopter", &DurvantSounds::RemoveHelicopter);
        c.message("FadeOutReporterSpeech", &DurvantSounds::FadeOutReporterSpeech);
        c.routine("PlayReporterSpeech", &DurvantSounds::PlayReporterSpeech);
        c.routine("StopWindDelayed", &DurvantSounds::StopWindDelayed);
        c.routine("FadeOutReporterSpeech", &DurvantSounds::FadeOutReporterSpeech);
    }

    static DurvantSounds* Instance() { return instance_; }

    // Scene data.
    float offgameMusicBaseVolume = 1;  // the music's volume off the run
    Clip ingameMusic;                  // set by the ambient stages of each environment
    std::array<std::vector<Clip>, static_cast<std::size_t>(Speech::Count)> speechClips;  // alternatives per line
    // The reporter's clips in groups: one clip of each part per visit, the groups taken in turn.
    std::vector<std::vector<Clip>> speechReporterFirstPart, speechReporterSecondPart;
    std::array<Clip, static_cast<std::size_t>(GeneralGameSounds::Count)> gameSoundClips;
    std::array<Clip, 3> bonusTurbo;  // one per bolt count
    Clip bonusMoney, bonusBigMoney, bonusMagnet, bonusShield;
    Clip metersOk;  // a checkpoint's time extension shown
    Clip firetruckSiren, wind;
    std::shared_ptr<QRT::Core::RandomGenerator> random;  // the shuffles; a Mersenne generator when empty

    // A line plays each of its clips once, in a shuffled order, before any repeats. While a line
    // plays every other request is dropped, except the helicopter's, which also starts the reporter.
    void PlaySpeech(Speech line);
    void StopSpeech();
    // One-shots on the first idle pool source; dropped when all are busy.
    void PlayGeneralGameSound(GeneralGameSounds sound);
    void PlayBonusCollected(DurvantObjectsPool::ObjectType type);
    void PlayTurboBonusCollected(int count);  // 1 to 3
    void PlayMetersOk();
    void PlayInGameMusic();
    bool IsInGameMusicPlaying() const;
    void StopIngameMusic();
    void ResetIngameMusic();
    // Music fades down to 0.1 and back up to 1 at 0.6 a second; ignored while a fade runs.
    void StartReduceMusicVolume() { StartMusicFade(true); }
    void StopReduceMusicVolume() { StartMusicFade(false); }
    bool IsMusicFading() const { return changeBgVolume_; }
    bool IsMusicDownActive() const { return isMusicDownActive_; }
    // A one-shot's volume: halved while the music is ducked.
    void CheckForMusicDownVolume(engine::audio::AudioSource& source) const;
    void StartWind();
    void StopWind();
    void StartFiretruckSounds();
    void StopFiretruckSounds();

    engine::audio::AudioSource* SpeechSource() const { return speechSource_.get(); }
    engine::audio::AudioSource* BonusSource() const { return bonusSource_.get(); }
    engine::audio::AudioSource* MusicSource() const { return bgSource_.get(); }
    engine::audio::AudioSource* WindSource() const { return windSource_.get(); }
    engine::audio::AudioSource* SirenSource() const { return firetruckSirenSource_.get(); }
    engine::audio::AudioSource* GameSource(std::size_t index) const { return gameSoundsSources_[index].get(); }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    using ReporterPart = std::vector<std::vector<Clip>>;

    engine::audio::AudioSource* FreeGameSource() const;
    void PlayOneShot(const Clip& clip);
    void NextSpeechClip(std::size_t line);
    void PlayHelicopterLine();
    void RemoveHelicopter() { stopRoutine("PlayReporterSpeech"); }
    void StartMusicFade(bool down);
    void MusicFadeStep();
    void PassToPlayerEngine(float volume);
    // The reporter (DurvantSoundsReporter.cpp).
    void RebuildReporterPart(const ReporterPart& groups, ReporterPart& working, int& nextGroup);
    float PlayReporterClip(const ReporterPart& groups, ReporterPart& working, int& nextGroup);
    engine::Routine PlayReporterSpeech(float delay);
    engine::Routine StopWindDelayed(float delay);
    engine::Routine FadeOutReporterSpeech();

    static inline DurvantSounds* instance_ = nullptr;

    engine::Ref<engine::audio::AudioSource> bgSource_, bonusSource_, metersSource_, badguysSource_, speechSource_,
        windSource_, firetruckSirenSource_;
    std::array<engine::Ref<engine::audio::AudioSource>, gameSourcesNumber> gameSoundsSources_;
    std::array<int, static_cast<std::size_t>(Speech::Count)> speechIndexes_{};  // -1: not shuffled yet
    ReporterPart nextSpeechFirstPart_, nextSpeechSecondPart_;
    int firstPartLastIndex_ = -1, secondPartLastIndex_ = -1;
    engine::Ref<PlayerSounds> playerEngineSound_;
    bool changeBgVolume_ = false;
    bool isMusicDownActive_ = false;
    float fadeStartTime_ = -1, startVolume_ = 0, finalVolume_ = 0;
};
