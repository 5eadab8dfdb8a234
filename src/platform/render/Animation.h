#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/AnimationClip.h"

namespace engine::render {

// The playback of one clip on an Animation: its time in seconds, speed and wrap mode.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationClip> clip)
        : wrapMode(clip->wrapMode), clip_(std::move(clip)) {}

    const std::string& name() const { return clip_->name(); }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length(); }
    // Time over length: past 1 for a looping or clamped clip that has run beyond its end.
    float normalizedTime() const { return length() > 0 ? time / length() : 0.f; }
    void setNormalizedTime(float t) { time = t * length(); }

    float time = 0;
    float speed = 1;
    WrapMode wrapMode;

private:
    std::shared_ptr<const AnimationClip> clip_;
};

// Plays named keyframe clips on its object, one at a time: every frame after the updates the
// playing clip advances by the scaled frame time times its speed and its pose is applied. A clip
// at speed 0 holds still but is still applied every frame, so a caller can drive it by hand by
// setting its normalised time (a progress bar).
class Animation : public Component {
public:
    static void describe(auto& c) { c.order(-1000); }  // before other late updates

    bool playAutomatically = true;  // plays the default clip when enabled

    // Adds a clip (replacing one of the same name); the first one added is the default clip.
    void addClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* clip() const;  // the default clip, or null
    bool setDefaultClip(std::string_view name);

    // Play stops any other clip; a clip already playing goes on from where it is.
    bool play();
    bool play(std::string_view name);
    void stop();  // stops and rewinds every clip; the pose stays as it is
    void stop(std::string_view name);
    void rewind();
    void sample();  // applies the pose of the current (or default) clip at its time, now
    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view name) const;
    // The state of a clip, or null; it holds until the next clip is added.
    AnimationState* state(std::string_view name);

    void onEnable() override;
    void lateUpdate() override;

private:
    int find(std::string_view name) const;

    std::vector<AnimationState> states_;
    int default_ = -1;
    int current_ = -1;
    bool playing_ = false;
};

}  // namespace engine::render
