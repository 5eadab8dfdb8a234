/*
 * Plays a main clip and overlapping one-shots, each through a Playback, timed by the audio
 * system's clock, and a Voice on the output device. Play, pause and stop act on the playbacks; mix
 * later reads them all at one moment and tells the voices what to sound like. awake has to come
 * before any sound, as it fetches the system, registers the source and creates the main voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine::audio {
namespace {

constexpr float kMaxPitch = 3;
constexpr std::size_t kMaxOneShots = 16;  // beyond this a new one-shot takes over the oldest

double lengthOf(const std::shared_ptr<const AudioClip>& clip) { return clip ? clip->length() : 0; }

}  // namespace

// Copies the settings but not the voice, the one-shots or the playing state: the copy has a
// playback of its own and gets its voice in awake.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      spatialBlend_(other.spatialBlend_),
      rollOff_(other.rollOff_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_) {
    playback_.setLength(lengthOf(clip_));
    playback_.setLoop(0, other.loop());
    playback_.setPitch(0, other.pitch());
}

// ---------------------------------------------------------------- lifecycle

void AudioSource::awake() {
    system_ = &audioSystem();
    system_->add(*this);
    voice_ = system_->device().createVoice();
    // A clip set before awake had no voice to go to.
    if (clip_) voice_->setClip(clip_);
}

void AudioSource::onEnable() {
    // onDisable stops the sound, so with playOnAwake_ set each enabling plays the clip again, not
    // just the first.
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    if (system_) system_->remove(*this);
}

double AudioSource::now() const { return system_ ? system_->clock() : 0; }

bool AudioSource::canPlay() const {
    if (isActiveAndEnabled()) return true;
    logWarning("audio: a disabled audio source cannot play (on ", gameObject().name(), ")");
    return false;
}

// ---------------------------------------------------------------- playing

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Voice::setClip silences the voice, so setting the same clip again must not reach it.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playback_.setLength(lengthOf(clip_));
    if (voice_) voice_->setClip(clip_);
}

void AudioSource::play() { playDelayed(0); }

void AudioSource::playDelayed(float seconds) {
    if (!clip_ || !canPlay()) return;
    playback_.play(now(), seconds);
}

// Reuses an idle one-shot first, so voices are kept rather than made for each sound. Once all 16
// are busy it returns the one furthest into its clip, whose sound the caller then replaces. The
// reference holds only until oneShots_ grows.
AudioSource::OneShot& AudioSource::freeOneShot() {
    double t = now();
    for (OneShot& shot : oneShots_)
        if (!shot.playback.isPlaying(t)) return shot;
    if (oneShots_.size() < kMaxOneShots) {
        oneShots_.push_back({nullptr, {}, system_->device().createVoice(), 1});
        return oneShots_.back();
    }
    return *std::max_element(oneShots_.begin(), oneShots_.end(), [t](const OneShot& a, const OneShot& b) {
        return a.playback.time(t) < b.playback.time(t);
    });
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !canPlay()) return;
    OneShot& shot = freeOneShot();
    // Voices keep their clip between shots, so repeating a sound skips handing it over again.
    if (shot.clip != clip) {
        shot.clip = std::move(clip);
        shot.voice->setClip(shot.clip);
    }
    shot.playback.setLength(shot.clip->length());
    shot.playback.setPitch(now(), pitch());
    shot.volumeScale = std::max(0.f, volumeScale);
    shot.playback.play(now());
}

void AudioSource::pause() {
    playback_.pause(now());
    for (OneShot& shot : oneShots_) shot.playback.pause(now());
}

void AudioSource::unpause() {
    playback_.unpause(now());
    for (OneShot& shot : oneShots_) shot.playback.unpause(now());
}

void AudioSource::stop() {
    playback_.stop();
    // Stopped one-shots stay in the list with their voices for freeOneShot to reuse.
    for (OneShot& shot : oneShots_) shot.playback.stop();
}

bool AudioSource::isPlaying() const {
    double t = now();
    return playback_.isPlaying(t) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [t](const OneShot& s) { return s.playback.isPlaying(t); });
}

float AudioSource::time() const { return static_cast<float>(playback_.time(now())); }

void AudioSource::setTime(float seconds) { playback_.setTime(now(), seconds); }

// ---------------------------------------------------------------- settings

void AudioSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.f, 1.f); }

void AudioSource::setPitch(float pitch) {
    pitch = std::clamp(pitch, 0.f, kMaxPitch);
    playback_.setPitch(now(), pitch);
    for (OneShot& shot : oneShots_) shot.playback.setPitch(now(), pitch);
}

// One-shots are left out: looping applies to the main clip alone.
void AudioSource::setLoop(bool loop) { playback_.setLoop(now(), loop); }

void AudioSource::setSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.f, 1.f); }

void AudioSource::setMinDistance(float distance) { minDistance_ = std::max(0.f, distance); }

void AudioSource::setMaxDistance(float distance) { maxDistance_ = std::max(0.f, distance); }

// The sound gets an object of its own, so it does not depend on one of the caller's. Full spatial
// blend makes the position count, since a blend of 0 skips placing altogether.
void AudioSource::playClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume) {
    if (!clip) return;
    GameObject& object = createObject("One shot audio");
    object.transform().setPosition(position);
    auto& source = object.addComponent<AudioSource>();
    source.setClip(std::move(clip));
    source.setVolume(volume);
    source.setSpatialBlend(1);
    source.removeWhenDone_ = true;
    source.play();
}

// ---------------------------------------------------------------- mixing

float AudioSource::gainAt(const ListenerPose& listener, float listenerVolume, Placement& placement) const {
    if (spatialBlend_ > 0)
        placement = place(listener, transform().position(), spatialBlend_, rollOff_, minDistance_, maxDistance_);
    // Volume 0.5, listener volume 0.8 and a placement gain of 0.5 give 0.2. Muting only zeroes the
    // gain, so playback keeps its time.
    return mute_ ? 0 : volume_ * listenerVolume * placement.gain;
}

float AudioSource::heardGain() const {
    // Before awake system_ is empty, so the current system answers instead.
    const AudioSystem& system = system_ ? *system_ : audioSystem();
    Placement placement;
    return gainAt(system.listenerPose(), system.volume(), placement);
}

void AudioSource::mix(const ListenerPose& listener, float listenerVolume, bool held) {
    if (!voice_) return;
    double t = now();
    Placement placement;
    const float gain = gainAt(listener, listenerVolume, placement);
    auto mixOf = [&](const Playback& playback, float volumeScale) {
        VoiceMix mix;
        // Holding silences the voices without touching the playbacks.
        mix.sounding = !held && playback.isSounding(t);
        mix.position = playback.time(t);
        mix.cue = playback.cue();
        mix.loop = playback.loop();
        mix.pitch = playback.pitch();
        mix.gain = gain * volumeScale;
        mix.direction = placement.direction;
        return mix;
    };
    voice_->apply(mixOf(playback_, 1));
    // One-shots share the source's gain and direction: at gain 0.2 a volumeScale of 0.5 gives 0.1.
    for (OneShot& shot : oneShots_) shot.voice->apply(mixOf(shot.playback, shot.volumeScale));
}

}  // namespace engine::audio
