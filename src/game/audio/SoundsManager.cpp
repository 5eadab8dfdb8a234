/*
 * Starts, stops, pauses and mutes audio sources according to two stored switches and the master
 * clock's pause. The switches are read from the settings at each use, so no copy here can go
 * stale. musicClip splits the sources in two: those holding that clip follow the music switch, the
 * rest the sounds switch. Remember notes whether a source was playing, and OnResume restarts the
 * other sources from those notes.
 */
#include "game/audio/SoundsManager.h"

#include <algorithm>

#include "core/Asserts.h"
#include "game/audio/SoundSwitches.h"
#include "game/run/MasterClock.h"
#include "platform/engine/Engine.h"

using engine::audio::AudioSource;

using SoundSwitches::kMusicKey;
using SoundSwitches::kSoundsKey;
using SoundSwitches::Store;
using SoundSwitches::StoredOn;

void SoundsManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second SoundsManager woke");
    instance_ = this;
}

void SoundsManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

bool SoundsManager::MusicActive() const { return StoredOn(kMusicKey); }

bool SoundsManager::SoundsActive() const { return StoredOn(kSoundsKey); }

void SoundsManager::SetMusicActive(bool active) {
    // An unchanged value does nothing: no save and no pass over the sources.
    if (active != MusicActive()) ToggleMusicOnOff();
}

void SoundsManager::SetSoundsActive(bool active) {
    if (active != SoundsActive()) ToggleSoundsOnOff();
}

void SoundsManager::ToggleMusicOnOff() {
    Store(kMusicKey, !MusicActive());
    UpdateMusicOnOff();
}

void SoundsManager::ToggleSoundsOnOff() {
    // Worked out before Store, since SoundsActive reads the stored value and would give the
    // opposite afterwards: with 1 stored, on is false, 0 is stored and the sources are muted.
    const bool on = !SoundsActive();
    Store(kSoundsKey, on);
    for (AudioSource* source : SourceSet())
        if (!IsMusic(*source)) source->setMute(!on);
}

void SoundsManager::SetMusicVolume(float volume) {
    musicVol_ = volume;
    UpdateMusicOnOff();
}

void SoundsManager::UpdateMusicOnOff() {
    if (!musicClip) return;
    const bool on = MusicActive();
    for (AudioSource* source : SourceSet()) {
        if (!IsMusic(*source)) continue;
        source->setVolume(musicVol_);
        source->setMute(!on);
    }
}

std::vector<AudioSource*> SoundsManager::SourceSet() const {
    return SoundSwitches::Sources(useLevelRootToFindSources);
}

void SoundsManager::PlaySource(AudioSource& source, bool forced) {
    const bool paused = MasterIsPaused();
    if (!useAlternativeBehavior || !paused) source.play();
    if (paused && !forced) {
        // Remember comes after play and before pause: the entry must hold the state before the
        // hold, or OnResume would leave the source silent.
        Remember(source);
        source.pause();
    }
    if (!SoundsActive()) source.setMute(true);
}

void SoundsManager::StopSource(AudioSource& source) {
    source.stop();
    // Noted after the stop, so an entry that said it was playing is replaced and OnResume doesn't
    // revive it.
    if (MasterIsPaused()) Remember(source);
}

void SoundsManager::PlayMusicSource(AudioSource& source) {
    source.play();
    if (MasterIsPaused() && pauseMusic) source.pause();
    if (!MusicActive()) source.setMute(true);
}

void SoundsManager::StopMusicSource() {
    if (!musicClip) return;
    for (AudioSource* source : SourceSet())
        if (IsMusic(*source)) source->stop();
    // Cleared last: IsMusic compares with this clip and would match nothing once it is gone.
    musicClip.reset();
}

void SoundsManager::OnPause() {
    for (AudioSource* source : engine::findAll<AudioSource>()) {
        if (IsMusic(*source)) {
            if (pauseMusic) source->pause();
            continue;
        }
        Remember(*source);
        source->pause();
    }
}

void SoundsManager::OnResume() {
    for (AudioSource* source : engine::findAll<AudioSource>()) {
        if (IsMusic(*source)) {
            if (pauseMusic) source->play();
            continue;
        }
        const auto found = std::ranges::find_if(wasPlaying_, [&](const Remembered& r) { return r.source.get() == source; });
        // A source without an entry is left as it is.
        if (found != wasPlaying_.end() && found->wasPlaying) source->play();
    }
}

// Leaving and returning alike.
void SoundsManager::onApplicationPause(bool) {
    if (!useAlternativeBehavior) return;
    for (AudioSource* source : engine::findAll<AudioSource>())
        if (!IsMusic(*source) || pauseMusic) source->pause();
}

void SoundsManager::Remember(AudioSource& source) {
    const Remembered entry{&source, source.isPlaying()};
    const auto found = std::ranges::find_if(wasPlaying_, [&](const Remembered& r) { return r.source.get() == &source; });
    if (found != wasPlaying_.end()) *found = entry;
    else wasPlaying_.push_back(entry);
}
