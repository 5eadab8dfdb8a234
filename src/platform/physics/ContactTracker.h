#pragma once

#include <array>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;
class Component;
class GameObject;
class LayerCollisionMatrix;

// Follows which pairs of colliders touch from one fixed step to the next and calls the components'
// onTriggerEnter/Exit and onCollisionEnter for the touches that began or ended. A collider that left
// the physics world ends its touches at the next step; one that was destroyed ends them silently.
// The pairs stay from step to step and the index reuses its nodes, so steps allocate nothing
// once the busiest contacts have been seen.
class ContactTracker {
public:
    // Reads the contacts the last simulation step left.
    void update(btDispatcher& dispatcher, const LayerCollisionMatrix& layers);
    // Calls the enabled components of the objects involved (and of their bodies' objects).
    void deliver();

private:
    static constexpr int kMaxPoints = 4;

    struct Key {
        std::uint64_t a = 0, b = 0;  // the colliders' handles, smaller first
        bool trigger = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // Two colliders that Bullet holds contact points for; the contact normals point towards a.
    // They touch once the shapes meet (or the solver pushed them apart) and for as long as the points last.
    // What every step reads comes first, together.
    struct Pair {
        Key key;
        std::uint64_t seenAtStep = 0;
        bool touching = false;
        bool pushed = false;
        int pointCount = 0;
        float deepest = 0;  // the smallest separation
        Ref<Collider> a, b;
        std::array<ContactPoint, kMaxPoints> points{};  // this step's
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        std::size_t pair;  // into pairs_, or ended_ for an exit
        Vec3 velocityA, velocityB;
    };

    // The pair two colliders of a contact point make, if they count; swapped when the second is a.
    struct Match {
        Pair* pair = nullptr;
        bool swapped = false;
    };

    // guess: where in pairs_ the manifold's pair may be; updated to where it is.
    void collect(const btPersistentManifold& manifold, std::size_t& guess, const LayerCollisionMatrix& layers);
    Match matchOf(Collider* c0, Collider* c1, std::size_t& guess, const LayerCollisionMatrix& layers);
    Pair& pairFor(const Key& key, Collider& a, Collider& b, std::size_t& guess);
    void findEvents();
    void removePair(std::size_t index);
    void deliverCollision(const Event& event);
    static Vec3 velocityBeforeStep(const Collider& collider);

    std::vector<Pair> pairs_;
    // The index's nodes come back to this pool when a touch ends, for the next one to begin.
    std::pmr::unsynchronized_pool_resource indexNodes_;
    std::pmr::unordered_map<Key, std::size_t, KeyHash> index_{&indexNodes_};  // where each key is in pairs_
    std::vector<std::size_t> manifoldPairs_;  // per manifold of the last step, where its pair was
    std::vector<Pair> ended_;  // the touches that ended this step
    std::vector<Event> events_;
    std::uint64_t step_ = 0;
};

}  // namespace engine
