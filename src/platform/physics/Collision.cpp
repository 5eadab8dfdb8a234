/*
 * Reaches the other object through collider, which must be set.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace engine {

GameObject& Collision::gameObject() const { return collider->gameObject(); }

}  // namespace engine
