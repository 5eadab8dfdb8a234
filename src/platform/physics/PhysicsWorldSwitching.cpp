// Switching inactive objects' bodies and colliders off and on again, without building anything.
#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using bullet::ownObjectFilter;
using bullet::toBt;

namespace {

// Enabled on an active object: its onEnable runs in this activation, if it has not yet.
bool comesOn(const Component& component) {
    return component.enabled() && !component.destroyed() && component.gameObject().activeInHierarchy();
}

}  // namespace

// The object stays in the Bullet world, out of reach of pairing. Group and mask 0 fail Bullet's
// filter test for new pairs, but that test does not look at pairs already cached, so those are
// removed by hand. forceActivationState is needed because setActivationState does not leave
// DISABLE_DEACTIVATION.
void PhysicsWorld::switchOffObject(btCollisionObject& object) {
    forgetMoved(object);
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    broadphase().getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher());
    object.forceActivationState(DISABLE_SIMULATION);
}

// Objects without a body rest (see attach); bodies and their triggers stay awake.
void PhysicsWorld::switchOnObject(btCollisionObject& object, int group, int mask) {
    // The filter goes back before the box is refreshed, so that pairs found by the refresh are
    // tested against the real group and mask.
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    const bool resting = group == bullet::kStaticGroup || group == bullet::kStaticTriggerGroup;
    object.forceActivationState(resting ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    dynamics().updateSingleAabb(&object);
}

// Needs object_ to exist and body_ to be settled already, since body_ decides whether the filter
// is that of a moving object.
void PhysicsWorld::switchOnOwnObject(Collider& collider) {
    collider.seenPlacement_ = Collider::kUnseen;
    const bool moving = collider.body_ != nullptr;
    // A world pose here, whereas Rigidbody::attach keeps the pose of a solid part relative to its
    // body in the same two fields.
    collider.syncedPosition_ = collider.worldCenter();
    collider.syncedRotation_ = collider.transform().rotation();
    collider.object_->setWorldTransform(toBt(collider.syncedPosition_, collider.syncedRotation_));
    const bullet::Filter filter = ownObjectFilter(moving, collider.trigger_);
    switchOnObject(*collider.object_, filter.group, filter.mask);
}

// ---------------------------------------------------------------- off

void PhysicsWorld::switchOff(Collider& collider) {
    Rigidbody* body = collider.body_;
    if (body && body->gameObject().activeInHierarchy()) {  // its body stays: it leaves the body
        removeCollider(collider);
        return;
    }
    // Reached without a body, or when the body's object is going inactive too; then the link to
    // the body is kept in off_.
    unlistCollider(collider);
    if (collider.object_) switchOffObject(*collider.object_);
    collider.off_ = {this, body, collider.trigger_, false};
    // One with a body is found again through the body's colliders_, so it is not listed here.
    if (!body) offColliders_.push_back(&collider);
    collider.world_ = nullptr;
    collider.body_ = nullptr;
}

void PhysicsWorld::switchOff(Rigidbody& body) {
    // Read from Bullet while body_ is still there: after the move below, velocity() returns these
    // fields.
    body.velocity_ = body.velocity();
    body.angularVelocity_ = body.angularVelocity();
    body.targetPosition_.reset();
    body.targetRotation_.reset();
    switchOffObject(*body.body_);
    // Bullet damps and predicts every dynamic body of its world each step, whether it simulates
    // it or not: a switched-off one reads as static meanwhile.
    body.body_->setCollisionFlags(body.body_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // Its colliders are going inactive with it; those whose turn has not come yet go now.
    for (Collider* collider : body.colliders_) {
        // Already switched off by its own turn, which left it in the same state as this loop does.
        if (collider->world_ != this) continue;
        unlistCollider(*collider);
        if (collider->object_) switchOffObject(*collider->object_);
        collider->off_ = {this, &body, collider->trigger_, false};
        collider->world_ = nullptr;
        collider->body_ = nullptr;
    }
    // The body keeps ownership of its Bullet parts, only in another place. With body_ empty, its
    // setters store values in fields until it comes on.
    body.off_ = {this, std::move(body.body_), std::move(body.compound_)};
    std::erase(bodies_, &body);
    offBodies_.push_back(&body);
    body.world_ = nullptr;
}

// ---------------------------------------------------------------- on

bool PhysicsWorld::comesBackAsItWas(const Collider& collider, const Rigidbody* body) const {
    // The trigger state is compared with the one saved at switch-off, and bodyFor notices a
    // collider that now belongs to another body or to none.
    return !collider.off_.shapeStale && collider.off_.trigger == collider.trigger_ && !collider.scaleChanged() &&
           bodyFor(collider) == body;
}

void PhysicsWorld::switchOn(Rigidbody& body) {
    // The parts and world_ must be back before the calls below: hasSolidCollider reads compound_,
    // and updateShape and updateFlags use world_.
    body.body_ = std::move(body.off_.body);
    body.compound_ = std::move(body.off_.compound);
    body.off_ = {};
    std::erase(offBodies_, &body);
    body.world_ = this;
    body.stepped_ = body.showing_ = false;
    bodies_.push_back(&body);
    btRigidBody& bt = *body.body_;
    bt.setCollisionFlags(bt.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    bt.setCenterOfMassTransform(toBt(body.transform().position(), body.transform().rotation()));
    // For a kinematic body the line above leaves the old pose as the previous one. Moved from x =
    // 0 to x = 10 while off, it would get 500 m/s from a step of 0.02 s.
    bt.setInterpolationWorldTransform(bt.getWorldTransform());
    body.noteTransform();
    const bullet::Filter filter = bullet::bodyFilter(body.kinematic_, !body.hasSolidCollider());
    switchOnObject(bt, filter.group, filter.mask);

    // Its colliders come along, unless they stay off or changed meanwhile: those are built afresh.
    reattaching_ = body.colliders_;
    // Goes through a copy, because releaseFromOffBody erases from body.colliders_.
    for (Collider* collider : reattaching_) {
        if (comesOn(*collider) && comesBackAsItWas(*collider, &body)) {
            collider->off_ = {};
            collider->world_ = this;
            collider->body_ = &body;
            listCollider(*collider);
            if (collider->object_) switchOnOwnObject(*collider);
            continue;
        }
        releaseFromOffBody(*collider);
    }
    // Released colliders may have left the compound, so the shape, the mass and the filter chosen
    // above are worked out again.
    body.updateShape();
    refilter(body);
    body.updateFlags();
    body.setVelocity(body.kinematic_ ? Vec3{} : body.velocity_);
    body.setAngularVelocity(body.kinematic_ ? Vec3{} : body.angularVelocity_);
    // Those taken back have world_ set and are passed over. The rest are added only now that the
    // body is complete.
    for (Collider* collider : reattaching_)
        if (!collider->world_ && comesOn(*collider)) addCollider(*collider);
    takeCollidersBelow(body);
}

bool PhysicsWorld::switchOn(Collider& collider) {
    // False means that object_, shape_ and off_ have been cleared and nothing is left to reuse.
    if (Rigidbody* body = collider.off_.body) {
        if (body->off_.world && comesOn(*body)) return true;  // the body takes it along when it comes on
        releaseFromOffBody(collider);
        return false;
    }
    if (!comesBackAsItWas(collider, nullptr)) {
        forgetSwitchedOff(collider);
        return false;
    }
    std::erase(offColliders_, &collider);
    collider.off_ = {};
    collider.world_ = this;
    listCollider(collider);
    switchOnOwnObject(collider);
    return true;
}

// ---------------------------------------------------------------- forgetting

void PhysicsWorld::releaseFromOffBody(Collider& collider) {
    // Needs off_.body to be set.
    Rigidbody& body = *collider.off_.body;
    std::erase(body.colliders_, &collider);
    // The parts are in off_ while the body is off, but already back in place when
    // switchOn(Rigidbody&) calls this.
    btCompoundShape& compound = body.off_.compound ? *body.off_.compound : *body.compound_;
    btRigidBody& bt = body.off_.body ? *body.off_.body : *body.body_;
    compound.removeChildShape(collider.shape_.get());
    // A body with a sole collider may collide through that collider's shape directly (see
    // Rigidbody::updateShape), so it must let go before the shape is destroyed below.
    if (bt.getCollisionShape() == collider.shape_.get()) bt.setCollisionShape(&compound);
    if (collider.object_) forgetObject(*collider.object_);
    collider.object_.reset();
    collider.shape_.reset();
    collider.off_ = {};
}

void PhysicsWorld::forgetSwitchedOff(Collider& collider) {
    if (collider.off_.body) {
        releaseFromOffBody(collider);
        return;
    }
    if (collider.object_) forgetObject(*collider.object_);
    collider.object_.reset();
    collider.shape_.reset();
    std::erase(offColliders_, &collider);
    collider.off_ = {};
}

void PhysicsWorld::forgetSwitchedOff(Rigidbody& body) {
    // Clears the colliders in place and empties the list afterwards; releasing them one at a time
    // would change the list under the loop.
    for (Collider* collider : body.colliders_) {
        if (collider->object_) forgetObject(*collider->object_);
        collider->object_.reset();
        collider->shape_.reset();
        collider->off_ = {};
    }
    body.colliders_.clear();
    // Must come before off_ is cleared, which destroys the Bullet body.
    forgetObject(*body.off_.body);
    body.off_ = {};
    std::erase(offBodies_, &body);
}

}  // namespace engine
