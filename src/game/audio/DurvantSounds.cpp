/*
 * Turns requests from the run into sound on sources it creates when it wakes: single ones for
 * speech, music, wind, siren and bonuses, and a pool of ten for one-shots. A request picks a clip,
 * sets it on its source and usually starts it through DurvantSoundsManager, which applies the
 * pause and the switches; the helicopter line needs a delayed start and goes straight to its
 * source. Fades are only flagged by a request and then advance in update, which also hands the
 * music's volume to the player's engine sound. The duck flag they set decides how loud later
 * one-shots are.
 */
#include "game/audio/DurvantSounds.h"

#include "core/Asserts.h"
#include "core/DurvantUtils.h"
#include "core/MersenneRandomGenerator.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/MasterClock.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/vehicle/PlayerSounds.h"
#include "platform/engine/Engine.h"

using engine::audio::AudioSource;

namespace {

AudioSource& AddSource(engine::GameObject& object, float volume, bool loop) {
    auto& source = object.addComponent<AudioSource>();
    source.setVolume(volume);
    source.setLoop(loop);
    return source;
}

}  // namespace

void DurvantSounds::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantSounds woke");
    instance_ = this;
    // A generator supplied from outside must be in place before this point, because the reporter's
    // groups are shuffled at the end of this method.
    if (!random) random = std::make_shared<QRT::Core::MersenneRandomGenerator>();
    engine::GameObject& object = gameObject();
    bgSource_ = &AddSource(object, 1, false);
    bonusSource_ = &AddSource(object, 1, false);
    metersSource_ = &AddSource(object, 1, false);
    badguysSource_ = &AddSource(object, 0, true);
    speechSource_ = &AddSource(object, 1, false);
    windSource_ = &AddSource(object, 1, true);
    startVolume_ = bgSource_->volume();
    finalVolume_ = kDuckedMusicVolume;
    for (auto& source : gameSoundsSources_) source = &AddSource(object, 1, false);
    // The array starts out as zeros, which would pass for a shuffled line; -1 makes NextSpeechClip
    // shuffle before a line's first clip.
    speechIndexes_.fill(-1);
    firetruckSirenSource_ = &AddSource(object, 1, true);
    if (firetruckSiren) firetruckSirenSource_->setClip(firetruckSiren);
    RebuildReporterPart(speechReporterFirstPart, nextSpeechFirstPart_, firstPartLastIndex_);
    RebuildReporterPart(speechReporterSecondPart, nextSpeechSecondPart_, secondPartLastIndex_);
}

void DurvantSounds::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// ---------------------------------------------------------------- speech

void DurvantSounds::NextSpeechClip(std::size_t line) {
    // Needs a non-empty line, which both callers check. With three clips the index goes from -1 to
    // 0, and the clips at 0, 1 and 2 are set in turn. Setting the third reshuffles at once and
    // returns to 0, so the clip just used can come up again straight away.
    std::vector<Clip>& clips = speechClips[line];
    int& next = speechIndexes_[line];
    if (next < 0) {
        DurvantUtils::Shuffle(clips, *random);
        next = 0;
    }
    speechSource_->setClip(clips[static_cast<std::size_t>(next)]);
    if (++next >= static_cast<int>(clips.size())) {
        DurvantUtils::Shuffle(clips, *random);
        next = 0;
    }
}

void DurvantSounds::PlaySpeech(Speech line) {
    AudioSource* source = speechSource_.get();
    if (!source) return;
    // Tested before isPlaying, since this line may cut off another one.
    if (line == Speech::HelicopterEnter) return PlayHelicopterLine();
    if (source->isPlaying()) return;
    const auto index = static_cast<std::size_t>(line);
    if (index < speechClips.size()) {
        if (speechClips[index].empty()) return;
        NextSpeechClip(index);
    }
    DurvantSoundsManager::Play(*source);
}

// Interrupts any line; the reporter follows once the line has ended.
void DurvantSounds::PlayHelicopterLine() {
    AudioSource& source = *speechSource_;
    DurvantSoundsManager::Stop(source);
    const auto index = static_cast<std::size_t>(Speech::HelicopterEnter);
    if (speechClips[index].empty()) return;
    NextSpeechClip(index);
    // Drops a reporter still waiting from an earlier helicopter, so that only the newest wait
    // counts. The wait covers the delayed start as well as the clip: a 4 second line starts at 3,
    // ends at 7, and the reporter begins at 7.
    stopRoutine("PlayReporterSpeech");
    startRoutine("PlayReporterSpeech", static_cast<float>(source.clip()->length()) + kReporterDelay);
    const DurvantSoundsManager* manager = DurvantSoundsManager::Instance();
    if (manager && !manager->SoundsActive()) source.setMute(true);  // it skips the switchboard
    source.playDelayed(kReporterDelay);
}

void DurvantSounds::StopSpeech() {
    // The waiting reporter is cancelled too, or it would start talking after the speech was
    // stopped.
    stopRoutine("PlayReporterSpeech");
    if (AudioSource* source = speechSource_.get()) DurvantSoundsManager::Stop(*source);
}

// ---------------------------------------------------------------- one-shots

void DurvantSounds::CheckForMusicDownVolume(AudioSource& source) const {
    // The volume is fixed when a sound starts; one already playing keeps its level if the duck
    // begins or ends meanwhile.
    source.setVolume(isMusicDownActive_ ? kDuckedOneShotVolume : 1.0f);
}

void DurvantSounds::PlayGeneralGameSound(GeneralGameSounds sound) {
    // A negative value becomes a huge index in the cast, so this one comparison rejects both ends
    // of the range.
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
    // Counts 1 to 3 map to clips 0 to 2; 0 or 4 plays nothing. Turbo pick-ups share one source
    // outside the pool, so a new one takes over from the last.
    if (!source || count < 1 || count > static_cast<int>(bonusTurbo.size())) return;
    const Clip& clip = bonusTurbo[static_cast<std::size_t>(count - 1)];
    if (!clip) return;
    source->setClip(clip);
    CheckForMusicDownVolume(*source);
    DurvantSoundsManager::Play(*source);
}

void DurvantSounds::PlayMetersOk() {
    AudioSource* source = metersSource_.get();
    if (!source || !metersOk) return;
    // No duck check here: the sound keeps its source's own volume while the music is low.
    source->setClip(metersOk);
    DurvantSoundsManager::Play(*source);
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
    CheckForMusicDownVolume(*source);
    DurvantSoundsManager::Play(*source);
}

// ---------------------------------------------------------------- wind and siren

void DurvantSounds::StartWind() {
    AudioSource* source = windSource_.get();
    if (!source || !wind) return;
    source->setClip(wind);
    DurvantSoundsManager::Play(*source);
}

void DurvantSounds::StopWind() {
    if (AudioSource* source = windSource_.get()) DurvantSoundsManager::Stop(*source);
}

void DurvantSounds::StartFiretruckSounds() {
    AudioSource* source = firetruckSirenSource_.get();
    // The clip is set once on waking, so without a siren clip there is nothing to start.
    if (source && source->clip()) DurvantSoundsManager::Play(*source);
}

void DurvantSounds::StopFiretruckSounds() {
    if (AudioSource* source = firetruckSirenSource_.get()) DurvantSoundsManager::Stop(*source);
}

// ---------------------------------------------------------------- music

void DurvantSounds::PlayInGameMusic() {
    AudioSource* source = bgSource_.get();
    DurvantSoundsManager* manager = DurvantSoundsManager::Instance();
    if (!source || !manager) return;
    // StopMusicSource finds its sources by the old clip, so it has to run before the clip changes.
    // During the tutorial it returns early and leaves the clip set, which is why the reset
    // follows.
    manager->StopMusicSource();
    manager->musicClip.reset();
    engine::send(gameObject(), "StopAllSources");
    // The interface sounds keep an object of their own in the main scene.
    if (engine::GameObject* interface = engine::findWithTag("Sounds"); interface && interface != &gameObject())
        engine::send(*interface, "StopAllSources");
    source->setClip(ingameMusic);
    source->setLoop(true);
    // Clears a mute left from before; PlayMusicSource mutes the source again if the music switch
    // is off.
    source->setMute(false);
    manager->musicClip = ingameMusic;
    manager->PlayMusicSource(*source);
}

bool DurvantSounds::IsInGameMusicPlaying() const {
    const AudioSource* source = bgSource_.get();
    return source && source->isPlaying();
}

void DurvantSounds::StopIngameMusic() {
    if (DurvantSoundsManager* manager = DurvantSoundsManager::Instance()) manager->StopMusicSource();
}

// The duck ends with the run: the next run's one-shots play at full volume.
void DurvantSounds::ResetIngameMusic() {
    changeBgVolume_ = false;
    isMusicDownActive_ = false;
    if (AudioSource* source = bgSource_.get()) source->setVolume(1);
    if (AudioSource* source = badguysSource_.get()) {
        // Zero volume silences the loop even when Stop leaves it running, as it does during the
        // tutorial.
        source->setVolume(0);
        DurvantSoundsManager::Stop(*source);
    }
    StopIngameMusic();
}

void DurvantSounds::StartMusicFade(bool down) {
    const AudioSource* source = bgSource_.get();
    if (changeBgVolume_ || !source) return;
    changeBgVolume_ = true;
    // Set as the fade begins, so one-shots are halved from the first moment of a fade down and
    // back at full volume from the first moment of a fade up.
    isMusicDownActive_ = down;
    fadeStartTime_ = static_cast<float>(engine::time().time);
    startVolume_ = source->volume();
    finalVolume_ = down ? kDuckedMusicVolume : 1.0f;
}

void DurvantSounds::update() {
    if (changeBgVolume_ && !MasterIsPaused()) MusicFadeStep();
}

void DurvantSounds::MusicFadeStep() {
    AudioSource& source = *bgSource_;
    const bool down = isMusicDownActive_;
    // Tests the volume set by the previous step, so a fade may overshoot for one frame before it
    // is pinned. Going down from 1, the volume is 0.7 after 0.5 seconds and 0.088 after 1.52; the
    // next step sets exactly 0.1.
    const bool reached = down ? source.volume() <= finalVolume_ : source.volume() >= finalVolume_;
    if (reached) {
        source.setVolume(finalVolume_);
        PassToPlayerEngine(finalVolume_);
        // Only the fade ends here. The duck flag stays as it is, keeping one-shots at half volume
        // until a fade up or a reset.
        changeBgVolume_ = false;
        return;
    }
    const float elapsed = static_cast<float>(engine::time().time) - fadeStartTime_;
    source.setVolume(down ? startVolume_ - kFadeRate * elapsed : startVolume_ + kFadeRate * elapsed);
    PassToPlayerEngine(source.volume());
}

void DurvantSounds::PassToPlayerEngine(float volume) {
    // Looked up on first need and then kept. If no suitable player exists yet, the volume is
    // dropped and the next fade step searches again.
    if (!playerEngineSound_)
        if (engine::GameObject* player = engine::findWithTag("Player"))
            if (player->getComponent<PlayerKinematics>()) playerEngineSound_ = player->getComponent<PlayerSounds>();
    if (PlayerSounds* engineSound = playerEngineSound_.get()) engineSound->UpdatePlayerEngineVolume(volume);
}
