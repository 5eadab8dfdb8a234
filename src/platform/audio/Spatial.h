#pragma once

#include "platform/engine/Math.h"

namespace engine::audio {

// How a placed sound fades with distance beyond its minimum distance: as minimum / distance
// (staying at its value from the maximum distance on), or in a straight line to silence
// at the maximum distance.
enum class RollOff { Logarithmic, Linear };

struct ListenerPose {
    Vec3 position;
    Quat rotation;
};

// Gain 0..1 of a sound `distance` away from the listener.
float distanceGain(RollOff rollOff, float distance, float minDistance, float maxDistance);

// What a listener hears of a sound at one place.
struct Placement {
    float gain = 1;
    Vec3 direction;  // towards the sound, in listener space (x right, y up, z ahead); zero when centred
};

// A spatial blend of 0 is heard alike everywhere, 1 fully from where it is; in between the
// distance fade is blended while the sound still comes from its direction.
Placement place(const ListenerPose& listener, Vec3 position, float spatialBlend, RollOff rollOff, float minDistance,
                float maxDistance);

}  // namespace engine::audio
