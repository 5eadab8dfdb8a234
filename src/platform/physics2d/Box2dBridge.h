#pragma once

// Conversions between the engine's types and Box2D's (used inside the 2D physics library only).

#include <cmath>

#include <box2d/box2d.h>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace engine::box2d {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline Vec2 planar(Vec3 v) { return {v.x, v.y}; }

// The angle about z (radians, counter-clockwise) that a rotation gives the x axis.
inline float planarAngle(Quat rotation) {
    Vec3 x = rotation * Vec3::right();
    return std::atan2(x.y, x.x);
}

inline Vec2 rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Wakes the bodies touching one that is about to move by hand, so that none stays hanging asleep.
inline void wakeTouching(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

}  // namespace engine::box2d
