/*
 * Turns keyframes into poses: a clip's sample goes through its tracks, evaluates each at the given
 * time and writes the value to the object its path names. Keys are kept sorted with no two at the
 * same time, which the search in evaluate relies on. Values of every kind travel as a Vec4, and
 * apply picks the parts its property needs. wrapTime folds a running time into the clip
 * beforehand.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/ColorTarget.h"

namespace engine::render {
namespace {

Vec4 mix(Vec4 a, Vec4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

template <class Change>
void forEachColorTarget(GameObject& object, Change&& change) {
    // dynamic_cast turns null into null, so a slot without a component would simply be passed
    // over.
    for (std::size_t i = 0; i < object.componentSlots(); ++i)
        if (auto* target = dynamic_cast<ColorTarget*>(object.componentAt(i))) change(*target);
}

}  // namespace

AnimationTrack& AnimationTrack::add(float time, Vec4 value) {
    // Finds the first key not earlier than the new time, which is either the one to overwrite or
    // the place to insert before. With keys at 0 and 2, a key at 1 lands between them.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == time)
        at->value = value;
    else
        keys_.insert(at, {time, value});
    return *this;
}

Vec4 AnimationTrack::evaluate(float time) const {
    if (keys_.empty()) return {};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above leave a time strictly inside the keys, so next has a key before it and is
    // not the end.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // The two times differ, so this never divides by zero. At 1.5 between keys at 1 and 3 the
    // share is 0.25, and values 0 and 8 give 2.
    return mix(a.value, b.value, (time - a.time) / (b.time - a.time));
}

void AnimationTrack::apply(GameObject& target, float time) const {
    // Without this, a track with no keys would overwrite its target with evaluate's default value.
    if (keys_.empty()) return;
    Vec4 v = evaluate(time);
    Transform& t = target.transform();
    switch (property_) {
        case AnimatedProperty::LocalPosition: t.setLocalPosition({v.x, v.y, v.z}); break;
        // Angles are blended as plain numbers: 0 to 720 makes two full turns, and 350 to 10 goes
        // back through 180.
        case AnimatedProperty::LocalEulerAngles: t.setLocalEulerAngles({v.x, v.y, v.z}); break;
        case AnimatedProperty::LocalScale: t.setLocalScale({v.x, v.y, v.z}); break;
        case AnimatedProperty::Color:
            forEachColorTarget(target, [&](ColorTarget& c) { c.setColor({v.x, v.y, v.z, v.w}); });
            break;
        case AnimatedProperty::Alpha:
            forEachColorTarget(target, [&](ColorTarget& c) { c.setColor(c.color().withAlpha(v.x)); });
            break;
    }
}

AnimationTrack& AnimationClip::track(AnimatedProperty property, std::string path) {
    return tracks_.emplace_back(std::move(path), property);
}

float AnimationClip::length() const {
    float length = 0;
    for (const AnimationTrack& t : tracks_) length = std::max(length, t.endTime());
    return length;
}

void AnimationClip::sample(GameObject& root, float time) const {
    // Tracks apply in the order they were added, so a later one wins over an earlier one on the
    // same property. A path that finds no child is skipped silently.
    for (const AnimationTrack& t : tracks_) {
        if (t.path().empty()) {
            t.apply(root, time);
        } else if (Transform* child = root.transform().find(t.path())) {
            t.apply(child->gameObject(), time);
        }
    }
}

float wrapTime(float time, float length, WrapMode mode) {
    if (!(length > 0)) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time, so played backwards at length 2, -0.5 stays -0.5
            // and is lifted to 1.5.
            float t = std::fmod(time, length);
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            // One cycle is there and back. At length 2, time 3 is past the turn and gives 4 - 3 =
            // 1.
            float t = std::fmod(std::abs(time), 2.f * length);
            return t > length ? 2.f * length - t : t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever: break;
    }
    return std::clamp(time, 0.f, length);
}

}  // namespace engine::render
