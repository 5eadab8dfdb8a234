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

// Broadphase groups: static colliders never meet each other. A switched-off object is in none
// and meets nothing.
constexpr int kMovingGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kAllGroups = kMovingGroup | kStaticGroup;
inline bool switchedOff(const btBroadphaseProxy& proxy) { return proxy.m_collisionFilterGroup == 0; }

Rigidbody* bodyOf(const btCollisionObject& object);
// The collider of a contact or cast result: shapeIndex names the child of a body's compound shape.
// With shapeIndex -1, the collider the whole object stands for; null for a compound body.
Collider* colliderOf(const btCollisionObject& object, int shapeIndex);

}  // namespace engine::bullet
