#pragma once

#include "platform/engine/Math.h"

namespace engine {

class Collider;
class Rigidbody;

// Whether a cast reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// The nearest collider a ray or a swept shape met.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;  // of the surface that was hit, towards the cast
    float distance = 0;  // along the cast direction from its start
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;  // the collider's body, or null
};

}  // namespace engine
