/*
 * Turns the contact points Bullet holds after a step into events for touches that begin or end.
 * update gathers the points of all manifolds into one record per collider pair, then compares the
 * records with the step before and queues events; deliver calls the components. deliver has to run
 * before the next update, which clears the events and the ended pairs they refer to. Handlers may
 * destroy objects, so the colliders and target objects are held through Ref and looked up again
 * around the calls.
 */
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

// The slot fills the upper half and the generation the lower: slot 3, generation 2 gives
// 0x0000000300000002. Handles that share a slot but differ in generation therefore give different
// keys.
std::uint64_t keyOf(const Collider& collider) {
    ObjectHandle h = collider.handle();
    return (static_cast<std::uint64_t>(h.slot) << 32) | h.generation;
}

// Calls `call(component, other)` on every enabled component of target, as long as the target
// and both colliders live.
template <class Call>
void notifyObject(const Ref<GameObject>& target, const Ref<Collider>& self, const Ref<Collider>& other, Call& call) {
    for (std::size_t i = 0;; ++i) {
        // Looked up afresh in each round, because the call before may have destroyed any of them
        // or changed the number of slots. Empty slots are skipped.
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
    // Both targets are settled before the first call, since a handler may detach the collider from
    // its body or destroy it.
    Ref<GameObject> own(&collider->gameObject());
    Ref<GameObject> bodyObject;
    if (Rigidbody* body = collider->attachedRigidbody(); body && &body->gameObject() != &collider->gameObject())
        bodyObject = Ref<GameObject>(&body->gameObject());
    notifyObject(own, self, other, call);
    if (bodyObject) notifyObject(bodyObject, self, other, call);
}

}  // namespace

// Mixes both handles, as boost's hash_combine does.
std::size_t ContactTracker::KeyHash::operator()(const Key& key) const {
    std::uint64_t h = key.a * 0x9E3779B97F4A7C15ull;
    h ^= key.b + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    // The flag flips the lowest bit, so the solid and trigger keys of the same two colliders hash
    // differently.
    return static_cast<std::size_t>(h ^ static_cast<std::uint64_t>(key.trigger));
}

void ContactTracker::update(btDispatcher& dispatcher, const LayerCollisionMatrix& layers) {
    // Counting up first means no step is numbered 0, so a new pair, whose seenAtStep is 0, is
    // taken as unseen and gets reset.
    ++step_;
    ended_.clear();
    events_.clear();
    // Resizing keeps the guesses of the last step. Added entries start at 0, which does no harm,
    // as pairFor checks a guess against the key.
    manifoldPairs_.resize(static_cast<std::size_t>(dispatcher.getNumManifolds()));
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        collect(*dispatcher.getManifoldByIndexInternal(i), manifoldPairs_[static_cast<std::size_t>(i)], layers);
    findEvents();
}

void ContactTracker::collect(const btPersistentManifold& manifold, std::size_t& guess,
                             const LayerCollisionMatrix& layers) {
    const btCollisionObject& object0 = *manifold.getBody0();
    const btCollisionObject& object1 = *manifold.getBody1();
    // Only a compound body's points name their colliders one by one; the points of a manifold
    // nearly always belong to one pair of colliders.
    const bool perPoint0 = bullet::isCompoundBody(object0), perPoint1 = bullet::isCompoundBody(object1);
    Collider* const sole0 = perPoint0 ? nullptr : bullet::colliderOf(object0, -1);
    Collider* const sole1 = perPoint1 ? nullptr : bullet::colliderOf(object1, -1);
    Collider* last0 = nullptr;
    Collider* last1 = nullptr;
    Match match;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        Collider* c0 = perPoint0 ? bullet::colliderOf(object0, point.m_index0) : sole0;
        Collider* c1 = perPoint1 ? bullet::colliderOf(object1, point.m_index1) : sole1;
        // match.pair points into pairs_, which matchOf may grow, so the pointer is used only until
        // the next lookup replaces it. Two null colliders equal the starting values and leave the
        // match empty.
        if (c0 != last0 || c1 != last1) {
            match = matchOf(c0, c1, guess, layers);
            last0 = c0;
            last1 = c1;
        }
        // A touch already begun needs no points: only its beginning is told with them.
        if (!match.pair || match.pair->touching) continue;
        Pair& pair = *match.pair;
        // Bullet's normal points from object1 towards object0.
        Vec3 normal = bullet::fromBt(point.m_normalWorldOnB) * (match.swapped ? -1.f : 1.f);
        Vec3 where = bullet::fromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        Collider* a = match.swapped ? c1 : c0;
        Collider* b = match.swapped ? c0 : c1;
        // Points beyond kMaxPoints are not stored, yet they still count for deepest and pushed
        // below.
        if (pair.pointCount < kMaxPoints)
            pair.points[static_cast<std::size_t>(pair.pointCount++)] = {where, normal, point.getDistance(), a, b};
        pair.deepest = std::min(pair.deepest, point.getDistance());
        pair.pushed = pair.pushed || point.getAppliedImpulse() > 0;
    }
}

ContactTracker::Match ContactTracker::matchOf(Collider* c0, Collider* c1, std::size_t& guess,
                                              const LayerCollisionMatrix& layers) {
    if (!c0 || !c1 || c0 == c1) return {};
    if (!layers.allCollide() && !layers.collides(c0->gameObject().layer(), c1->gameObject().layer())) return {};
    // The smaller key becomes a, whichever order Bullet lists the two in. If c0 has key 9 and c1
    // key 4, a is c1 and swapped is true, so collect turns the normal round to point towards a.
    bool swapped = keyOf(*c1) < keyOf(*c0);
    Collider& a = swapped ? *c1 : *c0;
    Collider& b = swapped ? *c0 : *c1;
    // The trigger flag is part of the key, so a collider that changes it starts a new pair and the
    // old one ends as the kind it was.
    return {&pairFor({keyOf(a), keyOf(b), a.isTrigger() || b.isTrigger()}, a, b, guess), swapped};
}

// Where the pair was at the last step is checked first: it is the same while nothing begins or ends.
ContactTracker::Pair& ContactTracker::pairFor(const Key& key, Collider& a, Collider& b, std::size_t& guess) {
    if (guess >= pairs_.size() || !(pairs_[guess].key == key)) {
        // The size is the index the new pair is about to get; for a known key nothing is inserted
        // and the stored index is used.
        auto [it, added] = index_.try_emplace(key, pairs_.size());
        if (added) {
            Pair& pair = pairs_.emplace_back();
            pair.key = key;
            pair.a = Ref<Collider>(&a);
            pair.b = Ref<Collider>(&b);
        }
        guess = it->second;
    }
    Pair& pair = pairs_[guess];
    // Only the first contact of a step resets these, so several manifolds of the same two
    // colliders add up. touching is left alone, as it spans steps.
    if (pair.seenAtStep != step_) {
        pair.seenAtStep = step_;
        pair.pointCount = 0;
        pair.deepest = std::numeric_limits<float>::max();
        pair.pushed = false;
    }
    return pair;
}

void ContactTracker::findEvents() {
    // Indices in queued events stay right: a removal touches only position i and the end of the
    // list, while pairs already passed stay where they are.
    for (std::size_t i = 0; i < pairs_.size();) {
        Pair& pair = pairs_[i];
        if (pair.seenAtStep != step_) {
            if (pair.touching && pair.key.trigger) {
                // Copied, because removePair drops the original before deliver runs. A solid pair
                // ends without an event.
                ended_.push_back(pair);
                events_.push_back({Kind::TriggerExit, ended_.size() - 1, {}, {}});
            }
            removePair(i);  // brings the last pair here
            continue;
        }
        // Bullet also holds points for shapes that are merely close. A pair with deepest 0.01 and
        // no impulse waits; at -0.002 in a later step it begins to touch, and then stays so until
        // its points are gone.
        if (!pair.touching && (pair.deepest <= 0 || pair.pushed)) {
            pair.touching = true;
            if (pair.key.trigger)
                events_.push_back({Kind::TriggerEnter, i, {}, {}});
            else
                events_.push_back({Kind::CollisionEnter, i, velocityBeforeStep(*pair.a), velocityBeforeStep(*pair.b)});
        }
        ++i;
    }
}

// The last pair fills the gap: of five pairs, removing index 1 moves index 4 there and corrects
// its index entry. The key is erased first, before the move overwrites it.
void ContactTracker::removePair(std::size_t index) {
    index_.erase(pairs_[index].key);
    if (index + 1 != pairs_.size()) {
        pairs_[index] = pairs_.back();
        index_[pairs_[index].key] = index;
    }
    pairs_.pop_back();
}

// Events go out in the order found, with a's side told before b's.
void ContactTracker::deliver() {
    for (const Event& event : events_) {
        switch (event.kind) {
            case Kind::TriggerEnter: {
                const Pair& pair = pairs_[event.pair];
                auto enter = [](Component& c, Collider& other) { c.onTriggerEnter(other); };
                notifySide(pair.a, pair.b, enter);
                notifySide(pair.b, pair.a, enter);
                break;
            }
            case Kind::TriggerExit: {
                const Pair& pair = ended_[event.pair];
                auto exit = [](Component& c, Collider& other) { c.onTriggerExit(other); };
                notifySide(pair.a, pair.b, exit);
                notifySide(pair.b, pair.a, exit);
                break;
            }
            case Kind::CollisionEnter: deliverCollision(event); break;
        }
    }
}

void ContactTracker::deliverCollision(const Event& event) {
    const Pair& pair = pairs_[event.pair];
    // The same points from b's side: the normal is reversed and the colliders trade places, while
    // the separation is the same for both. The array has to outlive the second notifySide, which
    // passes a span over it.
    std::array<ContactPoint, kMaxPoints> seenFromB;
    for (int i = 0; i < pair.pointCount; ++i) {
        const ContactPoint& p = pair.points[static_cast<std::size_t>(i)];
        seenFromB[static_cast<std::size_t>(i)] = {p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider};
    }
    auto count = static_cast<std::size_t>(pair.pointCount);
    auto side = [count](std::span<const ContactPoint> points, Vec3 relativeVelocity) {
        return [points = points.first(count), relativeVelocity](Component& c, Collider& other) {
            c.onCollisionEnter(Collision{&other, other.attachedRigidbody(), points, relativeVelocity});
        };
    };
    // Each side gets the other's velocity minus its own. With a moving at 3 and b at -1 along x,
    // a's side hears -4 and b's side hears 4.
    notifySide(pair.a, pair.b, side(pair.points, event.velocityB - event.velocityA));
    notifySide(pair.b, pair.a, side(seenFromB, event.velocityA - event.velocityB));
}

// A collider without a body counts as standing still.
Vec3 ContactTracker::velocityBeforeStep(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body ? body->velocityBeforeStep_ : Vec3{};
}

}  // namespace engine
