/*
 * Ties a collider's life as a component to its membership of a physics world. Enabling joins the
 * current world or switches a kept shape back on, disabling switches it off or removes it, and the
 * destructor withdraws it from both states. Changes to the shape go through shapeChanged.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using bullet::absolute;

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other), center_(other.center_), trigger_(other.trigger_) {}

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
    if (off_.world) off_.world->forgetSwitchedOff(*this);
}

void Collider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    PhysicsWorld* world = world_;
    // The collider leaves under its old flag and joins again under the new one; the local keeps
    // the world across the removal.
    if (world) world->removeCollider(*this);
    trigger_ = trigger;
    if (world) world->addCollider(*this);
}

void Collider::onEnable() {
    if (world_) return;  // its body took it along
    if (off_.world && off_.world->switchOn(*this)) return;
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) {
        logWarning("collider on ", gameObject().name(), ": there is no physics world, so it takes no part in physics");
        return;
    }
    world->addCollider(*this);
}

void Collider::onDisable() {
    if (!world_) return;
    // Only an inactive object's collider is kept for later; one disabled by itself or being
    // destroyed leaves altogether.
    if (!gameObject().activeInHierarchy() && !destroyed())
        world_->switchOff(*this);
    else
        world_->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->rebuildShape(*this);
    off_.shapeStale = true;
}

Vec3 Collider::worldCenter() const { return transform().transformPoint(center_); }

void Collider::buildShape() {
    shapeScale_ = absolute(transform().lossyScale());
    shape_ = createShape(shapeScale_);
    shape_->setUserPointer(this);
}

// Compares absolute scales, so mirroring alone is no change.
bool Collider::scaleChanged() const { return absolute(transform().lossyScale()) != shapeScale_; }

}  // namespace engine
