#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/RandomGenerator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Sounds of menus, popups and on-screen events, on the object tagged "Sounds": clicks and the
// ready-go calls, panel swishes, counters, the prize wheel, unlocks and fireworks, the checkpoint
// sound, the countdown of a run's last seconds, the jingle and the music outside a run.
class DurvantInterfaceSounds : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    enum class InterfaceSoundsType : std::int32_t {
        Click = 0,
        HurryUp = 1,
        Ready = 2,
        Go = 3,
        SwishButton = 4,
        Turbo = 5,
        Count = 6,
    };

    static constexpr int interfaceSourcesNumber = 20;

    static void describe(auto& c) {
        c.message("PlayGeneralInterfaceSound", &DurvantInterfaceSounds::PlayGeneralInterfaceSound);
        c.message("PlayCheckpointSound", &DurvantInterfaceSounds::PlayCheckpointSound);
        c.message("PlayEndingTimeSound", &DurvantInterfaceSounds::PlayEndingTimeSound);
        c.message("StopEndingTimeSound", &DurvantInterfaceSounds::StopEndingTimeSound);
        c.message("PauseEndingTimeSound", &DurvantInterfaceSounds::PauseEndingTimeSound);
        c.message("PlayOffGameMusic", &DurvantInterfaceSounds::PlayOffGameMusic);
        c.message("StopAllSources", &DurvantInterfaceSounds::StopAllSources);
        c.message("PlayerIsDead", &DurvantInterfaceSounds::PlayerIsDead);
        c.message("PanelEnter", &DurvantInterfaceSounds::PanelEnter);
        c.message("PanelExit", &DurvantInterfaceSounds::PanelExit);
        c.message("PlayUnlockSound", &DurvantInterfaceSounds::PlayUnlockSound);
        c.message("ChangeLocation", &DurvantInterfaceSounds::ChangeLocation);
        c.message("CounterCoin", &DurvantInterfaceSounds::CounterCoin);
        c.message("CounterStar", &DurvantInterfaceSounds::CounterStar);
        c.message("WheelExtraSpin", &DurvantInterfaceSounds::WheelExtraSpin);
        c.message("StopWheelExtraSpinSound", &DurvantInterfaceSounds::StopWheelExtraSpinSound);
    }

    static DurvantInterfaceSounds* Instance() { return instance_; }

    static constexpr float minTickInterval = 0.035f;  // master seconds between two wheel ticks

    // Scene data.
    std::array<Clip, static_cast<std::size_t>(InterfaceSoundsType::Count)> kindClips;  // by InterfaceSoundsType
    std::vector<Clip> checkPointClips;  // one at random each time
    Clip offgameMusic, endingTime, jinglePos, jingleNeg;
    Clip scrollCar, popup, buy, changeLocation, panelEnter, panelExit, unlock, counterCoin, counterStar, fireworks;
    Clip spinPeg, spinCoin, spinPowerup, spinMain;
    std::shared_ptr<QRT::Core::RandomGenerator> random;  // the checkpoint clip's pick; a Mersenne generator when empty

    void PlayGeneralInterfaceSound(InterfaceSoundsType kind);
    void PlayCheckpointSound();
    void PlayEndingTimeSound();
    void StopEndingTimeSound();
    // True keeps the countdown's position and stops it; false plays it on from there.
    void PauseEndingTimeSound(bool pause);
    void PlayOffGameMusic();
    void StopOffGameMusic();
    void PlayJingle();
    void StopAllSources();  // the jingle
    // One-shots on the first idle pool source, dropped when all are busy; none plays during a pause.
    void PlayFireworkSound() { PlayOneShot(fireworks); }
    void PlayUnlockSound() { PlayOneShot(unlock); }
    void ScrollCar() { PlayOneShot(scrollCar); }
    void Popup() { PlayOneShot(popup); }
    void Buy() { PlayOneShot(buy); }
    void ChangeLocation() { PlayOneShot(changeLocation); }
    void CounterStar() { PlayOneShot(counterStar); }  // a star counter's tick
    void CounterCoin() { PlayOneShot(counterCoin); }  // a coin counter's tick
    void PanelExit() { PlayOneShot(panelExit); }
    void PanelEnter() { PlayOneShot(panelEnter); }
    void WheelTick();  // at most one per minTickInterval of master time
    void WheelCarOrFuel() { PlayOneShot(spinPowerup); }
    void WheelCoinOrDiamonds() { PlayOneShot(spinCoin); }
    void WheelExtraSpin() { spinwheelSource_ = PlayOneShot(spinMain); }
    void StopWheelExtraSpinSound();

    engine::audio::AudioSource* EndingTimeSource() const { return endingTimeSource_.get(); }
    engine::audio::AudioSource* MusicSource() const { return musicSource_.get(); }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::audio::AudioSource* FreeSource() const;
    // The source it plays on, or none.
    engine::audio::AudioSource* PlayOneShot(const Clip& clip, bool playInPause = false);
    void PlayerIsDead() {}

    static inline DurvantInterfaceSounds* instance_ = nullptr;

    std::array<engine::Ref<engine::audio::AudioSource>, interfaceSourcesNumber> interfaceSources_;
    engine::Ref<engine::audio::AudioSource> musicSource_, jingleSource_, endingTimeSource_, spinwheelSource_;
    float endingTimeTime_ = 0;  // position of the paused countdown; 0 = nothing to resume
    float lastTickSoundTime_ = -1;
};
