#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Playback.h"
#include "platform/audio/Spatial.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine::audio {

class AudioSystem;

// Plays a clip from its object's place. Times are on the audio clock: real seconds, whatever
// the time scale, standing still while audio is paused. A copy (instantiate) takes the
// settings, not what is playing. Disabling the source stops it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<const AudioClip> clip);  // another clip stops the source

    // From the current time, or from the start when it is playing already.
    void play();
    void playDelayed(float seconds);
    // Plays a clip over whatever plays, at volume x volumeScale, without touching the clip or time.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    void pause();  // the clip and its one-shots; unpause goes on from there
    void unpause();
    void stop();
    // True while the clip or a one-shot plays, or a delayed play waits; false once paused.
    bool isPlaying() const;
    float time() const;  // seconds into the clip
    void setTime(float seconds);

    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1
    float pitch() const { return playback_.pitch(); }
    void setPitch(float pitch);  // 0..3; pitch 2 plays twice as fast
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }  // a muted source plays on, unheard
    bool loop() const { return playback_.loop(); }
    void setLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }  // plays whenever enabled

    // 0: heard alike everywhere; 1: placed in the world and fading with distance.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    RollOff rollOff() const { return rollOff_; }
    void setRollOff(RollOff rollOff) { rollOff_ = rollOff; }
    float minDistance() const { return minDistance_; }
    void setMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float distance);

    // What the listener hears of it now, 0..1: its volume and mute, its distance fade from the
    // listener and the listener's volume (a one-shot's own volume scale comes on top).
    float heardGain() const;

    // Plays a clip once at a point of the world from an object of its own, removed when done.
    static void playClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume = 1);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;

    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        Playback playback;
        std::unique_ptr<Voice> voice;
        float volumeScale = 1;
    };

    double now() const;
    bool canPlay() const;
    OneShot& freeOneShot();
    float gainAt(const ListenerPose& listener, float listenerVolume, Placement& placement) const;
    void mix(const ListenerPose& listener, float listenerVolume, bool held);
    bool finishedOneShotObject() const { return removeWhenDone_ && !isPlaying(); }

    std::shared_ptr<const AudioClip> clip_;
    Playback playback_;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = false;
    float spatialBlend_ = 0;
    RollOff rollOff_ = RollOff::Logarithmic;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    bool removeWhenDone_ = false;

    AudioSystem* system_ = nullptr;  // from awake on
    std::size_t systemIndex_ = 0;    // in its system's sources
    std::unique_ptr<Voice> voice_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine::audio
