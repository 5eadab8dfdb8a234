#pragma once

#include <array>
#include <compare>
#include <cstdint>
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
        auto operator<=>(const Key&) const = default;
    };
    // Two colliders in touch; the contact normals point towards a.
    struct Touch {
        Key key;
        Ref<Collider> a, b;
        std::array<ContactPoint, kMaxPoints> points{};
        int pointCount = 0;
        float deepest = 0;  // the smallest separation
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        std::size_t touch;  // into current_, or previous_ for an exit
        Vec3 velocityA, velocityB;
    };

    void collect(const btPersistentManifold& manifold, const LayerCollisionMatrix& layers);
    Touch& touchFor(const Key& key, Collider& a, Collider& b, std::size_t firstOfManifold);
    bool wasTouching(const Key& key) const;
    void findEvents();
    void deliverCollision(const Event& event);
    static Vec3 velocityBeforeStep(const Collider& collider);

    std::vector<Touch> previous_, current_;
    std::vector<Event> events_;
};

}  // namespace engine
