#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The switchboard every sound of the game is started and stopped through: the music and sounds
// switches, the clip that counts as music, and the bookkeeping that pauses sounds with the master
// clock and resumes them where they were. It must sit under the level root, where "OnPause" and
// "OnResume" are broadcast.
class DurvantSoundsManager : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnPause", &DurvantSoundsManager::OnPause);
        c.message("OnResume", &DurvantSoundsManager::OnResume);
    }

    static DurvantSoundsManager* Instance() { return instance_; }

    // Scene data.
    bool pauseMusic = true;                 // music sources pause with the master clock
    bool useLevelRootToFindSources = true;  // where the music sources are searched

    std::shared_ptr<const engine::audio::AudioClip> musicClip;  // the clip that counts as music now

    bool MusicActive() const { return musicOn_; }
    bool SoundsActive() const { return soundsOn_; }
    // Setting the value a switch has already changes and stores nothing.
    void SetMusicActive(bool active);
    void SetSoundsActive(bool active);
    // Flip a switch, store it ("sm_mu", "sm_sf") and apply it: music mutes without stopping.
    void ToggleMusicOnOff();
    void ToggleSoundsOnOff();
    float MusicVolume() const { return musicVol_; }
    void SetMusicVolume(float volume);

    // From the start; while the master clock is paused only a play-in-pause source is heard, once,
    // at the camera. With sounds off the source plays muted.
    void PlaySource(engine::audio::AudioSource& source, bool playInPause);
    // Stops a source (not during the in-run tutorial); during a pause it is remembered as stopped.
    void StopSource(engine::audio::AudioSource& source);
    // Through the switchboard when there is one, else straight on the source.
    static void Play(engine::audio::AudioSource& source, bool playInPause = false);
    static void Stop(engine::audio::AudioSource& source);
    void PlayMusicSource(engine::audio::AudioSource& source);
    void StopMusicSource();
    // The in-run pause popup's pause, which holds during the tutorial too, and its resume.
    void PauseMusicForced();
    void ResumeForced() { OnResume(); }
    // The same, only while the tutorial runs in the run: the clock's pause holds nothing then.
    static void PauseForcedInTutorial();
    static void ResumeForcedInTutorial();
    // Re-applies the music volume and switch to every source that plays the music clip.
    void UpdateDeviceMusicPlaying() { UpdateMusicOnOff(); }

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    struct Remembered {
        engine::Ref<engine::audio::AudioSource> source;
        float time = 0;
        bool wasPlaying = false;
    };

    void OnPause();
    void OnResume();
    void UpdateMusicOnOff();
    void HoldAll();  // every source paused, the music's place kept; nothing remembered
    std::vector<engine::audio::AudioSource*> MusicSearchSet() const;
    bool IsMusic(const engine::audio::AudioSource& source) const { return musicClip && source.clip() == musicClip; }
    void Remember(engine::audio::AudioSource& source);
    const Remembered* Find(const engine::audio::AudioSource& source) const;

    static inline DurvantSoundsManager* instance_ = nullptr;

    bool musicOn_ = true;
    bool soundsOn_ = true;
    float musicVol_ = 1;
    engine::Ref<engine::audio::AudioSource> oldMusic_;
    float lastMusicTime_ = 0;
    std::vector<Remembered> remembered_;  // entries are added or replaced, never removed
};
