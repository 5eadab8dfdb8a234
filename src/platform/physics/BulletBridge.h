#pragma once

// Conversions between the engine's vector types and Bullet's (used inside the physics library only).
// Both use the same axes, so values pass through unchanged.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::bullet {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline Vec3 absolute(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// How a Bullet collision object maps back to the engine: a body's object points at its Rigidbody,
// any other object at its Collider. Shapes point at their Collider. A body's shape is its sole
// collider's shape, or a compound of its colliders.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

// Broadphase groups by what an object is, so that the broadphase never pairs two objects that
// cannot meet: solid colliders meet only when one of them is a dynamic body, and a trigger meets
// anything as long as one of the two has a body. A body without solid colliders (its triggers are
// objects of their own) meets nothing. A switched-off object is in none and meets nothing.
struct Filter {
    int group;
    int mask;
};
constexpr int kDynamicGroup = 1;
constexpr int kKinematicGroup = 2;
constexpr int kStaticGroup = 4;          // a solid collider without a body
constexpr int kBodyTriggerGroup = 8;     // a trigger that moves with a body
constexpr int kStaticTriggerGroup = 16;  // a trigger without a body
constexpr int kAllGroups = 31;

constexpr Filter bodyFilter(bool kinematic, bool hollow) {
    const int group = kinematic ? kKinematicGroup : kDynamicGroup;
    if (hollow) return {group, 0};
    return kinematic ? Filter{group, kDynamicGroup | kBodyTriggerGroup | kStaticTriggerGroup} : Filter{group, kAllGroups};
}
// A collider's object of its own: a static collider, or a trigger.
constexpr Filter ownObjectFilter(bool onBody, bool trigger) {
    if (trigger) return onBody ? Filter{kBodyTriggerGroup, kAllGroups}
                               : Filter{kStaticTriggerGroup, kDynamicGroup | kKinematicGroup | kBodyTriggerGroup};
    return {kStaticGroup, kDynamicGroup | kBodyTriggerGroup};
}
inline bool switchedOff(const btBroadphaseProxy& proxy) { return proxy.m_collisionFilterGroup == 0; }

inline Rigidbody* bodyOf(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(object.getUserPointer()) : nullptr;
}
// A body whose shape is a compound of its colliders: its contact points name the collider.
inline bool isCompoundBody(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyObject && object.getCollisionShape()->isCompound();
}
// The collider of a contact or cast result: shapeIndex names the child of a body's compound shape.
// With shapeIndex -1, the collider the whole object stands for; null for a compound body.
inline Collider* colliderOf(const btCollisionObject& object, int shapeIndex) {
    if (object.getUserIndex() == kColliderObject) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != kBodyObject) return nullptr;
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!shape.isCompound()) return static_cast<Collider*>(shape.getUserPointer());
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    if (shapeIndex < 0 || shapeIndex >= compound.getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound.getChildShape(shapeIndex)->getUserPointer());
}

}  // namespace engine::bullet
