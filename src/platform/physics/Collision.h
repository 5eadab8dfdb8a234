#pragma once

#include <span>

#include "platform/engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A point where two colliders touch, as the receiver sees it: the normal points from the other
// collider towards the receiver's.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What onCollisionEnter receives. The pointers are valid during the call only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body; null for a static collider
    std::span<const ContactPoint> contacts;  // at least one
    Vec3 relativeVelocity;  // the other body's velocity minus the receiver's, as they met

    GameObject& gameObject() const;  // the other collider's object
};

}  // namespace engine
