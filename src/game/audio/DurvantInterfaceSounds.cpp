#include "game/audio/DurvantInterfaceSounds.h"

#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "platform/engine/GameObject.h"

using engine::audio::AudioSource;

void DurvantInterfaceSounds::awake() {
    instance_ = this;
    for (auto& source : interfaceSources_) source = &gameObject().addComponent<AudioSource>();
    musicSource_ = &gameObject().addComponent<AudioSource>();
    musicSource_->setLoop(true);
    endingTimeSource_ = &gameObject().addComponent<AudioSource>();
    endingTimeSource_->setClip(endingTime);
}

void DurvantInterfaceSounds::start() { PlayOffGameMusic(); }

void DurvantInterfaceSounds::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DurvantInterfaceSounds::PlayGeneralInterfaceSound(InterfaceSoundsType kind) {
    const auto index = static_cast<std::size_t>(kind);
    if (index < kindClips.size()) PlayOneShot(kindClips[index], kind == InterfaceSoundsType::Click);
}

void DurvantInterfaceSounds::PlayCheckpointSound() {
    if (checkPointClips.empty()) return;
    PlayOneShot(checkPointClips[nextCheckpointClip_], false);
    nextCheckpointClip_ = (nextCheckpointClip_ + 1) % checkPointClips.size();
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
    manager->StopMusicSource();
    source->setClip(offgameMusic);
    manager->musicClip = offgameMusic;
    manager->PlayMusicSource(*source);
}

void DurvantInterfaceSounds::Buy() { PlayOneShot(buy, false); }

AudioSource* DurvantInterfaceSounds::FreeSource() const {
    for (const auto& source : interfaceSources_)
        if (source && !source->isPlaying()) return source.get();
    return nullptr;
}

void DurvantInterfaceSounds::PlayOneShot(const Clip& clip, bool playInPause) {
    AudioSource* source = FreeSource();
    if (!source || !clip) return;
    source->setClip(clip);
    DurvantSoundsManager::Play(*source, playInPause);
}
