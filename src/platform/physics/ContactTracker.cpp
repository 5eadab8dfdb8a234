#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

std::uint64_t keyOf(const Collider& collider) {
    ObjectHandle h = collider.handle();
    return (static_cast<std::uint64_t>(h.slot) << 32) | h.generation;
}

// Calls `call(component, other)` on every enabled component of target, as long as the target
// and both colliders live.
template <class Call>
void notifyObject(const Ref<GameObject>& target, const Ref<Collider>& self, const Ref<Collider>& other, Call& call) {
    for (std::size_t i = 0;; ++i) {
        GameObject* object = target.get();
        Collider* otherCollider = other.get();
        if (!object || !self || !otherCollider || i >= object->componentSlots()) return;
        Component* component = object->componentAt(i);
        if (component && !component->destroyed() && component->isActiveAndEnabled()) call(*component, *otherCollider);
    }
}

// The collider's own object hears of the touch, and its body's object too when that is another one.
template <class Call>
void notifySide(const Ref<Collider>& self, const Ref<Collider>& other, Call call) {
    Collider* collider = self.get();
    if (!collider) return;
    Ref<GameObject> own(&collider->gameObject());
    Ref<GameObject> bodyObject;
    if (Rigidbody* body = collider->attachedRigidbody(); body && &body->gameObject() != &collider->gameObject())
        bodyObject = Ref<GameObject>(&body->gameObject());
    notifyObject(own, self, other, call);
    if (bodyObject) notifyObject(bodyObject, self, other, call);
}

}  // namespace

void ContactTracker::update(btDispatcher& dispatcher, const LayerCollisionMatrix& layers) {
    previous_.swap(current_);
    current_.clear();
    events_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) collect(*dispatcher.getManifoldByIndexInternal(i), layers);
    // A touch begins once the shapes meet; it lasts while Bullet keeps contact points for it.
    std::erase_if(current_, [this](const Touch& t) { return t.deepest > 0 && !wasTouching(t.key); });
    std::sort(current_.begin(), current_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                   current_.end());
    findEvents();
}

void ContactTracker::collect(const btPersistentManifold& manifold, const LayerCollisionMatrix& layers) {
    const btCollisionObject& object0 = *manifold.getBody0();
    const btCollisionObject& object1 = *manifold.getBody1();
    std::size_t first = current_.size();
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        Collider* c0 = bullet::colliderOf(object0, point.m_index0);
        Collider* c1 = bullet::colliderOf(object1, point.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        if (!layers.collides(c0->gameObject().layer(), c1->gameObject().layer())) continue;
        bool swapped = keyOf(*c1) < keyOf(*c0);
        Collider& a = swapped ? *c1 : *c0;
        Collider& b = swapped ? *c0 : *c1;
        // Bullet's normal points from object1 towards object0.
        Vec3 normal = bullet::fromBt(point.m_normalWorldOnB) * (swapped ? -1.f : 1.f);
        Vec3 where = bullet::fromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        Touch& touch = touchFor({keyOf(a), keyOf(b), a.isTrigger() || b.isTrigger()}, a, b, first);
        if (touch.pointCount < kMaxPoints)
            touch.points[static_cast<std::size_t>(touch.pointCount++)] = {where, normal, point.getDistance(), &a, &b};
        touch.deepest = std::min(touch.deepest, point.getDistance());
    }
}

ContactTracker::Touch& ContactTracker::touchFor(const Key& key, Collider& a, Collider& b, std::size_t firstOfManifold) {
    for (std::size_t i = firstOfManifold; i < current_.size(); ++i)
        if (current_[i].key == key) return current_[i];
    Touch& touch = current_.emplace_back();
    touch.key = key;
    touch.a = Ref<Collider>(&a);
    touch.b = Ref<Collider>(&b);
    touch.deepest = std::numeric_limits<float>::max();
    return touch;
}

bool ContactTracker::wasTouching(const Key& key) const {
    auto it = std::lower_bound(previous_.begin(), previous_.end(), key,
                               [](const Touch& touch, const Key& k) { return touch.key < k; });
    return it != previous_.end() && it->key == key;
}

void ContactTracker::findEvents() {
    std::size_t p = 0, c = 0;
    while (p < previous_.size() || c < current_.size()) {
        if (c == current_.size() || (p < previous_.size() && previous_[p].key < current_[c].key)) {
            if (previous_[p].key.trigger) events_.push_back({Kind::TriggerExit, p, {}, {}});
            ++p;
        } else if (p == previous_.size() || current_[c].key < previous_[p].key) {
            const Touch& touch = current_[c];
            if (touch.key.trigger)
                events_.push_back({Kind::TriggerEnter, c, {}, {}});
            else
                events_.push_back({Kind::CollisionEnter, c, velocityBeforeStep(*touch.a), velocityBeforeStep(*touch.b)});
            ++c;
        } else {
            ++p;
            ++c;
        }
    }
}

void ContactTracker::deliver() {
    for (const Event& event : events_) {
        switch (event.kind) {
            case Kind::TriggerEnter: {
                const Touch& touch = current_[event.touch];
                auto enter = [](Component& c, Collider& other) { c.onTriggerEnter(other); };
                notifySide(touch.a, touch.b, enter);
                notifySide(touch.b, touch.a, enter);
                break;
            }
            case Kind::TriggerExit: {
                const Touch& touch = previous_[event.touch];
                auto exit = [](Component& c, Collider& other) { c.onTriggerExit(other); };
                notifySide(touch.a, touch.b, exit);
                notifySide(touch.b, touch.a, exit);
                break;
            }
            case Kind::CollisionEnter: deliverCollision(event); break;
        }
    }
}

void ContactTracker::deliverCollision(const Event& event) {
    const Touch& touch = current_[event.touch];
    std::array<ContactPoint, kMaxPoints> seenFromB;
    for (int i = 0; i < touch.pointCount; ++i) {
        const ContactPoint& p = touch.points[static_cast<std::size_t>(i)];
        seenFromB[static_cast<std::size_t>(i)] = {p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider};
    }
    auto count = static_cast<std::size_t>(touch.pointCount);
    auto side = [count](std::span<const ContactPoint> points, Vec3 relativeVelocity) {
        return [points = points.first(count), relativeVelocity](Component& c, Collider& other) {
            c.onCollisionEnter(Collision{&other, other.attachedRigidbody(), points, relativeVelocity});
        };
    };
    notifySide(touch.a, touch.b, side(touch.points, event.velocityB - event.velocityA));
    notifySide(touch.b, touch.a, side(seenFromB, event.velocityA - event.velocityB));
}

Vec3 ContactTracker::velocityBeforeStep(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body ? body->velocityBeforeStep_ : Vec3{};
}

}  // namespace engine
