// Ray and capsule casts against the colliders, their layers and triggers as the caller asks.
#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using bullet::fromBt;
using bullet::toBt;

namespace {

// Casts of unlimited length stop this far away.
constexpr float kLongestCast = 1e6f;

// The layer mask and the trigger setting must both let the collider through.
bool acceptedByCast(const Collider& collider, LayerMask layers, QueryTriggers triggers) {
    return (layerBit(collider.gameObject().layer()) & layers) != 0 &&
           (triggers == QueryTriggers::Collide || !collider.isTrigger());
}

// An object a cast looks at: switched on, and its own collider (if it has one) accepted.
bool castMayMeet(const btBroadphaseProxy& proxy, LayerMask layers, QueryTriggers triggers) {
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    // A compound body has no collider of its own here, so it passes now and its parts are judged
    // one by one when a hit on them is reported.
    const Collider* own = bullet::colliderOf(object, -1);
    return !bullet::switchedOff(proxy) && (!own || acceptedByCast(*own, layers, triggers));
}

// Bullet gives some normals in the object's space; those are turned by its rotation alone, as a
// direction has no position.
Vec3 worldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
    return fromBt(inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal).normalized();
}

// Collects ray hits on accepted colliders: the nearest one, or all of them.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    // Bullet reports hits as fractions of the ray, so the length is kept to turn them into
    // distances.
    struct Ray {
        Vec3 origin;
        Vec3 direction;  // unit length
        float length;
    };

    // With a null list only the nearest hit is kept; otherwise hits are appended to the caller's
    // list, which must outlive the collector.
    RayCollector(Ray ray, LayerMask layers, QueryTriggers triggers, std::vector<RaycastHit>* all)
        : ray_(ray), layers_(layers), triggers_(triggers), all_(all) {
        // Convex shapes are then tested with Bullet's GJK cast in place of its default sub-simplex
        // one.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return castMayMeet(*proxy, layers_, triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex; without shape
        // info, -1 asks for the object's sole collider.
        int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = bullet::colliderOf(*result.m_collisionObject, part);
        // Returning the fraction unchanged keeps the ray at its present length, so a rejected
        // collider does not hide accepted ones behind it.
        if (!collider || !acceptedByCast(*collider, layers_, triggers_)) return m_closestHitFraction;
        // On a ray of length 20, a fraction of 0.25 gives distance 5 and a point 5 units from the
        // origin.
        float distance = ray_.length * result.m_hitFraction;
        RaycastHit hit{ray_.origin + ray_.direction * distance,
                       worldNormal(*result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace), distance,
                       collider};
        if (all_) {
            all_->push_back(hit);
            // The fraction stays at its starting value, so that hits farther away are still
            // reported.
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        // hasHit() tests this pointer, so raycast() would report a miss without it.
        m_collisionObject = result.m_collisionObject;
        nearest_ = hit;
        return result.m_hitFraction;
    }

    const RaycastHit& nearest() const { return nearest_; }

private:
    Ray ray_;
    LayerMask layers_;
    QueryTriggers triggers_;
    std::vector<RaycastHit>* all_;
    RaycastHit nearest_;
};

// The nearest accepted collider met by a swept shape.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(LayerMask layers, QueryTriggers triggers) : layers_(layers), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return castMayMeet(*proxy, layers_, triggers_);
    }

    // Works as the ray's nearest mode does, but leaves the distance unset: capsuleCast() works it
    // out from the final fraction.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = bullet::colliderOf(*result.m_hitCollisionObject, part);
        if (!collider || !acceptedByCast(*collider, layers_, triggers_)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        // Despite the field's name, Bullet gives this point in world space for convex shapes, so
        // it is not transformed.
        hit_.point = fromBt(result.m_hitPointLocal);
        hit_.normal = worldNormal(*result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        hit_.collider = collider;
        return result.m_hitFraction;
    }

    const RaycastHit& hit() const { return hit_; }

private:
    LayerMask layers_;
    QueryTriggers triggers_;
    RaycastHit hit_;
};

// An accepted collider that a query object already overlaps.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    // The query object is kept by reference and must outlive the collector; its address tells the
    // two sides of a contact apart.
    OverlapCollector(const btCollisionObject& query, LayerMask layers, QueryTriggers triggers)
        : query_(query), layers_(layers), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &query_ && castMayMeet(*proxy, layers_, triggers_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* object0, int, int index0,
                             const btCollisionObjectWrapper* object1, int, int index1) override {
        // Bullet may hand over the pair in either order, so the other object, its child index and
        // its contact point must all be taken from the same side.
        bool otherIsFirst = object0->getCollisionObject() != &query_;
        const btCollisionObject& other = *(otherIsFirst ? object0 : object1)->getCollisionObject();
        Collider* collider = bullet::colliderOf(other, otherIsFirst ? index0 : index1);
        // The first accepted collider reported is kept, which need not be the one overlapped most
        // deeply.
        if (found_.collider || !collider || !acceptedByCast(*collider, layers_, triggers_)) return 0;
        found_.collider = collider;
        found_.point = fromBt(otherIsFirst ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
        return 0;
    }

    const RaycastHit& found() const { return found_; }

private:
    const btCollisionObject& query_;
    LayerMask layers_;
    QueryTriggers triggers_;
    RaycastHit found_;
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask layers,
                           QueryTriggers triggers) const {
    Vec3 unit = direction.normalized();
    // Written as a negation, the distance test also turns away NaN. On a false return hit keeps
    // what it held.
    if (unit == Vec3{} || !(maxDistance > 0)) return false;
    // An infinite length would make the end point infinite or NaN, as 0 times infinity is NaN.
    float length = std::min(maxDistance, kLongestCast);
    RayCollector collector({origin, unit, length}, layers, triggers, nullptr);
    castWorld().rayTest(toBt(origin), toBt(origin + unit * length), collector);
    if (!collector.hasHit()) return false;
    hit = collector.nearest();
    return true;
}

std::size_t PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                                     LayerMask layers, QueryTriggers triggers) const {
    // Cleared before the early return, so a cast that cannot run leaves no old hits behind.
    hits.clear();
    Vec3 unit = direction.normalized();
    if (unit == Vec3{} || !(maxDistance > 0)) return 0;
    float length = std::min(maxDistance, kLongestCast);
    RayCollector collector({origin, unit, length}, layers, triggers, &hits);
    castWorld().rayTest(toBt(origin), toBt(origin + unit * length), collector);
    // Bullet reports hits in no order of distance. Hits equally far away may come out in either
    // order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits.size();
}

bool PhysicsWorld::capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                               float maxDistance, LayerMask layers, QueryTriggers triggers) const {
    Vec3 unit = direction.normalized();
    if (unit == Vec3{} || !(maxDistance > 0) || !(radius > 0)) return false;
    float length = std::min(maxDistance, kLongestCast);
    Vec3 axis = point2 - point1;
    float segment = axis.length();
    // Bullet's capsule stands along Y, so it is turned onto the segment. When the points nearly
    // coincide there is no axis to divide out, and any rotation serves for what is almost a
    // sphere.
    btQuaternion rotation = segment > 1e-6f ? shortestArcQuat(btVector3(0, 1, 0), toBt(axis / segment))
                                            : btQuaternion::getIdentity();
    // The height is the distance between the cap centres, without the caps: points (0,0,0) and
    // (2,0,0) with radius 0.5 give height 2, centre (1,0,0) and 3 units from end to end.
    btCapsuleShape capsule(radius, segment);
    btTransform start(rotation, toBt((point1 + point2) * 0.5f));

    // Bullet's sweep reports overlaps at the start only for some directions, so they are found first.
    btCollisionObject atStart;
    atStart.setCollisionShape(&capsule);
    atStart.setWorldTransform(start);
    OverlapCollector overlap(atStart, layers, triggers);
    btCollisionWorld& world = castWorld();
    world.contactTest(&atStart, overlap);
    if (overlap.found().collider) {
        hit = {overlap.found().point, -unit, 0, overlap.found().collider};
        return true;
    }

    // Both ends share one rotation, so the capsule slides without turning.
    btTransform end(rotation, start.getOrigin() + toBt(unit * length));
    SweepCollector sweep(layers, triggers);
    world.convexSweepTest(&capsule, start, end, sweep);
    if (!sweep.hasHit()) return false;
    hit = sweep.hit();
    // The fraction is that of the nearest accepted hit: 0.3 of a sweep of length 10 is distance 3.
    hit.distance = length * sweep.m_closestHitFraction;
    return true;
}

}  // namespace engine
