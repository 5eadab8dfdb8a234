/*
 * Finds the engine object behind a Bullet object; the user index tells which type the untyped user
 * pointer holds, so it is checked before each cast.
 */
#include "platform/physics/BulletBridge.h"

namespace engine::bullet {

Rigidbody* bodyOf(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(object.getUserPointer()) : nullptr;
}

Collider* colliderOf(const btCollisionObject& object, int shapeIndex) {
    if (object.getUserIndex() == kColliderObject) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != kBodyObject) return nullptr;
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!shape.isCompound()) return static_cast<Collider*>(shape.getUserPointer());
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // An index of -1 names no child, so a compound body gives null here.
    if (shapeIndex < 0 || shapeIndex >= compound.getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound.getChildShape(shapeIndex)->getUserPointer());
}

}  // namespace engine::bullet
