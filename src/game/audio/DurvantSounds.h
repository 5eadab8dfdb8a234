#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/run/DurvantObjectsPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The in-run sound player: the announcer's speech lines, the game's one-shots, the pick-up sounds
// and the in-run music. Sources are created when it wakes and played through the switchboard.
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
        Count = 16,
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

    static DurvantSounds* Instance() { return instance_; }

    // Scene data.
    Clip ingameMusic;  // set by the ambient stages of each environment
    std::array<std::vector<Clip>, static_cast<std::size_t>(Speech::Count)> speechClips;  // alternatives per line
    std::array<Clip, static_cast<std::size_t>(GeneralGameSounds::Count)> gameSoundClips;
    std::array<Clip, 3> bonusTurbo;  // one per bolt count
    Clip bonusMoney, bonusBigMoney, bonusMagnet, bonusShield;
    Clip metersOk;  // a checkpoint's time extension shown

    // While a line plays every other request is dropped; each line plays its clips in turn.
    void PlaySpeech(Speech line);
    void StopSpeech();
    // One-shots on the first idle pool source; dropped when all are busy.
    void PlayGeneralGameSound(GeneralGameSounds sound);
    void PlayBonusCollected(DurvantObjectsPool::ObjectType type);
    void PlayTurboBonusCollected(int count);  // 1 to 3
    void PlayMetersOk() { PlayOneShot(metersOk); }
    void PlayInGameMusic();
    void ResetIngameMusic();

    engine::audio::AudioSource* SpeechSource() const { return speechSource_.get(); }
    engine::audio::AudioSource* BonusSource() const { return bonusSource_.get(); }
    engine::audio::AudioSource* MusicSource() const { return bgSource_.get(); }

    void awake() override;
    void onDestroy() override;

private:
    engine::audio::AudioSource* FreeGameSource() const;
    void PlayOneShot(const Clip& clip);

    static inline DurvantSounds* instance_ = nullptr;

    engine::Ref<engine::audio::AudioSource> bgSource_, bonusSource_, speechSource_;
    std::array<engine::Ref<engine::audio::AudioSource>, gameSourcesNumber> gameSoundsSources_;
    std::array<std::size_t, static_cast<std::size_t>(Speech::Count)> speechIndexes_{};
};
