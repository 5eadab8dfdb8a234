/*
 * Ties an object's transform to a Bullet rigid body and carries changes both ways. Settings live
 * in fields and are handed to Bullet while body_ exists; velocities are kept in fields only while
 * it does not. Lasting forces gather as pending accelerations that prepareStep turns into
 * velocity, while impulses change the velocity at once. syncFromTransform takes in moves made
 * through the transform before a step, and writeBack copies the resulting pose out after it; both
 * rely on the pose last noted to tell outside moves from their own. Solid colliders are parts of
 * compound_, and changes to them go through updateShape, which also renews the mass properties.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using bullet::fromBt;
using bullet::toBt;

namespace {

// Bullet needs a finite mass; this one is so large that no other body moves it noticeably.
constexpr float kInfiniteMassStandIn = 1e9f;

// Rotational inertia factor of a body without solid colliders: that of a ball of 1 m diameter.
constexpr float kBallInertiaFactor = 0.1f;

// Relative poses worked out again each step differ by rounding even when nothing moved.
bool nearlySame(Vec3 p, Quat q, Vec3 p0, Quat q0) {
    constexpr float kTolerance = 1e-5f;
    auto gap = [](Quat a, Quat b, float sign) {
        return std::abs(a.x - sign * b.x) + std::abs(a.y - sign * b.y) + std::abs(a.z - sign * b.z) +
               std::abs(a.w - sign * b.w);
    };
    // q and -q are the same rotation, so both signs are tried. For (0, 0, 0, 1) and (0, 0, 0, -1)
    // the gaps are 2 and 0, and the smaller one counts.
    return distance(p, p0) < kTolerance && std::min(gap(q, q0, 1), gap(q, q0, -1)) < kTolerance;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// The velocities come through the getters, since the other's fields are out of date while it has a
// Bullet body. World, body, colliders and pending forces are not copied.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      constraints_(other.constraints_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    // A switched-off body has no world_, but that world still lists it and holds its Bullet
    // objects, so either state has to be undone.
    if (world_) world_->removeBody(*this);
    if (off_.world) off_.world->forgetSwitchedOff(*this);
}

void Rigidbody::onEnable() {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) {
        logWarning("rigidbody on ", gameObject().name(), ": there is no physics world, so it takes no part in physics");
        return;
    }
    // Kept by this same world: its Bullet parts are used again. Parts kept by another world are
    // dropped there first, and the body is built anew.
    if (off_.world == world) {
        world->switchOn(*this);
        return;
    }
    if (off_.world) off_.world->forgetSwitchedOff(*this);
    world->addBody(*this);
}

void Rigidbody::onDisable() {
    if (!world_) return;
    // Only a body whose whole object goes inactive is kept for later. One that is disabled by
    // itself or destroyed is removed.
    if (!gameObject().activeInHierarchy() && !destroyed())
        world_->switchOff(*this);
    else
        world_->removeBody(*this);
}

// ---------------------------------------------------------------- settings

void Rigidbody::setMass(float mass) {
    // Written as a negation so that NaN is refused as well. Infinity passes and is handled by
    // infiniteMass.
    if (!(mass > 0)) {
        logWarning("rigidbody on ", gameObject().name(), ": a mass of ", mass, " is not above 0; it stays ", mass_);
        return;
    }
    mass_ = mass;
    if (body_) updateMassProperties();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    targetPosition_.reset();
    targetRotation_.reset();
    // The collision filter depends on kinematic_ too, so new flags and mass alone would not do.
    if (body_) world_->reinsertBody(*this);
}

void Rigidbody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (body_) updateFlags();
}

// prepareStep applies the drag, so nothing is handed to Bullet here. With negative values raised
// to 0, the divisor 1 + drag * dt stays at 1 or more.
void Rigidbody::setDrag(float drag) { drag_ = std::max(drag, 0.f); }

void Rigidbody::setAngularDrag(float angularDrag) { angularDrag_ = std::max(angularDrag, 0.f); }

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (body_) updateFlags();
    // Setting the velocities to themselves strips the parts along axes that have just been frozen.
    setVelocity(velocity());
    setAngularVelocity(angularVelocity());
}

bool Rigidbody::infiniteMass() const { return std::isinf(mass_); }

// With 0 for an infinite mass, forces and impulses have no linear effect, while the acceleration
// and velocity modes still work.
float Rigidbody::inverseMass() const { return infiniteMass() ? 0.f : 1.f / mass_; }

// Gives 1 for a free axis and 0 for a frozen one. Bits 0 to 2 freeze x, y, z movement and bits 3
// to 5 rotation: a value of 10 (bits 1 and 3) gives {1, 0, 1} for movement and {0, 1, 1} for
// rotation.
Vec3 Rigidbody::freeAxes(bool rotation) const {
    unsigned bits = static_cast<unsigned>(constraints_) >> (rotation ? 3 : 0);
    auto free = [bits](unsigned axis) { return (bits >> axis) & 1u ? 0.f : 1.f; };
    return {free(0), free(1), free(2)};
}

// ---------------------------------------------------------------- state

Vec3 Rigidbody::velocity() const { return body_ ? fromBt(body_->getLinearVelocity()) : velocity_; }

// While a Bullet body exists only its velocity is changed, and velocity_ goes stale until
// destroyBody or PhysicsWorld::switchOff saves it.
void Rigidbody::setVelocity(Vec3 velocity) {
    velocity = scale(velocity, freeAxes(false));
    if (body_)
        body_->setLinearVelocity(toBt(velocity));
    else
        velocity_ = velocity;
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? fromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::setAngularVelocity(Vec3 radiansPerSecond) {
    radiansPerSecond = scale(radiansPerSecond, freeAxes(true));
    if (body_)
        body_->setAngularVelocity(toBt(radiansPerSecond));
    else
        angularVelocity_ = radiansPerSecond;
}

Vec3 Rigidbody::position() const {
    return body_ ? fromBt(body_->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
    return body_ ? fromBt(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::setPosition(Vec3 position) { teleport(position, rotation()); }

void Rigidbody::setRotation(Quat rotation) { teleport(position(), rotation.normalized()); }

// A kinematic body only notes the target here. syncFromTransform applies it, so that Bullet sees a
// movement with a velocity and not a jump.
void Rigidbody::movePosition(Vec3 position) {
    if (kinematic_ && body_)
        targetPosition_ = position;
    else
        setPosition(position);
}

void Rigidbody::moveRotation(Quat rotation) {
    if (kinematic_ && body_)
        targetRotation_ = rotation.normalized();
    else
        setRotation(rotation);
}

void Rigidbody::teleport(Vec3 position, Quat rotation) {
    if (alreadyAt(position, rotation)) {
        world_->bodyMoved(*this);  // its box as a move would leave it, for the casts before the step
        return;
    }
    // Noted right after writing, so that syncFromTransform does not take this for a move from
    // outside.
    transform().setPositionAndRotation(position, rotation);
    noteTransform();
    if (!body_) return;
    if (kinematic_) {
        // A target left from movePosition or moveRotation would override the teleport at the next
        // sync.
        targetPosition_.reset();
        targetRotation_.reset();
    }
    body_->setCenterOfMassTransform(toBt(position, rotation));
    world_->bodyMoved(*this);
}

// A dynamic body put where it stands, as lane-keeping cars are every step, keeps its pose: a
// kinematic one would still forget the pose its next step's velocity is taken from.
bool Rigidbody::alreadyAt(Vec3 position, Quat rotation) const {
    // All comparisons are exact. The last one catches a body that Bullet has moved while the
    // transform has not followed yet.
    return body_ && !kinematic_ && position == writtenPosition_ && rotation == writtenRotation_ &&
           transform().position() == position && transform().rotation() == rotation &&
           body_->getWorldTransform() == toBt(position, rotation);
}

// Reads the pose back from the transform instead of taking the values written to it, so rounding
// there does not look like a move.
void Rigidbody::noteTransform() {
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
}

// ---------------------------------------------------------------- forces

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!kinematic_) applyLinear(force, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (kinematic_) return;
    applyLinear(force, mode);
    // Arm times force, with the arm measured from the body's origin: a push of (0, 2, 0) at an arm
    // of (1, 0, 0) gives a torque of (0, 0, 2).
    Vec3 torque = cross(worldPoint - position(), force);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Impulse: applyAngular(torque, mode); break;
        // In the mass-independent modes the torque comes from a push without a mass, so
        // inverseInertiaTimes would give heavy bodies too little turn.
        case ForceMode::Acceleration: pendingAngularAcceleration_ += massIndependentSpin(torque); break;
        case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + massIndependentSpin(torque)); break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!kinematic_) applyAngular(torque, mode);
}

void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    Vec3 here = position();
    float distanceToCentre = distance(here, centre);
    if (radius > 0 && distanceToCentre > radius) return;
    // Falls off linearly to 0 at the radius: force 100 and radius 10 give 60 at a distance of 4. A
    // radius of 0 or less means no limit and no falloff.
    float strength = radius > 0 ? force * (1 - distanceToCentre / radius) : force;
    // Lowering the centre tilts the push upwards. The strength above still uses the real centre.
    Vec3 direction = (here - (centre - Vec3{0, upwardsModifier, 0})).normalized();
    // A body exactly at the lowered centre has no direction of its own and is pushed up.
    if (direction == Vec3{}) direction = Vec3::up();
    addForce(direction * strength, mode);
}

// Force and Acceleration wait for prepareStep, which multiplies them by the step time; the other
// two act at once. With mass 2, a force of 10 adds 0.1 m/s in a step of 0.02 s, an impulse of 10
// adds 5 m/s.
void Rigidbody::applyLinear(Vec3 amount, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += amount * inverseMass(); break;
        case ForceMode::Acceleration: pendingAcceleration_ += amount; break;
        case ForceMode::Impulse: setVelocity(velocity() + amount * inverseMass()); break;
        case ForceMode::VelocityChange: setVelocity(velocity() + amount); break;
    }
}

void Rigidbody::applyAngular(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingAngularAcceleration_ += inverseInertiaTimes(torque); break;
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        case ForceMode::Impulse: setAngularVelocity(angularVelocity() + inverseInertiaTimes(torque)); break;
        case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + torque); break;
    }
}

Vec3 Rigidbody::inverseInertiaTimes(Vec3 torque) const {
    if (!body_ || infiniteMass()) return {};
    return fromBt(body_->getInvInertiaTensorWorld() * toBt(torque));
}

// The turn a mass-independent push at an arm gives: as if the push were scaled by the mass.
Vec3 Rigidbody::massIndependentSpin(Vec3 torque) const {
    // Kinematic bodies have an inverse mass of 0, which must not reach the division. Dividing by
    // the inverse mass cancels the mass: without solid colliders the inertia is 0.1 * mass, so the
    // result is 10 * torque for any mass.
    if (!body_ || body_->getInvMass() == 0) return {};
    return fromBt(body_->getInvInertiaTensorWorld() * toBt(torque)) / body_->getInvMass();
}

// ---------------------------------------------------------------- simulation side

void Rigidbody::createBody() {
    // Needs world_ to be set, because updateFlags asks it for gravity. The compound starts empty,
    // and attach fills it.
    compound_ = std::make_unique<btCompoundShape>(true, 1);
    // No motion state is given, as syncFromTransform and writeBack carry the pose. The mass is
    // provisional until updateMassProperties replaces it, also when it is infinite.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(bullet::kBodyObject);
    body_->setActivationState(DISABLE_DEACTIVATION);
    body_->setCenterOfMassTransform(toBt(transform().position(), transform().rotation()));
    noteTransform();
    updateMassProperties();
    updateFlags();
    setVelocity(kinematic_ ? Vec3{} : velocity_);
    setAngularVelocity(kinematic_ ? Vec3{} : angularVelocity_);
}

void Rigidbody::destroyBody() {
    // Saved before body_ is reset, so that a body created later starts with them. The body goes
    // before the compound it points to.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    targetPosition_.reset();
    targetRotation_.reset();
    body_.reset();
    compound_.reset();
}

void Rigidbody::attach(Collider& collider) {
    colliders_.push_back(&collider);
    // A trigger is listed with the body but stays out of the compound, so it adds neither contacts
    // nor inertia.
    if (collider.isTrigger()) return;
    Quat inverse = transform().rotation().inverse();
    // The pose relative to the body: with an unrotated body at (5, 0, 0), a collider centred at
    // (6, 0, 0) is stored at (1, 0, 0).
    collider.syncedPosition_ = inverse * (collider.worldCenter() - transform().position());
    collider.syncedRotation_ = inverse * collider.transform().rotation();
    compound_->addChildShape(toBt(collider.syncedPosition_, collider.syncedRotation_), collider.shape_.get());
    updateShape();
}

void Rigidbody::detach(Collider& collider) {
    std::erase(colliders_, &collider);
    // Removing a trigger's shape changes nothing, as it was never a child. The count tells whether
    // a solid part really left.
    int parts = compound_->getNumChildShapes();
    compound_->removeChildShape(collider.shape_.get());
    if (compound_->getNumChildShapes() != parts) updateShape();
}

// The compound always holds the solid colliders (and gives the inertia), but a body made of one
// collider at its origin collides through that collider's shape: Bullet is faster without the compound.
void Rigidbody::updateShape() {
    btCollisionShape* shape = compound_.get();
    if (compound_->getNumChildShapes() == 1) {
        // Relies on each part's shape carrying its Collider as user pointer.
        Collider& sole = *static_cast<Collider*>(compound_->getChildShape(0)->getUserPointer());
        if (nearlySame(sole.syncedPosition_, sole.syncedRotation_, Vec3{}, Quat{})) shape = sole.shape_.get();
    }
    if (body_->getCollisionShape() != shape) {
        body_->setCollisionShape(shape);
        world_->bodyShapeReplaced(*this);
    }
    // Done even if the body keeps the same shape object, since parts may have been added, moved or
    // removed inside the compound.
    updateMassProperties();
}

bool Rigidbody::hasSolidCollider() const { return compound_->getNumChildShapes() > 0; }

void Rigidbody::updateMassProperties() {
    if (kinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        float mass = infiniteMass() ? kInfiniteMassStandIn : mass_;
        btVector3 inertia(1, 1, 1);
        // The fallback without solid colliders: mass 2 gives 0.2 about each axis. With parts,
        // calculateLocalInertia overwrites it.
        inertia *= kBallInertiaFactor * mass;
        if (compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass, inertia);
        body_->setMassProps(mass, inertia);
    }
    // setMassProps changes only the local inertia; the world tensor that the torque methods read
    // has to be refreshed separately.
    body_->updateInertiaTensor();
}

void Rigidbody::updateFlags() {
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    if (useGravity_ && !kinematic_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(toBt(world_->gravity()));
    } else {
        // Zero gravity alone would not last: without this flag Bullet sets the world's gravity
        // again when a dynamic body is added to the world.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    body_->setLinearFactor(toBt(freeAxes(false)));
    body_->setAngularFactor(toBt(freeAxes(true)));
}

// Takes in where the transform (or movePosition/moveRotation) puts the body.
void Rigidbody::syncFromTransform() {
    bool transformMoved = transform().position() != writtenPosition_ || transform().rotation() != writtenRotation_;
    if (kinematic_ && (transformMoved || targetPosition_ || targetRotation_)) {
        // Only the current pose moves: Bullet derives the velocity from the previous one.
        Vec3 position = targetPosition_.value_or(transform().position());
        // Whichever target is missing comes from the transform, so movePosition alone keeps the
        // rotation. The targets stay set, as writeBack needs them to know that a move was asked
        // for.
        Quat rotation = targetRotation_.value_or(transform().rotation());
        body_->setWorldTransform(toBt(position, rotation));
        world_->bodyMoved(*this);
    } else if (!kinematic_ && transformMoved) {
        body_->setCenterOfMassTransform(toBt(transform().position(), transform().rotation()));
        noteTransform();
        world_->bodyMoved(*this);
    }
    syncPartPoses();
}

// Colliders on child objects that moved relative to the body. One on the body's own object keeps
// its place in the body until its shape is built again (for a new centre or scale).
void Rigidbody::syncPartPoses() {
    const auto placedApart = [this](const Collider* part) {
        return !part->isTrigger() && &part->transform() != &transform();
    };
    // Most of the work is skipped for a body without solid colliders on other objects.
    if (std::none_of(colliders_.begin(), colliders_.end(), placedApart)) return;
    Quat inverse = transform().rotation().inverse();
    bool moved = false;
    for (Collider* part : colliders_) {
        if (!placedApart(part)) continue;
        Vec3 position = inverse * (part->worldCenter() - transform().position());
        Quat rotation = inverse * part->transform().rotation();
        if (nearlySame(position, rotation, part->syncedPosition_, part->syncedRotation_)) continue;
        part->syncedPosition_ = position;
        part->syncedRotation_ = rotation;
        // The part is looked up by its shape, because Bullet moves the last child into the gap
        // when one is removed and indices do not last.
        for (int i = 0; i < compound_->getNumChildShapes(); ++i)
            if (compound_->getChildShape(i) == part->shape_.get()) compound_->updateChildTransform(i, toBt(position, rotation));
        moved = true;
    }
    // Once after all parts: the inertia has changed, and a sole part may have reached or left the
    // origin, which decides the shape used.
    if (moved) updateShape();
}

// A velocity that nothing pushes or drags is left as Bullet has it.
void Rigidbody::prepareStep(float dt) {
    velocityBeforeStep_ = velocity();
    if (kinematic_) return;
    // Dividing slows the body without ever turning it round: a speed of 10 with drag 100 and a
    // step of 0.02 s becomes 10 / 3, where multiplying by 1 - drag * dt would give -10.
    if (drag_ > 0 || pendingAcceleration_ != Vec3{})
        setVelocity((velocityBeforeStep_ + pendingAcceleration_ * dt) / (1 + drag_ * dt));
    if (angularDrag_ > 0 || pendingAngularAcceleration_ != Vec3{})
        setAngularVelocity((angularVelocity() + pendingAngularAcceleration_ * dt) / (1 + angularDrag_ * dt));
    // A lasting force counts for one step only and has to be added again for the next.
    pendingAcceleration_ = {};
    pendingAngularAcceleration_ = {};
    // Bullet's gyroscopic term is zero for a body that does not spin; it is not worked out then.
    const bool spinning = !body_->getAngularVelocity().isZero();
    const int flags = body_->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    body_->setFlags(spinning ? flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY : flags);
}

void Rigidbody::writeBack() {
    // Read before the targets are cleared, since it decides below whether a kinematic body's pose
    // is written out.
    bool moveAsked = targetPosition_ || targetRotation_;
    targetPosition_.reset();
    targetRotation_.reset();
    // A kinematic body asked for no move stands where its transform puts it.
    if (!kinematic_ || moveAsked) {
        const btTransform& pose = body_->getWorldTransform();
        transform().setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
    }
    // Also for a kinematic body whose transform was not written: this marks the move that
    // syncFromTransform took from it as done.
    noteTransform();
}

}  // namespace engine
