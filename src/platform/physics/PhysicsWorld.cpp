#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CompoundPairAlgorithm.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using bullet::ownObjectFilter;
using bullet::toBt;

namespace {

PhysicsWorld* currentWorld = nullptr;
const LayerCollisionMatrix* currentLayers = nullptr;

using Pose = Rigidbody::Pose;

Pose PoseOf(const Transform& transform) { return {transform.position(), transform.rotation()}; }

void SetPose(Transform& transform, const Pose& pose) { transform.setPositionAndRotation(pose.position, pose.rotation); }

// Positions in a straight line, rotations by the normalised blend along the shorter way.
Pose Between(const Pose& from, const Pose& to, float share) {
    const Quat a = from.rotation, b = to.rotation;
    const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
    const float t = share, u = 1 - share;
    const Quat blend{u * a.x + t * sign * b.x, u * a.y + t * sign * b.y, u * a.z + t * sign * b.z, u * a.w + t * sign * b.w};
    return {from.position + (to.position - from.position) * share, blend.normalized()};
}

// Objects without a body rest, so that the step leaves their boxes alone; they are updated
// when they move. Bodies stay awake for good.
int restingState(const Rigidbody* body) { return body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING; }

constexpr float kBroadphasePrediction = 0.5f;

// Which pairs of objects Bullet looks at, following the rules for contacts and triggers: two parts
// of one body never meet; solid colliders meet only when one of them moves freely (a dynamic
// body); a trigger meets anything as long as one of the two has a body; layers must collide.
struct Participant {
    Rigidbody* body = nullptr;
    Collider* soleCollider = nullptr;  // null for a compound body, whose colliders are checked one by one
    bool trigger = false;
    bool dynamic = false;
};

// A body's sole collider is looked up only when layers must be compared.
Participant participantOf(const btCollisionObject& object, bool withLayers) {
    Participant p;
    if (Rigidbody* body = bullet::bodyOf(object)) {
        p.body = body;
        p.dynamic = !object.isStaticOrKinematicObject();  // as the body's flags follow isKinematic
        if (withLayers) p.soleCollider = bullet::colliderOf(object, -1);
    } else if ((p.soleCollider = bullet::colliderOf(object, -1))) {
        p.body = p.soleCollider->attachedRigidbody();
        p.trigger = p.soleCollider->isTrigger();
    }
    return p;
}

bool layersMeet(const Collider& a, const Collider& b) {
    return !currentLayers || currentLayers->allCollide() ||
           currentLayers->collides(a.gameObject().layer(), b.gameObject().layer());
}

// Whether a compound body has a collider whose layer meets the other collider's.
bool someChildMeets(const btCollisionObject& compoundBody, const Collider& other) {
    const auto& compound = static_cast<const btCompoundShape&>(*compoundBody.getCollisionShape());
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (layersMeet(*static_cast<const Collider*>(compound.getChildShape(i)->getUserPointer()), other)) return true;
    return false;
}

bool shouldMeet(const btCollisionObject& a, const btCollisionObject& b) {
    const bool withLayers = currentLayers && !currentLayers->allCollide();
    // Two bodies the broadphase's groups let meet do, unless layers tell them apart.
    if (!withLayers && a.getUserIndex() == bullet::kBodyObject && b.getUserIndex() == bullet::kBodyObject) return true;
    Participant pa = participantOf(a, withLayers), pb = participantOf(b, withLayers);
    if (pa.body && pa.body == pb.body) return false;
    bool trigger = pa.trigger || pb.trigger;
    if (!trigger && !pa.dynamic && !pb.dynamic) return false;
    if (trigger && !pa.body && !pb.body) return false;
    if (pa.soleCollider && pb.soleCollider) return layersMeet(*pa.soleCollider, *pb.soleCollider);
    if (pa.soleCollider && bullet::isCompoundBody(b)) return someChildMeets(b, *pa.soleCollider);
    if (pb.soleCollider && bullet::isCompoundBody(a)) return someChildMeets(a, *pb.soleCollider);
    return true;
}

// The colliders inside bodies' compound shapes are matched here, child by child.
bool childShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    return !ca || !cb || layersMeet(*ca, *cb);
}

// The broadphase makes a pair only of two objects its groups let meet and the pair rules accept.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
               (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0 &&
               shouldMeet(*static_cast<const btCollisionObject*>(a->m_clientObject),
                          *static_cast<const btCollisionObject*>(b->m_clientObject));
    }
};

class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, btCollisionAlgorithmCreateFunc& compoundPairs)
        : btCollisionDispatcher(configuration) {
        registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &compoundPairs);
    }

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && shouldMeet(*a, *b);
    }
};

// Room from the start for the contacts of a crowded road, so that the solver's lists do not grow
// one crash at a time during a run.
class RoomySolver : public btSequentialImpulseConstraintSolver {
public:
    RoomySolver() {
        constexpr int kBodies = 256, kContacts = 1024;
        m_tmpSolverBodyPool.reserve(kBodies);
        m_tmpSolverContactConstraintPool.reserve(kContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContacts);
        m_orderTmpConstraintPool.reserve(kContacts);
        m_orderFrictionConstraintPool.reserve(2 * kContacts);
    }
};

// Bullet's world as the wrapper steps it: no body has continuous collision, so a step looks for
// no predictive contacts.
class SteppingWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override {}
};

}  // namespace

struct PhysicsWorld::Simulation {
    btDefaultCollisionConfiguration configuration;
    bullet::CompoundPairAlgorithm::CreateFunc compoundPairs;
    FilteringDispatcher dispatcher{&configuration, compoundPairs};
    btDbvtBroadphase broadphase;
    PairFilter pairFilter;
    RoomySolver solver;
    SteppingWorld world{&dispatcher, &broadphase, &solver, &configuration};
    bool stepping = false;             // taking in moved transforms before a step
    bool showingBetweenSteps = false;  // some body shows a pose between two steps
    // Moving objects put somewhere between steps: their boxes wait for the next cast, or for the
    // step, which brings every moving box up to date anyway.
    std::vector<btCollisionObject*> movedBoxes;

    void updateMovedBoxes() {
        for (btCollisionObject* object : movedBoxes) world.updateSingleAabb(object);
        movedBoxes.clear();
    }
};

std::unique_ptr<PhysicsWorld::Simulation> PhysicsWorld::newSimulation() {
    bullet::installBulletAllocator();
    return std::make_unique<Simulation>();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), simulation_(newSimulation()) {
    if (currentWorld) logError("a second physics world was created; the newest one is current");
    currentWorld = this;
    currentLayers = &layers_;
    gCompoundChildShapePairCallback = &childShapesMeet;
    gCompoundCompoundChildShapePairCallback = &childShapesMeet;
    simulation_->world.setGravity(toBt(gravity_));
    simulation_->world.setForceUpdateAllAabbs(false);
    simulation_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&simulation_->pairFilter);
    // A moving box is filed in the broadphase's tree stretched ahead along its motion by a quarter
    // of its size, so that traffic driving along is filed again every few steps, not at each one.
    simulation_->broadphase.setVelocityPrediction(kBroadphasePrediction);
    engine_.addSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
    engine_.removeSystem(*this);
    while (!offBodies_.empty()) forgetSwitchedOff(*offBodies_.back());
    while (!offColliders_.empty()) forgetSwitchedOff(*offColliders_.back());
    for (;;) {
        while (!colliders_.empty() && !colliders_.back()) colliders_.pop_back();
        if (colliders_.empty()) break;
        removeCollider(*colliders_.back());
    }
    while (!bodies_.empty()) removeBody(*bodies_.back());
    if (currentWorld == this) {
        currentWorld = nullptr;
        currentLayers = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::current() { return currentWorld; }

void PhysicsWorld::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    simulation_->world.setGravity(toBt(gravity));
}

// Pairs the matrix now rejects go at the next step; those it now accepts are looked for at once.
void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layers_.collides(layerA, layerB) == !ignore) return;
    layers_.setCollides(layerA, layerB, !ignore);
    if (ignore) return;
    btCollisionObjectArray& objects = simulation_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) refile(*objects[i]);
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::addCollider(Collider& collider) {
    collider.world_ = this;
    listCollider(collider);
    collider.buildShape();
    attach(collider, bodyFor(collider));
}

void PhysicsWorld::removeCollider(Collider& collider) {
    detach(collider);
    unlistCollider(collider);
    collider.shape_.reset();
    collider.world_ = nullptr;
}

void PhysicsWorld::rebuildShape(Collider& collider) {
    Rigidbody* body = collider.body_;
    detach(collider);
    collider.buildShape();
    attach(collider, body);
}

void PhysicsWorld::addBody(Rigidbody& body) {
    body.world_ = this;
    body.stepped_ = body.showing_ = false;
    bodies_.push_back(&body);
    body.createBody();
    const bullet::Filter filter = bullet::bodyFilter(body.kinematic_, !body.hasSolidCollider());
    simulation_->world.addRigidBody(body.body_.get(), filter.group, filter.mask);
    takeCollidersBelow(body);
}

// Colliders below it that were static or parts of a body further up now move with it.
void PhysicsWorld::takeCollidersBelow(Rigidbody& body) {
    for (Collider* collider : listedColliders()) {
        if (collider->body_ == &body || !collider->transform().isChildOf(body.transform())) continue;
        if (bodyFor(*collider) != &body) continue;
        detach(*collider);
        attach(*collider, &body);
    }
}

void PhysicsWorld::listCollider(Collider& collider) {
    collider.worldIndex_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsWorld::unlistCollider(Collider& collider) {
    const std::size_t at = collider.worldIndex_;
    if (at >= colliders_.size() || colliders_[at] != &collider) return;  // not listed
    colliders_[at] = nullptr;
    ++colliderHoles_;
}

const std::vector<Collider*>& PhysicsWorld::listedColliders() {
    if (colliderHoles_ == 0) return colliders_;
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->worldIndex_ = i;
    colliderHoles_ = 0;
    return colliders_;
}

btBroadphaseInterface& PhysicsWorld::broadphase() { return simulation_->broadphase; }
btDispatcher& PhysicsWorld::dispatcher() { return simulation_->dispatcher; }
btDiscreteDynamicsWorld& PhysicsWorld::dynamics() { return simulation_->world; }

btCollisionWorld& PhysicsWorld::castWorld() const {
    simulation_->updateMovedBoxes();
    return simulation_->world;
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    reattaching_ = body.colliders_;
    for (Collider* collider : reattaching_) detach(*collider);
    forgetObject(*body.body_);
    body.destroyBody();
    std::erase(bodies_, &body);
    body.world_ = nullptr;
    // Colliders staying active fall back to a body further up, or become static.
    for (Collider* collider : reattaching_)
        if (collider->isActiveAndEnabled() && collider->gameObject().activeInHierarchy())
            attach(*collider, bodyFor(*collider));
}

void PhysicsWorld::reinsertBody(Rigidbody& body) {
    btRigidBody& bt = *body.body_;
    simulation_->world.removeRigidBody(&bt);
    body.updateMassProperties();
    body.updateFlags();
    bt.setLinearVelocity(btVector3(0, 0, 0));
    bt.setAngularVelocity(btVector3(0, 0, 0));
    bt.setInterpolationWorldTransform(bt.getWorldTransform());
    const bullet::Filter filter = bullet::bodyFilter(body.kinematic_, !body.hasSolidCollider());
    simulation_->world.addRigidBody(&bt, filter.group, filter.mask);
}

// The step brings every moved box up to date itself; a move between steps is filed at the next cast.
void PhysicsWorld::bodyMoved(Rigidbody& body) {
    if (!simulation_->stepping) simulation_->movedBoxes.push_back(body.body_.get());
    syncTriggersOf(body);
}

// Bullet keeps a collision algorithm per pair for the shapes it had: those of the body must go.
void PhysicsWorld::bodyShapeReplaced(Rigidbody& body) {
    btBroadphaseProxy* proxy = body.body_->getBroadphaseHandle();
    if (!proxy) return;
    simulation_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &simulation_->dispatcher);
    simulation_->world.updateSingleAabb(body.body_.get());
}

void PhysicsWorld::forgetMoved(const btCollisionObject& object) {
    if (!simulation_->movedBoxes.empty()) std::erase(simulation_->movedBoxes, &object);
}

void PhysicsWorld::forgetObject(btCollisionObject& object) {
    forgetMoved(object);
    simulation_->world.removeCollisionObject(&object);
}

// A body meets nothing while it has no solid collider.
void PhysicsWorld::refilter(Rigidbody& body) {
    btRigidBody& bt = *body.body_;
    btBroadphaseProxy* proxy = bt.getBroadphaseHandle();
    if (!proxy || bullet::switchedOff(*proxy)) return;
    const bullet::Filter filter = bullet::bodyFilter(body.kinematic_, !body.hasSolidCollider());
    if (proxy->m_collisionFilterGroup == filter.group && proxy->m_collisionFilterMask == filter.mask) return;
    proxy->m_collisionFilterGroup = filter.group;
    proxy->m_collisionFilterMask = filter.mask;
    simulation_->broadphase.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, &simulation_->dispatcher);
    refile(bt);
}

// The broadphase looks for an object's pairs only when it files the object again.
void PhysicsWorld::refile(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy || bullet::switchedOff(*proxy)) return;
    simulation_->broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &simulation_->dispatcher);
}

void PhysicsWorld::syncTriggersOf(Rigidbody& body) {
    for (Collider* collider : body.colliders_)
        if (collider->object_) syncOwnObject(*collider);
}

Rigidbody* PhysicsWorld::bodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject().getComponent<Rigidbody>();
        if (body && body->world_ == this && body->body_) return body;
    }
    return nullptr;
}

void PhysicsWorld::attach(Collider& collider, Rigidbody* body) {
    collider.body_ = body;
    collider.seenPlacement_ = Collider::kUnseen;
    if (body) {
        body->attach(collider);
        simulation_->world.updateSingleAabb(body->body_.get());
        if (!collider.trigger_) return refilter(*body);
    }
    // Static colliders and triggers are objects of their own; a body's triggers follow it.
    collider.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object_;
    object.setCollisionShape(collider.shape_.get());
    object.setUserPointer(&collider);
    object.setUserIndex(bullet::kColliderObject);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setActivationState(restingState(body));
    collider.syncedPosition_ = collider.worldCenter();
    collider.syncedRotation_ = collider.transform().rotation();
    object.setWorldTransform(toBt(collider.syncedPosition_, collider.syncedRotation_));
    const bullet::Filter filter = ownObjectFilter(body != nullptr, collider.trigger_);
    simulation_->world.addCollisionObject(&object, filter.group, filter.mask);
}

void PhysicsWorld::detach(Collider& collider) {
    if (collider.object_) {
        forgetObject(*collider.object_);
        collider.object_.reset();
    }
    if (collider.body_) {
        collider.body_->detach(collider);
        simulation_->world.updateSingleAabb(collider.body_->body_.get());
        refilter(*collider.body_);
    }
    collider.body_ = nullptr;
}

void PhysicsWorld::syncOwnObject(Collider& collider) {
    Vec3 position = collider.worldCenter();
    Quat rotation = collider.transform().rotation();
    if (position == collider.syncedPosition_ && rotation == collider.syncedRotation_) return;
    collider.syncedPosition_ = position;
    collider.syncedRotation_ = rotation;
    collider.object_->setWorldTransform(toBt(position, rotation));
    if (!collider.body_) simulation_->world.updateSingleAabb(collider.object_.get());
    else if (!simulation_->stepping) simulation_->movedBoxes.push_back(collider.object_.get());
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::syncTransforms() { syncTransforms(std::nullopt); }

// One pass over the colliders, one over the bodies; a step prepares each body in the pass that
// takes in its transform.
void PhysicsWorld::syncTransforms(std::optional<float> stepLength) {
    for (Collider* collider : listedColliders()) {
        const Transform& placement = collider->transform();
        if (placement.placementChanges() == collider->seenPlacement_) continue;  // not moved since
        if (collider->scaleChanged()) rebuildShape(*collider);
        if (collider->object_) syncOwnObject(*collider);
        placement.localToWorldMatrix();
        collider->seenPlacement_ = placement.placementChanges();
    }
    for (Rigidbody* body : bodies_) {
        body->syncFromTransform();
        if (stepLength) body->prepareStep(*stepLength);
    }
}

// The poses at a step's start and end are kept only while frames show what lies between them.
void PhysicsWorld::fixedStep(float dt) {
    const bool interpolating = engine_.renderInterpolation();
    if (interpolating)
        for (Rigidbody* body : bodies_) body->stepStart_ = PoseOf(body->transform());
    simulation_->movedBoxes.clear();
    simulation_->stepping = true;
    syncTransforms(dt);
    simulation_->stepping = false;
    simulation_->world.stepSimulation(dt, 0);
    for (Rigidbody* body : bodies_) {
        body->writeBack();
        if (interpolating) body->stepEnd_ = PoseOf(body->transform());
        body->stepped_ = interpolating;
        syncTriggersOf(*body);
    }
    contacts_.update(simulation_->dispatcher, layers_);
    contacts_.deliver();
}

// ---------------------------------------------------------------- render interpolation

// Puts back the last step's pose before anything else of the frame reads the transforms.
void PhysicsWorld::frameStart() {
    if (!simulation_->showingBetweenSteps) return;
    simulation_->showingBetweenSteps = false;
    for (Rigidbody* body : bodies_) {
        if (body->showing_ && PoseOf(body->transform()) == body->shown_) SetPose(body->transform(), body->stepEnd_);
        body->showing_ = false;
    }
}

void PhysicsWorld::afterFixedSteps(float stepShare) {
    if (!engine_.renderInterpolation()) return;
    for (Rigidbody* body : bodies_) {
        if (!body->stepped_ || body->stepStart_ == body->stepEnd_) continue;
        if (PoseOf(body->transform()) != body->stepEnd_) continue;  // moved since the step
        body->shown_ = Between(body->stepStart_, body->stepEnd_, stepShare);
        SetPose(body->transform(), body->shown_);
        body->shown_ = PoseOf(body->transform());  // as the transform keeps it
        body->showing_ = true;
        simulation_->showingBetweenSteps = true;
    }
}

}  // namespace engine
