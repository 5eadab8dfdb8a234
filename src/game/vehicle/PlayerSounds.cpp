/*
 * Runs one looping engine source and a small set of one-shot sources, added to the car's object in
 * awake(). update() starts the engine loop once the car moves and sets its pitch from the speed,
 * while the message handlers reset the loop or change its volume. Pausing the engine by message
 * mutes the loop instead of stopping it. Hits, turbo and slipstream share the one-shot sources
 * through PlayPlayerSound, the last two with the same clip.
 */
#include "game/vehicle/PlayerSounds.h"

#include <algorithm>

#include "core/MersenneRandomGenerator.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/MasterClock.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/audio/Spatial.h"
#include "platform/engine/GameObject.h"

using engine::audio::AudioSource;

namespace {

AudioSource& AddSource(engine::GameObject& object, float volume, bool loop, float nearest, float farthest) {
    auto& source = object.addComponent<AudioSource>();
    source.setVolume(volume);
    source.setLoop(loop);
    source.setPlayOnAwake(false);
    source.setSpatialBlend(1);
    source.setRollOff(engine::audio::RollOff::Linear);
    source.setMinDistance(nearest);
    source.setMaxDistance(farthest);
    return source;
}

}  // namespace

void PlayerSounds::awake() {
    for (auto& source : playerSources_) source = &AddSource(gameObject(), 1, false, 10, 150);
    // Starts at volume 0, so the loop is silent until UpdatePlayerEngineVolume raises it.
    AudioSource& engine = AddSource(gameObject(), 0, true, 1, 60);
    engine.setClip(engineClip);
    engine.setPitch(minEnginePitch);
    engineSource_ = &engine;
    if (!random) random = std::make_shared<QRT::Core::MersenneRandomGenerator>();
}

void PlayerSounds::start() { playerKinematics_ = getComponent<PlayerKinematics>(); }

// ---- Engine

void PlayerSounds::StopEngine() {
    // The loop stays stopped only until update() finds the car moving, alive and not paused.
    if (AudioSource* engine = engineSource_.get()) DurvantSoundsManager::Stop(*engine);
}

void PlayerSounds::OnStartGame() {
    StopEngine();
    UpdatePlayerEngineVolume(1);
    if (AudioSource* engine = engineSource_.get()) engine->setPitch(minEnginePitch);
}

void PlayerSounds::OnChangePlayerCar() {
    StopEngine();
    if (AudioSource* engine = engineSource_.get()) engine->setPitch(minEnginePitch);
    engineSourceDelayTimer_ = 1;
    UpdatePlayerEngineVolume(1);
}

void PlayerSounds::UpdatePlayerEngineVolume(float volume) {
    if (AudioSource* engine = engineSource_.get()) engine->setVolume(volume);
}

void PlayerSounds::update() {
    AudioSource* engine = engineSource_.get();
    const PlayerKinematics* car = playerKinematics_.get();
    if (!engine || !car) return;
    const float v = car->Speed();
    const bool dead = car->PlayerIsDead();
    const bool paused = MasterIsPaused();
    if (v > 0 && !engine->isPlaying() && !dead && !paused) DurvantSoundsManager::Play(*engine, false);
    // With the default minimum, 60 m/s gives 0.5 + 60 * 0.015 = 1.4; the cap of 2.4 is reached
    // near 127 m/s.
    if (dead) engine->setPitch(minEnginePitch);
    else if (engine->isPlaying())
        engine->setPitch(std::clamp(minEnginePitch + v * kPitchPerSpeed, minEnginePitch, kMaxEnginePitch));
    if (engineSourceDelayTimer_ >= 0 && !paused) {
        engineSourceDelayTimer_ -= MasterDeltaTime();
        // A car change sets the timer to 1, so about a second of unpaused master time later the
        // volume goes to 1 again, even if it was lowered meanwhile.
        if (engineSourceDelayTimer_ < 0) {
            engineSourceDelayTimer_ = -1;
            UpdatePlayerEngineVolume(1);
        }
    }
}

// ---- One-shots

void PlayerSounds::PlayPlayerSound(PlayerSoundsType type) {
    const auto idle = std::find_if(playerSources_.begin(), playerSources_.end(),
                                   [](const auto& source) { return source && !source->isPlaying(); });
    if (idle == playerSources_.end()) return;
    AudioSource& source = **idle;
    // The modulo folds the draw into a valid index: 7 with 3 clips picks index 1. The empty check
    // keeps it from dividing by zero.
    if (type == PlayerSoundsType::Hit && !hits.empty())
        source.setClip(hits[static_cast<std::size_t>(random->Range(0, 10000)) % hits.size()]);
    else if (type == PlayerSoundsType::TurboStart)
        source.setClip(turboStartClip);
    DurvantSoundsManager::Play(source, false);
}

void PlayerSounds::OnTurboActive(bool active) {
    if (active) PlayPlayerSound(PlayerSoundsType::TurboStart);
}

void PlayerSounds::OnSlipstreamActive(bool active) {
    if (active) PlayPlayerSound(PlayerSoundsType::TurboStart);
}
