#include "platform/physics/BulletBridge.h"

namespace engine::bullet {

Rigidbody* bodyOf(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(object.getUserPointer()) : nullptr;
}

Collider* colliderOf(const btCollisionObject& object, int shapeIndex) {
    if (object.getUserIndex() == kColliderObject) return static_cast<Collider*>(object.getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
    if (object.getUserIndex() != kBodyObject || shapeIndex < 0 || shapeIndex >= compound->getNumChildShapes())
        return nullptr;
    return static_cast<Collider*>(compound->getChildShape(shapeIndex)->getUserPointer());
}

}  // namespace engine::bullet
