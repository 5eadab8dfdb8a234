#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/RandomGenerator.h"
#include "game/vehicle/PlayerSoundsType.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PlayerKinematics;

// The car's engine, its pitch following the forward speed, and its one-shot hit and turbo sounds.
class PlayerSounds : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;
    using PlayerSoundsType = ::PlayerSoundsType;

    static constexpr float kPitchPerSpeed = 0.015f;  // per m/s
    static constexpr float kMaxEnginePitch = 2.4f;

    static void describe(auto& c) {
        c.message("OnStartGame", &PlayerSounds::OnStartGame);
        c.message("OnChangePlayerCar", &PlayerSounds::OnChangePlayerCar);
        c.message("OnPausePlayerEngine", &PlayerSounds::OnPausePlayerEngine);
        c.message("OnRestartPlayerEngine", &PlayerSounds::OnRestartPlayerEngine);
        c.message("PlayPlayerSound", &PlayerSounds::PlayPlayerSound);
        c.message("OnTurboActive", &PlayerSounds::OnTurboActive);
        c.message("OnSlipstreamActive", &PlayerSounds::OnSlipstreamActive);
    }

    // Scene data.
    std::vector<Clip> hits;  // one is picked at random per hit
    Clip engineClip, turboStartClip;
    float minEnginePitch = 0.5f;  // at a standstill, and the lowest pitch
    std::shared_ptr<QRT::Core::RandomGenerator> random;  // the hit's pick; a Mersenne generator when empty

    // The first idle one-shot source plays it; with all three busy it is dropped.
    void PlayPlayerSound(PlayerSoundsType type);
    // The in-run music's fades carry the engine along.
    void UpdatePlayerEngineVolume(float volume);

    engine::audio::AudioSource* EngineSource() const { return engineSource_.get(); }
    engine::audio::AudioSource* OneShotSource(std::size_t index) const { return playerSources_[index].get(); }

    void awake() override;
    void start() override;
    void update() override;

private:
    void OnStartGame();
    void OnChangePlayerCar();
    void OnPausePlayerEngine() { UpdatePlayerEngineVolume(0); }
    void OnRestartPlayerEngine() { UpdatePlayerEngineVolume(1); }
    void OnTurboActive(bool active);
    void OnSlipstreamActive(bool active);
    void StopEngine();

    std::array<engine::Ref<engine::audio::AudioSource>, 3> playerSources_;
    engine::Ref<engine::audio::AudioSource> engineSource_;
    engine::Ref<PlayerKinematics> playerKinematics_;
    float engineSourceDelayTimer_ = -1;  // seconds until the engine's volume goes to 1; below 0 = off
};
