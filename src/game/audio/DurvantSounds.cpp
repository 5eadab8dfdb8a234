#include "game/audio/DurvantSounds.h"

#include "core/Asserts.h"
#include "game/audio/DurvantSoundsManager.h"
#include "platform/engine/GameObject.h"

using engine::audio::AudioSource;

void DurvantSounds::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantSounds woke");
    instance_ = this;
    bgSource_ = &gameObject().addComponent<AudioSource>();
    bonusSource_ = &gameObject().addComponent<AudioSource>();
    speechSource_ = &gameObject().addComponent<AudioSource>();
    for (auto& source : gameSoundsSources_) source = &gameObject().addComponent<AudioSource>();
}

void DurvantSounds::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DurvantSounds::PlaySpeech(Speech line) {
    AudioSource* source = speechSource_.get();
    const auto index = static_cast<std::size_t>(line);
    if (!source || source->isPlaying() || index >= speechClips.size()) return;
    const std::vector<Clip>& clips = speechClips[index];
    if (clips.empty()) return;
    std::size_t& next = speechIndexes_[index];
    source->setClip(clips[next % clips.size()]);
    next = (next + 1) % clips.size();
    DurvantSoundsManager::Play(*source);
}

void DurvantSounds::StopSpeech() {
    if (AudioSource* source = speechSource_.get()) DurvantSoundsManager::Stop(*source);
}

void DurvantSounds::PlayGeneralGameSound(GeneralGameSounds sound) {
    const auto index = static_cast<std::size_t>(sound);
    if (index < gameSoundClips.size()) PlayOneShot(gameSoundClips[index]);
}

void DurvantSounds::PlayBonusCollected(DurvantObjectsPool::ObjectType type) {
    using ObjectType = DurvantObjectsPool::ObjectType;
    switch (type) {
        case ObjectType::BonusMoney: PlayOneShot(bonusMoney); break;
        case ObjectType::BonusMoneyBig: PlayOneShot(bonusBigMoney); break;
        case ObjectType::BonusMagnet: PlayOneShot(bonusMagnet); break;
        case ObjectType::BonusShield: PlayOneShot(bonusShield); break;
        default: break;
    }
}

void DurvantSounds::PlayTurboBonusCollected(int count) {
    AudioSource* source = bonusSource_.get();
    if (!source || count < 1 || count > static_cast<int>(bonusTurbo.size())) return;
    const Clip& clip = bonusTurbo[static_cast<std::size_t>(count - 1)];
    if (!clip) return;
    source->setClip(clip);
    DurvantSoundsManager::Play(*source);
}

void DurvantSounds::PlayInGameMusic() {
    AudioSource* source = bgSource_.get();
    DurvantSoundsManager* manager = DurvantSoundsManager::Instance();
    if (!source || !manager) return;
    manager->StopMusicSource();
    source->setClip(ingameMusic);
    source->setLoop(true);
    source->setMute(false);
    manager->musicClip = ingameMusic;
    manager->PlayMusicSource(*source);
}

void DurvantSounds::ResetIngameMusic() {
    if (AudioSource* source = bgSource_.get()) source->setVolume(1);
    if (DurvantSoundsManager* manager = DurvantSoundsManager::Instance()) manager->StopMusicSource();
}

AudioSource* DurvantSounds::FreeGameSource() const {
    for (const auto& source : gameSoundsSources_)
        if (source && !source->isPlaying()) return source.get();
    return nullptr;
}

void DurvantSounds::PlayOneShot(const Clip& clip) {
    AudioSource* source = FreeGameSource();
    if (!source || !clip) return;
    source->setClip(clip);
    DurvantSoundsManager::Play(*source);
}
