/*
 * Keeps the two switches and the pause in force over sources it does not own, searching for them
 * whenever it must act. A source is music when its clip equals musicClip, and that comparison
 * decides which switch mutes it and how a pause treats it. Music resumes from the single
 * lastMusicTime_, other sources from their own entry in remembered_. The clip must therefore be
 * set by the time music has to be recognised, and cleared only after its sources are stopped.
 */
#include "game/audio/DurvantSoundsManager.h"

#include <algorithm>

#include "core/Asserts.h"
#include "game/audio/SoundSwitches.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/MasterClock.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

using engine::audio::AudioSource;

namespace {

using SoundSwitches::kMusicKey;
using SoundSwitches::kSoundsKey;

bool TutorialRunning() {
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    return tutorial && tutorial->TutorialActiveAndIngame();
}

// The camera the player hears from: the chase camera in a race, the UI camera off it.
engine::Vec3 ListenerPosition() { return engine::audio::audioSystem().listenerPose().position; }

}  // namespace

void DurvantSoundsManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantSoundsManager woke");
    instance_ = this;
    musicOn_ = SoundSwitches::StoredOn(kMusicKey);
    soundsOn_ = SoundSwitches::StoredOn(kSoundsKey);
}

void DurvantSoundsManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DurvantSoundsManager::SetMusicActive(bool active) {
    if (active != musicOn_) ToggleMusicOnOff();
}

void DurvantSoundsManager::SetSoundsActive(bool active) {
    if (active != soundsOn_) ToggleSoundsOnOff();
}

void DurvantSoundsManager::ToggleMusicOnOff() {
    musicOn_ = !musicOn_;
    SoundSwitches::Store(kMusicKey, musicOn_);
    UpdateMusicOnOff();
}

void DurvantSoundsManager::ToggleSoundsOnOff() {
    soundsOn_ = !soundsOn_;
    SoundSwitches::Store(kSoundsKey, soundsOn_);
    // Sources are muted, not stopped, so a loop is still running when the switch comes back on.
    for (AudioSource* source : MusicSearchSet())
        if (!IsMusic(*source)) source->setMute(!soundsOn_);
}

void DurvantSoundsManager::SetMusicVolume(float volume) {
    musicVol_ = volume;
    UpdateMusicOnOff();
}

void DurvantSoundsManager::PlaySource(AudioSource& source, bool playInPause) {
    // During a pause the source itself is not started: a play-in-pause sound is heard as a
    // separate one-off, and other requests are not queued.
    if (!MasterIsPaused()) {
        source.setTime(0);
        source.play();
    } else if (playInPause && soundsOn_ && source.clip()) {
        AudioSource::playClipAtPoint(source.clip(), ListenerPosition(), 1);
    }
    // Sources outside the level root miss the switch's toggle, so each play applies it.
    if (!IsMusic(source)) source.setMute(!soundsOn_);
}

void DurvantSoundsManager::StopSource(AudioSource& source) {
    // The stop comes before the record, so the entry says "not playing" and replaces the one made
    // when the pause began; otherwise OnResume would start the sound again. In the tutorial the
    // source runs on and is recorded as it is.
    if (!TutorialRunning()) source.stop();
    if (MasterIsPaused()) Remember(source);
}

void DurvantSoundsManager::PlayMusicSource(AudioSource& source) {
    if (AudioSource* old = oldMusic_.get()) old->stop();
    source.setTime(0);
    source.play();
    oldMusic_ = &source;
    lastMusicTime_ = 0;
    // Music started during a pause is held at once. With lastMusicTime_ at 0, OnResume then plays
    // it from the top.
    if (MasterIsPaused() && !TutorialRunning() && pauseMusic) source.pause();
    if (!musicOn_) source.setMute(true);
}

void DurvantSoundsManager::StopMusicSource() {
    // The position is read before the stop, while the source still has it.
    if (const AudioSource* old = oldMusic_.get()) lastMusicTime_ = old->time();
    if (!musicClip || TutorialRunning()) return;
    for (AudioSource* source : MusicSearchSet())
        if (IsMusic(*source)) source->stop();
    // Cleared last, because IsMusic compares against this clip in the loop above.
    musicClip.reset();
}

void DurvantSoundsManager::UpdateMusicOnOff() {
    if (!musicClip) return;
    for (AudioSource* source : MusicSearchSet()) {
        if (!IsMusic(*source)) continue;
        source->setVolume(musicVol_);
        source->setMute(!musicOn_);
    }
}

std::vector<AudioSource*> DurvantSoundsManager::MusicSearchSet() const {
    return SoundSwitches::Sources(useLevelRootToFindSources);
}

void DurvantSoundsManager::OnPause() {
    if (const AudioSource* old = oldMusic_.get()) lastMusicTime_ = old->time();
    const bool tutorial = TutorialRunning();
    // Searches all sources, not just those under the level root. Each sound is recorded before it
    // is paused, so that its entry still says it was playing.
    for (AudioSource* source : engine::findAll<AudioSource>()) {
        if (IsMusic(*source)) {
            if (pauseMusic && !tutorial) source->pause();
            continue;
        }
        Remember(*source);
        if (!tutorial) source->pause();
    }
}

void DurvantSoundsManager::OnResume() {
    for (AudioSource* source : engine::findAll<AudioSource>()) {
        if (IsMusic(*source)) {
            // Music that ran on through the pause must not be thrown back to the saved position.
            if (source->isPlaying()) continue;
            source->setTime(lastMusicTime_);
            if (pauseMusic) source->play();
            continue;
        }
        const Remembered* entry = Find(*source);
        // Sounds that were silent at the pause, or were stopped during it, stay silent. One
        // recorded as playing at 1.5 seconds continues from there.
        if (!entry || !entry->wasPlaying) continue;
        source->setTime(entry->time);
        source->play();
    }
}

void DurvantSoundsManager::PauseMusicForced() {
    if (AudioSource* old = oldMusic_.get()) {
        old->pause();
        lastMusicTime_ = old->time();
    }
    for (AudioSource* source : engine::findAll<AudioSource>()) {
        if (IsMusic(*source)) {
            if (!pauseMusic) continue;
            source->pause();
            lastMusicTime_ = source->time();
            continue;
        }
        // Unlike OnPause, this pauses without asking about the tutorial, but the order is the
        // same: record, then pause.
        Remember(*source);
        source->pause();
    }
}

void DurvantSoundsManager::PauseForcedInTutorial() {
    if (DurvantSoundsManager* manager = Instance(); manager && TutorialRunning()) manager->PauseMusicForced();
}

void DurvantSoundsManager::ResumeForcedInTutorial() {
    if (DurvantSoundsManager* manager = Instance(); manager && TutorialRunning()) manager->ResumeForced();
}

void DurvantSoundsManager::onApplicationPause(bool paused) {
    // Coming back to the application while the master clock is paused holds everything again; with
    // the clock running, coming back changes nothing here.
    if (paused || MasterIsPaused()) HoldAll();
}

void DurvantSoundsManager::HoldAll() {
    for (AudioSource* source : engine::findAll<AudioSource>()) {
        // Sounds are deliberately not recorded: their sources may already be paused, and a new
        // entry would overwrite "was playing" and keep OnResume from restarting them.
        if (!IsMusic(*source)) {
            source->pause();
        } else if (pauseMusic) {
            source->pause();
            lastMusicTime_ = source->time();
        }
    }
}

void DurvantSoundsManager::Remember(AudioSource& source) {
    const Remembered entry{&source, source.time(), source.isPlaying()};
    // One entry per source: a second pause replaces the first record, so Find can stop at its
    // first match.
    auto found = std::find_if(remembered_.begin(), remembered_.end(),
                              [&](const Remembered& r) { return r.source.get() == &source; });
    if (found != remembered_.end()) *found = entry;
    else remembered_.push_back(entry);
}

const DurvantSoundsManager::Remembered* DurvantSoundsManager::Find(const AudioSource& source) const {
    for (const Remembered& r : remembered_)
        if (r.source.get() == &source) return &r;
    return nullptr;
}

void DurvantSoundsManager::Play(engine::audio::AudioSource& source, bool playInPause) {
    if (DurvantSoundsManager* manager = Instance()) manager->PlaySource(source, playInPause);
    else source.play();
}

void DurvantSoundsManager::Stop(engine::audio::AudioSource& source) {
    if (DurvantSoundsManager* manager = Instance()) manager->StopSource(source);
    else source.stop();
}
