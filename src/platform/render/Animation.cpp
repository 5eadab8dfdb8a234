/*
 * Holds a list of clip states and plays one at a time, advancing its time and applying its pose in
 * lateUpdate. default_ and current_ are indices into that list, which grows or has entries
 * replaced in place but never shrinks, so an index stays valid once set. playing_ becomes true
 * only in play, after current_ is set, which is why code that has checked it indexes without a
 * further test.
 */
#include "platform/render/Animation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine::render {

int Animation::find(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name() == name) return static_cast<int>(i);
    return -1;
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    int existing = find(clip->name());
    if (existing >= 0) {
        // Replacing in place keeps the index, so a default or playing clip carries on as the new
        // one, from time 0 at speed 1.
        states_[static_cast<std::size_t>(existing)] = AnimationState(std::move(clip));
        return;
    }
    states_.emplace_back(std::move(clip));
    if (default_ < 0) default_ = 0;
}

const AnimationClip* Animation::clip() const {
    return default_ >= 0 ? &states_[static_cast<std::size_t>(default_)].clip() : nullptr;
}

bool Animation::setDefaultClip(std::string_view name) {
    int i = find(name);
    if (i >= 0) default_ = i;
    return i >= 0;
}

bool Animation::play() { return clip() && play(clip()->name()); }

bool Animation::play(std::string_view name) {
    int i = find(name);
    if (i < 0) {
        logWarning("animation: ", gameObject().name(), " has no clip \"", name, "\"");
        return false;
    }
    // The clip being left is rewound so that it starts afresh next time; replaying the current one
    // keeps its time.
    if (current_ >= 0 && current_ != i) states_[static_cast<std::size_t>(current_)].time = 0;
    current_ = i;
    playing_ = true;
    return true;
}

void Animation::stop() {
    playing_ = false;
    for (AnimationState& s : states_) s.time = 0;
}

void Animation::stop(std::string_view name) {
    if (isPlaying(name)) stop();
}

void Animation::rewind() {
    for (AnimationState& s : states_) s.time = 0;
}

bool Animation::isPlaying(std::string_view name) const {
    return playing_ && states_[static_cast<std::size_t>(current_)].name() == name;
}

AnimationState* Animation::state(std::string_view name) {
    int i = find(name);
    return i >= 0 ? &states_[static_cast<std::size_t>(i)] : nullptr;
}

void Animation::sample() {
    // current_ outlives stop, so a stopped clip is still preferred to the default here.
    int i = current_ >= 0 ? current_ : default_;
    if (i < 0) return;
    const AnimationState& s = states_[static_cast<std::size_t>(i)];
    s.clip().sample(gameObject(), wrapTime(s.time, s.length(), s.wrapMode));
}

void Animation::onEnable() {
    // A clip still marked as playing is left to continue rather than being replaced by the
    // default.
    if (playAutomatically && !playing_) play();
}

void Animation::lateUpdate() {
    if (!playing_) return;
    AnimationState& s = states_[static_cast<std::size_t>(current_)];
    s.time += engine::time().deltaTime * s.speed;
    // At speed 0 the clip is driven by hand and never ends by itself.
    bool ran = s.speed > 0 ? s.time >= s.length() : s.speed < 0 && s.time <= 0;
    if (s.wrapMode == WrapMode::Once && ran) {
        // Uses the exact end, since the time has usually overshot: at length 2 and time 2.03 the
        // pose is that of 2.
        s.clip().sample(gameObject(), s.speed > 0 ? s.length() : 0.f);  // ends on its last pose
        playing_ = false;
        s.time = 0;
        return;
    }
    // The stored time stays unwrapped. A looping clip of length 2 at time 5 shows its pose at 1
    // while its normalised time reads 2.5.
    s.clip().sample(gameObject(), wrapTime(s.time, s.length(), s.wrapMode));
}

}  // namespace engine::render
