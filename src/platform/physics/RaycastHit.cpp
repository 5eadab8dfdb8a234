/*
 * Finds the body of a hit by asking its collider.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
