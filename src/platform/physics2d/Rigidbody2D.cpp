/*
 * Keeps a body's settings in the component and mirrors them into a Box2D body while it takes part
 * in a physics world. Setters for settings store the value and pass it on when a body exists;
 * createBody picks up whatever was set earlier. Velocities live in the Box2D body while there is
 * one and in the component's fields otherwise, and destroyBody carries them back. Around a step,
 * syncFromTransform takes the transform in and writeBack puts the result out. The written pose
 * they share tells a transform moved from outside from one the body itself moved.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics2d/Box2dBridge.h"
#include "platform/physics2d/Physics2DWorld.h"

namespace engine {

using box2d::fromB2;
using box2d::planar;
using box2d::planarAngle;
using box2d::toB2;

namespace {

// Rotational inertia factor of a body without colliders: that of a disc of 1 unit diameter.
constexpr float kDiscInertiaFactor = 0.125f;

b2BodyType toB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Dynamic: return b2_dynamicBody;
        case BodyType2D::Kinematic: return b2_kinematicBody;
        case BodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// The smallest turn from one angle to another, in radians.
float turnBetween(float from, float to) { return std::remainder(to - from, 2 * kPi); }

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

// Velocities are read through the accessors because the source's own fields are out of date while
// it has a body. The world and body pointers stay null, so two components never hold the same
// Box2D body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      type_(other.type_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      freezeRotation_(other.freezeRotation_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onEnable() {
    Physics2DWorld* world = Physics2DWorld::current();
    if (!world) {
        logWarning("2D rigidbody on ", gameObject().name(), ": there is no 2D physics world, so it takes no part in physics");
        return;
    }
    world->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::setBodyType(BodyType2D type) {
    if (type == type_) return;
    // Stored before applyMass runs, since that reads type_ to decide whether a mass is needed.
    type_ = type;
    if (!body_) return;
    body_->SetType(toB2(type));
    body_->SetLinearVelocity(b2Vec2(0, 0));
    body_->SetAngularVelocity(0);
    applyMass();
    // Counts the transform's present pose as taken in. A kinematic body's travel doesn't refresh
    // this record, so a body turned dynamic would otherwise find an old pose here and treat the
    // difference as a move.
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
}

void Rigidbody2D::setMass(float mass) {
    // Written as !(mass > 0) so that NaN is refused too; a test for mass <= 0 would let it
    // through.
    if (!(mass > 0) || std::isinf(mass)) {
        logWarning("2D rigidbody on ", gameObject().name(), ": a mass of ", mass, " is not usable; it stays ", mass_);
        return;
    }
    mass_ = mass;
    if (body_) applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = std::max(drag, 0.f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float angularDrag) {
    angularDrag_ = std::max(angularDrag, 0.f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) applyMass();
}

// While there is a body its pose counts, so after a move of the transform this gives the old place
// until the next sync.
Vec2 Rigidbody2D::position() const { return body_ ? fromB2(body_->GetPosition()) : planar(transform().position()); }

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : planarAngle(transform().rotation())) * kRadToDeg;
}

Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (body_)
        body_->SetLinearVelocity(toB2(velocity));
    else
        velocity_ = velocity;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    // Applies without a body as well: a spin set while frozen is dropped, not kept for when
    // rotation is freed.
    if (freezeRotation_) degreesPerSecond = 0;
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        angularVelocity_ = degreesPerSecond;
}

// Acts at the centre of mass and so adds no spin. Without a dynamic body the push is lost, not
// saved for later. The true argument wakes a sleeping body.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || type_ != BodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(toB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_ || type_ != BodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

// ---------------------------------------------------------------- simulation side

void Rigidbody2D::createBody(Physics2DWorld& world) {
    b2BodyDef def;
    def.type = toB2(type_);
    def.position = toB2(planar(transform().position()));
    def.angle = planarAngle(transform().rotation());
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    // A static body is created at rest, whatever velocity the component holds.
    if (type_ != BodyType2D::Static) {
        def.linearVelocity = toB2(velocity_);
        def.angularVelocity = freezeRotation_ ? 0 : angularVelocity_ * kDegToRad;
    }
    world_ = &world;
    body_ = world.world_->CreateBody(&def);
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
    // The new body has no fixtures yet, so this gives it the disc's inertia. Adding a fixture with
    // density makes Box2D recompute the mass, after which applyMass is needed again.
    applyMass();
}

void Rigidbody2D::destroyBody() {
    // Both reads must come before body_ is cleared, as the accessors fall back to the stored
    // fields without it. DestroyBody also frees the fixtures and joints still on the body, so no
    // pointer to them may be used afterwards.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    world_->world_->DestroyBody(body_);
    body_ = nullptr;
    world_ = nullptr;
}

// Box2D gives bodies the mass of their fixtures' area; the body's own mass replaces it.
void Rigidbody2D::applyMass() {
    // Has to come first: when the flag changes, Box2D recomputes the mass from the fixtures and
    // would undo the SetMassData below.
    body_->SetFixedRotation(freezeRotation_);
    if (type_ != BodyType2D::Dynamic) return;
    b2MassData data;
    body_->GetMassData(&data);
    if (body_->GetFixtureList() && data.mass > 0) {
        // Inertia grows in proportion to mass for a fixed shape. If the fixtures give mass 4 and
        // inertia 1 and mass_ is 2, the inertia becomes 0.5; the centre of mass stays where the
        // shapes put it.
        data.I *= mass_ / data.mass;
    } else {
        data.center.SetZero();
        data.I = kDiscInertiaFactor * mass_;
    }
    data.mass = mass_;
    body_->SetMassData(&data);
}

// Kinematic bodies travel to where their transform now is during the step, so that they push
// what is in the way; dynamic and static bodies jump there.
void Rigidbody2D::syncFromTransform(float dt) {
    Vec2 position = planar(transform().position());
    float angle = planarAngle(transform().rotation());
    if (type_ == BodyType2D::Kinematic && dt > 0) {
        // Speed that covers the gap in one step: 0.1 units ahead with a dt of 0.02 gives 5 units
        // per second. With dt 0 there is no step to travel in, so a kinematic body takes the jump
        // below.
        body_->SetLinearVelocity(toB2((position - fromB2(body_->GetPosition())) * (1 / dt)));
        body_->SetAngularVelocity(turnBetween(body_->GetAngle(), angle) / dt);
        return;
    }
    // Exact comparison is enough because the record was read from the transform itself. Without
    // this return, each sync would teleport and wake a body that nobody moved.
    if (transform().position() == writtenPosition_ && transform().rotation() == writtenRotation_) return;
    // Keep the body's whole turns when the transform's angle is the same modulo a turn.
    box2d::wakeTouching(*body_);
    // For example, a body at 370 degrees whose transform says 20 turns by 10 to 380, not back by
    // 350.
    body_->SetTransform(toB2(position), body_->GetAngle() + turnBetween(body_->GetAngle(), angle));
    // SetTransform leaves a sleeping body asleep, and it would then hang at its new place.
    body_->SetAwake(true);
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
}

void Rigidbody2D::writeBack() {
    if (type_ == BodyType2D::Kinematic) {
        // The velocity set by syncFromTransform was meant for that one step; the next sync works
        // out a new one.
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
        return;
    }
    if (type_ != BodyType2D::Dynamic) return;
    Vec2 position = fromB2(body_->GetPosition());
    // The simulation knows no depth, so z is kept from the transform. The rotation below becomes a
    // pure turn about the forward axis, and any other tilt is replaced.
    transform().setPosition({position.x, position.y, transform().position().z});
    transform().setRotation(Quat::angleAxis(body_->GetAngle() * kRadToDeg, Vec3::forward()));
    // Read back instead of copied from the body, because the transform may round what it is given
    // and the next sync compares exactly.
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
}

}  // namespace engine
