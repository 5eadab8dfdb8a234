#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Sounds of menus, popups and on-screen events, on the object tagged "Sounds": the ready-go calls,
// the checkpoint sound, the countdown of a run's last seconds and the music outside a run.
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
        c.message("PanelEnter", &DurvantInterfaceSounds::PanelEnter);
        c.message("PanelExit", &DurvantInterfaceSounds::PanelExit);
        c.message("PlayUnlockSound", &DurvantInterfaceSounds::PlayUnlockSound);
        c.message("CounterCoin", &DurvantInterfaceSounds::CounterCoin);
        c.message("CounterStar", &DurvantInterfaceSounds::CounterStar);
    }

    static DurvantInterfaceSounds* Instance() { return instance_; }

    // Scene data.
    std::array<Clip, static_cast<std::size_t>(InterfaceSoundsType::Count)> kindClips;  // by InterfaceSoundsType
    std::vector<Clip> checkPointClips;  // played in turn
    Clip buy, offgameMusic, endingTime;
    Clip panelEnter, panelExit, unlock, counterCoin, counterStar;
    Clip changeLocation;  // the garage shows another location

    void PlayGeneralInterfaceSound(InterfaceSoundsType kind);
    void PlayCheckpointSound();
    void PlayEndingTimeSound();
    void StopEndingTimeSound();
    // True keeps the countdown's position and stops it; false plays it on from there.
    void PauseEndingTimeSound(bool pause);
    void PlayOffGameMusic();
    void Buy();
    void PanelEnter() { PlayOneShot(panelEnter, true); }
    void PanelExit() { PlayOneShot(panelExit, true); }
    void PlayUnlockSound() { PlayOneShot(unlock, true); }
    void ChangeLocation() { PlayOneShot(changeLocation, true); }
    void CounterCoin() { PlayOneShot(counterCoin, true); }  // a coin counter's tick
    void CounterStar() { PlayOneShot(counterStar, true); }  // a star counter's tick

    engine::audio::AudioSource* EndingTimeSource() const { return endingTimeSource_.get(); }
    engine::audio::AudioSource* MusicSource() const { return musicSource_.get(); }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::audio::AudioSource* FreeSource() const;
    void PlayOneShot(const Clip& clip, bool playInPause);

    static inline DurvantInterfaceSounds* instance_ = nullptr;

    std::array<engine::Ref<engine::audio::AudioSource>, interfaceSourcesNumber> interfaceSources_;
    engine::Ref<engine::audio::AudioSource> musicSource_, endingTimeSource_;
    float endingTimeTime_ = 0;  // position of the paused countdown; 0 = nothing to resume
    std::size_t nextCheckpointClip_ = 0;
};
