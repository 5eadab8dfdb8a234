#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Color.h"

namespace engine {
class GameObject;
}

namespace engine::render {

// What happens when a clip's time runs past its end (or before its start, played backwards).
enum class WrapMode {
    Once,         // stops at the end and rewinds to the start
    Loop,         // starts over
    PingPong,     // runs back and forth
    ClampForever  // keeps playing, holding the last pose
};

// What one track of a clip drives on its target object.
enum class AnimatedProperty {
    LocalPosition,
    LocalEulerAngles,  // degrees
    LocalScale,
    Color,  // every ColorTarget component of the object (renderers, UI elements)
    Alpha   // the alpha of every ColorTarget
};

// A keyframed track: values interpolated linearly between keys, held before the first and after the last.
class AnimationTrack {
public:
    struct Key {
        float time = 0;
        Vec4 value;
    };

    AnimationTrack(std::string path, AnimatedProperty property) : path_(std::move(path)), property_(property) {}

    // Keys keep their time order whatever order they are added in; a key at an existing time replaces it.
    AnimationTrack& key(float time, Vec3 value) { return add(time, {value.x, value.y, value.z, 0}); }
    AnimationTrack& key(float time, Color value) { return add(time, {value.r, value.g, value.b, value.a}); }
    AnimationTrack& key(float time, float value) { return add(time, {value, 0, 0, 0}); }

    // The child path ("Body/Wheel") of the object the track drives; empty for the animated object itself.
    const std::string& path() const { return path_; }
    AnimatedProperty property() const { return property_; }
    const std::vector<Key>& keys() const { return keys_; }
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

    Vec4 evaluate(float time) const;
    void apply(GameObject& target, float time) const;

private:
    AnimationTrack& add(float time, Vec4 value);

    std::string path_;
    AnimatedProperty property_;
    std::vector<Key> keys_;
};

// A named set of tracks. Its length is the time of its last key.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once)
        : wrapMode(wrapMode), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // A new track; the reference holds until the next track is added.
    AnimationTrack& track(AnimatedProperty property, std::string path = {});
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    float length() const;

    // The pose at a time on the clip's own timeline (0 to length), applied to `root` and its children.
    void sample(GameObject& root, float time) const;

    WrapMode wrapMode;

private:
    std::string name_;
    std::vector<AnimationTrack> tracks_;
};

// A time on an endless timeline folded into a clip of the given length by a wrap mode.
float wrapTime(float time, float length, WrapMode mode);

}  // namespace engine::render
