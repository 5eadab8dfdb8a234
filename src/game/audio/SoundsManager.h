#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The UI and vehicle framework's own switchboard, the game's switchboard's simpler twin: the same
// stored music and sounds switches, no playback positions kept, no tutorial exception, no click at
// the camera. Scene sounds (`RandomSound`) play through it. Where it sits decides whether the
// level root's "OnPause" and "OnResume" reach it.
class SoundsManager : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnPause", &SoundsManager::OnPause);
        c.message("OnResume", &SoundsManager::OnResume);
    }

    static SoundsManager* Instance() { return instance_; }

    // Scene data.
    bool pauseMusic = false;                // music sources pause with the master clock
    bool useLevelRootToFindSources = true;  // where the music sources are searched
    bool useAlternativeBehavior = false;    // nothing starts during a pause; application pauses hold sounds

    std::shared_ptr<const engine::audio::AudioClip> musicClip;  // the clip that counts as music now

    // The switches are the stored ones, so they follow the game's switchboard too.
    bool MusicActive() const;
    bool SoundsActive() const;
    void SetMusicActive(bool active);
    void SetSoundsActive(bool active);
    void ToggleMusicOnOff();
    void ToggleSoundsOnOff();
    float MusicVolume() const { return musicVol_; }
    void SetMusicVolume(float volume);
    void UpdateDeviceMusicPlaying() { UpdateMusicOnOff(); }

    // Plays on from where the source stands; during a pause an unforced source is held at once.
    void PlaySource(engine::audio::AudioSource& source, bool forced);
    void StopSource(engine::audio::AudioSource& source);
    void PlayMusicSource(engine::audio::AudioSource& source);
    void StopMusicSource();
    void PlayClick() {}

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    struct Remembered {
        engine::Ref<engine::audio::AudioSource> source;
        bool wasPlaying = false;
    };

    void OnPause();
    void OnResume();
    void UpdateMusicOnOff();
    std::vector<engine::audio::AudioSource*> SourceSet() const;
    bool IsMusic(const engine::audio::AudioSource& source) const { return musicClip && source.clip() == musicClip; }
    void Remember(engine::audio::AudioSource& source);

    static inline SoundsManager* instance_ = nullptr;

    float musicVol_ = 1;
    std::vector<Remembered> wasPlaying_;  // entries are added or replaced, never removed
};
