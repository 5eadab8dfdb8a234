/*
 * Runs the Box2D simulation behind the engine's 2D bodies, colliders and hinges, which register
 * here and are held by plain pointers until they are removed. Each fixed step carries transforms
 * into Box2D, steps it, then writes the bodies' results back. A collider belongs to the nearest
 * simulated body at or above its object, or gets a static body of its own, and changes hands as
 * bodies come and go. Hinges wait in their list until both ends exist, so bodies and hinges can be
 * added in either order.
 */
#include "platform/physics2d/Physics2DWorld.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics2d/Box2dBridge.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace engine {

using box2d::planar;
using box2d::planarAngle;
using box2d::toB2;

namespace {

Physics2DWorld* currentWorld = nullptr;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

Physics2DWorld::Physics2DWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(toB2(gravity_))) {
    if (currentWorld) logError("a second 2D physics world was created; the newest one is current");
    currentWorld = this;
    // A default definition makes a static body at the origin; hinges without a connected body are
    // pinned to it.
    b2BodyDef groundDef;
    ground_ = world_->CreateBody(&groundDef);
    engine_.addSystem(*this);
}

Physics2DWorld::~Physics2DWorld() {
    // Hinges go first, then colliders, then bodies, all while the Box2D world still exists. Each
    // removal shrinks its list, which ends the loops, and clears the world_ of hinges and
    // colliders so that their destructors do not call back here.
    engine_.removeSystem(*this);
    while (!joints_.empty()) removeJoint(*joints_.back());
    while (!colliders_.empty()) removeCollider(*colliders_.back());
    while (!bodies_.empty()) removeBody(*bodies_.back());
    if (currentWorld == this) currentWorld = nullptr;
}

Physics2DWorld* Physics2DWorld::current() { return currentWorld; }

void Physics2DWorld::setGravity(Vec2 gravity) {
    gravity_ = gravity;
    world_->SetGravity(toB2(gravity));
}

// ---------------------------------------------------------------- bodies and colliders

void Physics2DWorld::addBody(Rigidbody2D& body) {
    bodies_.push_back(&body);
    // The Box2D body must exist before the loop below, because bodyFor passes over bodies without
    // one and attach puts fixtures on it.
    body.createBody(*this);
    // Colliders below it that were static or parts of a body further up now belong to it.
    for (Collider2D* collider : colliders_) {
        if (collider->body_ == &body || !collider->transform().isChildOf(body.transform())) continue;
        // A collider with another simulated body nearer to it stays with that one.
        if (bodyFor(collider->transform()) != &body) continue;
        detach(*collider);
        attach(*collider, &body);
    }
    // Hinges that were waiting for this body can be made now.
    for (HingeJoint2D* joint : joints_) makeJoint(*joint);
}

void Physics2DWorld::removeBody(Rigidbody2D& body) {
    // Box2D destroys a body's joints with it; they are unmade first and made again when they can be.
    for (HingeJoint2D* joint : joints_)
        if (joint->joint_ && (joint->joint_->GetBodyA() == body.body_ || joint->joint_->GetBodyB() == body.body_))
            unmakeJoint(*joint);
    // detach erases from the body's own list, so the loops walk a copy.
    reattaching_ = body.colliders_;
    for (Collider2D* collider : reattaching_) detach(*collider);
    // The body goes before its colliders look for a new owner, or bodyFor could hand them back to
    // it.
    body.destroyBody();
    std::erase(bodies_, &body);
    // Colliders still in use pass to the next body up or become static; the others stay listed
    // without a fixture.
    for (Collider2D* collider : reattaching_)
        if (collider->isActiveAndEnabled() && collider->gameObject().activeInHierarchy())
            attach(*collider, bodyFor(collider->transform()));
}

void Physics2DWorld::addCollider(Collider2D& collider) {
    collider.world_ = this;
    colliders_.push_back(&collider);
    attach(collider, bodyFor(collider.transform()));
}

void Physics2DWorld::removeCollider(Collider2D& collider) {
    detach(collider);
    std::erase(colliders_, &collider);
    collider.world_ = nullptr;
}

void Physics2DWorld::rebuildShape(Collider2D& collider) {
    // Read before detach, which clears it.
    Rigidbody2D* body = collider.body_;
    detach(collider);
    attach(collider, body);
}

void Physics2DWorld::attach(Collider2D& collider, Rigidbody2D* body) {
    collider.body_ = body;
    if (body) {
        // The placement is kept so that syncCollider can tell when the shape no longer fits.
        collider.placement_ = collider.placementOn(body->transform());
        collider.fixture_ = collider.createFixture(*body->body_, collider.placement_);
        body->colliders_.push_back(&collider);
        // Fixtures decide the body's mass distribution, so it is worked out again on attach and on
        // detach.
        body->applyMass();
        return;
    }
    // Without a Rigidbody2D the collider gets a static body, Box2D's default type, at its object's
    // pose.
    b2BodyDef def;
    def.position = toB2(planar(collider.transform().position()));
    def.angle = planarAngle(collider.transform().rotation());
    collider.ownBody_ = world_->CreateBody(&def);
    collider.ownBodyPosition_ = collider.transform().position();
    collider.ownBodyRotation_ = collider.transform().rotation();
    // Measured against its own transform, the angle is 0 and the centre is just the scaled offset.
    collider.placement_ = collider.placementOn(collider.transform());
    collider.fixture_ = collider.createFixture(*collider.ownBody_, collider.placement_);
}

void Physics2DWorld::detach(Collider2D& collider) {
    if (collider.ownBody_) {
        // Destroying the body destroys its fixture too, so only the pointer is left to clear.
        world_->DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    } else if (collider.body_) {
        collider.body_->body_->DestroyFixture(collider.fixture_);
        std::erase(collider.body_->colliders_, &collider);
        collider.body_->applyMass();
    }
    collider.fixture_ = nullptr;
    collider.body_ = nullptr;
}

// A static collider follows its transform; any collider whose place on its body changed is rebuilt.
void Physics2DWorld::syncCollider(Collider2D& collider) {
    if (collider.ownBody_ && (collider.transform().position() != collider.ownBodyPosition_ ||
                              collider.transform().rotation() != collider.ownBodyRotation_)) {
        // Done before the move, while the contact list still names the bodies resting on it;
        // SetTransform does not wake them.
        box2d::wakeTouching(*collider.ownBody_);
        collider.ownBody_->SetTransform(toB2(planar(collider.transform().position())),
                                        planarAngle(collider.transform().rotation()));
        collider.ownBodyPosition_ = collider.transform().position();
        collider.ownBodyRotation_ = collider.transform().rotation();
    }
    const Transform& frame = collider.body_ ? collider.body_->transform() : collider.transform();
    // A Box2D fixture cannot be moved or scaled on its body, so a new offset, local pose or scale
    // means a new fixture. Moving the whole body leaves the placement as it was. Detached
    // colliders have no fixture and are skipped.
    if (collider.fixture_ && !collider.placementOn(frame).closeTo(collider.placement_)) rebuildShape(collider);
}

Rigidbody2D* Physics2DWorld::bodyFor(const Transform& transform) const {
    // The search starts at the object itself, so its own body wins over a parent's.
    for (const Transform* t = &transform; t; t = t->parent()) {
        Rigidbody2D* body = t->gameObject().getComponent<Rigidbody2D>();
        if (body && body->world_ == this && body->body_) return body;
    }
    return nullptr;
}

// ---------------------------------------------------------------- hinges

void Physics2DWorld::addJoint(HingeJoint2D& joint) {
    joint.world_ = this;
    joints_.push_back(&joint);
    makeJoint(joint);
}

void Physics2DWorld::removeJoint(HingeJoint2D& joint) {
    unmakeJoint(joint);
    std::erase(joints_, &joint);
    joint.world_ = nullptr;
}

// Makes the hinge once its own body, and its connected body if it names one, are in the world.
void Physics2DWorld::makeJoint(HingeJoint2D& joint) {
    if (joint.joint_) return;
    Rigidbody2D* own = joint.getComponent<Rigidbody2D>();
    Rigidbody2D* connected = joint.connectedBody_.get();
    bool namesBody = joint.connectedBody_.handle().slot != 0;  // a destroyed one reads as null
    // A hinge whose named body is gone or not yet simulated stays unmade instead of being pinned
    // to the world.
    if (!own || own->world_ != this || (namesBody && (!connected || connected->world_ != this))) return;
    b2Body* other = connected ? connected->body_ : ground_;
    Vec3 anchor = joint.transform().transformPoint({joint.anchor_.x, joint.anchor_.y, 0});
    // The flag stays false, so each later making derives this point again from where the anchor is
    // then.
    if (!joint.connectedAnchorSet_)
        joint.connectedAnchor_ = connected ? planar(connected->transform().inverseTransformPoint(anchor)) : planar(anchor);
    Vec2 connectedAnchor =
        connected ? planar(connected->transform().transformPoint({joint.connectedAnchor_.x, joint.connectedAnchor_.y, 0}))
                  : joint.connectedAnchor_;

    // Body A is this object's body and B the other end, so Box2D's joint angle (B's angle minus A's)
    // grows as this body turns clockwise.
    b2RevoluteJointDef def;
    def.bodyA = own->body_;
    def.bodyB = other;
    def.localAnchorA = own->body_->GetLocalPoint(toB2(planar(anchor)));
    def.localAnchorB = other->GetLocalPoint(toB2(connectedAnchor));
    // Makes the present pose angle 0. With B at 30 degrees and A at 10 the reference is 20; when A
    // turns clockwise to 0, the joint reads 30 - 0 - 20 = 10.
    def.referenceAngle = other->GetAngle() - own->body_->GetAngle();
    joint.joint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
    // A new joint knows none of the hinge's settings, so they are applied here.
    joint.applyDrive();
    joint.applyLimits();
}

void Physics2DWorld::unmakeJoint(HingeJoint2D& joint) {
    if (!joint.joint_) return;
    world_->DestroyJoint(joint.joint_);
    joint.joint_ = nullptr;
}

// ---------------------------------------------------------------- stepping

void Physics2DWorld::syncTransforms() { sync(0); }

void Physics2DWorld::sync(float dt) {
    // Bodies come first because making a hinge below reads their Box2D poses.
    for (Rigidbody2D* body : bodies_) body->syncFromTransform(dt);
    for (std::size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
    for (HingeJoint2D* joint : joints_) {
        // Remakes hinges that a setter unmade and makes those whose bodies have since arrived;
        // existing ones return at once.
        makeJoint(*joint);
        if (joint->useSpring_) joint->applyDrive();
    }
}

void Physics2DWorld::fixedStep(float dt) {
    // Changes made to transforms since the last step must reach Box2D before it steps, and
    // writeBack comes last to carry the result out.
    sync(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* body : bodies_) body->writeBack();
}

}  // namespace engine
