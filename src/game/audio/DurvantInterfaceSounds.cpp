/*
 * Plays interface sounds from a pool of one-shot sources, plus separate sources for music, jingle
 * and countdown so that clicks cannot take them. Most calls end in PlayOneShot, which borrows an
 * idle pool source. Music instead goes through DurvantSoundsManager, which is given both clip and
 * source. Clips must be in place before awake for the countdown and before start for the music.
 */
#include "game/audio/DurvantInterfaceSounds.h"

#include "core/MersenneRandomGenerator.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/MasterClock.h"
#include "platform/engine/GameObject.h"

using engine::audio::AudioSource;

void DurvantInterfaceSounds::awake() {
    instance_ = this;
    if (!random) random = std::make_shared<QRT::Core::MersenneRandomGenerator>();
    for (auto& source : interfaceSources_) source = &gameObject().addComponent<AudioSource>();
    musicSource_ = &gameObject().addComponent<AudioSource>();
    musicSource_->setLoop(true);
    jingleSource_ = &gameObject().addComponent<AudioSource>();
    endingTimeSource_ = &gameObject().addComponent<AudioSource>();
    // The countdown's clip is assigned only here, so a change of endingTime after this has no
    // effect on the source.
    endingTimeSource_->setClip(endingTime);
}

void DurvantInterfaceSounds::start() { PlayOffGameMusic(); }

void DurvantInterfaceSounds::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DurvantInterfaceSounds::PlayGeneralInterfaceSound(InterfaceSoundsType kind) {
    const auto index = static_cast<std::size_t>(kind);
    // Count and other values past the table are ignored. Only Click asks to be played during a
    // pause.
    if (index < kindClips.size()) PlayOneShot(kindClips[index], kind == InterfaceSoundsType::Click);
}

void DurvantInterfaceSounds::PlayCheckpointSound() {
    if (checkPointClips.empty()) return;
    const int pick = random->Range(0, static_cast<int>(checkPointClips.size()));
    PlayOneShot(checkPointClips[static_cast<std::size_t>(pick)]);
}

void DurvantInterfaceSounds::WheelTick() {
    const float now = MasterClockTime();
    // After a tick at 10.00, one at 10.02 is dropped and one at 10.04 plays. The starting value of
    // -1 lets the first tick through even at time 0.
    if (now - lastTickSoundTime_ < minTickInterval) return;
    PlayOneShot(spinPeg);
    lastTickSoundTime_ = now;
}

void DurvantInterfaceSounds::StopWheelExtraSpinSound() {
    if (AudioSource* source = spinwheelSource_.get()) DurvantSoundsManager::Stop(*source);
}

void DurvantInterfaceSounds::PlayEndingTimeSound() {
    AudioSource* source = endingTimeSource_.get();
    if (!source) return;
    source->setTime(0);
    DurvantSoundsManager::Play(*source);
}

void DurvantInterfaceSounds::StopEndingTimeSound() {
    if (AudioSource* source = endingTimeSource_.get()) DurvantSoundsManager::Stop(*source);
}

void DurvantInterfaceSounds::PauseEndingTimeSound(bool pause) {
    AudioSource* source = endingTimeSource_.get();
    if (!source) return;
    if (pause) {
        // The position is read before the source is stopped. Pausing at 3.2 stores 3.2; resuming
        // plays, seeks to 3.2 and resets the store to 0, so a second resume does nothing.
        endingTimeTime_ = source->time();
        DurvantSoundsManager::Stop(*source);
    } else if (endingTimeTime_ != 0) {
        DurvantSoundsManager::Play(*source);
        source->setTime(endingTimeTime_);
        endingTimeTime_ = 0;
    }
}

void DurvantInterfaceSounds::PlayOffGameMusic() {
    DurvantSoundsManager* manager = DurvantSoundsManager::Instance();
    AudioSource* source = musicSource_.get();
    if (!manager || !source || !offgameMusic) return;
    // The old music is stopped before the manager's clip is replaced, and the volume is set last,
    // on the music now playing.
    manager->StopMusicSource();
    manager->musicClip.reset();
    source->setClip(offgameMusic);
    manager->musicClip = offgameMusic;
    manager->PlayMusicSource(*source);
    if (const DurvantSounds* sounds = DurvantSounds::Instance()) manager->SetMusicVolume(sounds->offgameMusicBaseVolume);
}

void DurvantInterfaceSounds::StopOffGameMusic() {
    if (DurvantSoundsManager* manager = DurvantSoundsManager::Instance()) manager->StopMusicSource();
}

void DurvantInterfaceSounds::PlayJingle() {
    // The run's music stops even when there is no jingle to follow it.
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->StopIngameMusic();
    AudioSource* source = jingleSource_.get();
    if (!source || !jinglePos) return;
    source->setClip(jinglePos);
    DurvantSoundsManager::Play(*source);
}

void DurvantInterfaceSounds::StopAllSources() {
    if (AudioSource* source = jingleSource_.get()) source->stop();
}

AudioSource* DurvantInterfaceSounds::FreeSource() const {
    for (const auto& source : interfaceSources_)
        if (source && !source->isPlaying()) return source.get();
    return nullptr;
}

// Returns the source so that WheelExtraSpin can remember it for a later stop; other callers ignore
// it.
AudioSource* DurvantInterfaceSounds::PlayOneShot(const Clip& clip, bool playInPause) {
    AudioSource* source = FreeSource();
    if (!source || !clip) return nullptr;
    source->setClip(clip);
    DurvantSoundsManager::Play(*source, playInPause);
    return source;
}
