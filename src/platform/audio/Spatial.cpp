/*
 * Works out a sound's gain and its direction from the listener; place blends the distance fade
 * with full gain.
 */
#include "platform/audio/Spatial.h"

#include <algorithm>

namespace engine::audio {

float distanceGain(RollOff rollOff, float distance, float minDistance, float maxDistance) {
    // With equal distances, anything beyond the minimum returns 0 before the linear division by
    // zero.
    maxDistance = std::max(minDistance, maxDistance);
    if (distance <= minDistance) return 1;
    if (rollOff == RollOff::Linear) {
        if (distance >= maxDistance) return 0;
        return 1 - (distance - minDistance) / (maxDistance - minDistance);
    }
    return minDistance / std::min(distance, maxDistance);
}

Placement place(const ListenerPose& listener, Vec3 position, float spatialBlend, RollOff rollOff, float minDistance,
                float maxDistance) {
    if (spatialBlend <= 0) return {};
    Vec3 offset = position - listener.position;
    float distance = offset.length();
    Placement placement;
    // A distance gain of 0.25 at blend 0.5 gives 1 - 0.75 * 0.5 = 0.625.
    placement.gain = 1 + (distanceGain(rollOff, distance, minDistance, maxDistance) - 1) * spatialBlend;
    if (distance > 1e-4f) placement.direction = listener.rotation.inverse() * (offset / distance);
    return placement;
}

}  // namespace engine::audio
