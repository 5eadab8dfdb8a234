#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/RaycastLayers.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionWorld;
class btDiscreteDynamicsWorld;
class btDispatcher;

namespace engine {

class Collider;
class Engine;
class Rigidbody;

// The 3D physics world of an engine (Bullet underneath). It joins the engine's frame while it
// lives; colliders and bodies enabled meanwhile take part in it. Each fixed step it takes in the
// transforms that moved, steps the simulation, writes the bodies' poses back to their transforms
// and then calls onTriggerEnter/Exit and onCollisionEnter on the enabled components of the objects
// involved (and of their bodies' objects). Casts see the world as the last step left it, plus
// changes made through the physics components; syncTransforms() takes in moved transforms at once.
// With the engine's render interpolation on, each body's transform shows, from the end of the
// fixed steps to the next frame's start, a pose between the last step's start and end; a
// transform moved meanwhile keeps where it was put.
class PhysicsWorld : public FrameSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The newest world still alive, or null.
    static PhysicsWorld* current();

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    // The layer collision matrix: colliders on two ignoring layers pass through each other
    // without contacts or trigger calls; the broadphase pairs them not at all. A collider whose
    // layer changes while it is in the world meets again what its new layer meets once it moves.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const { return layers_.collides(layerA, layerB); }

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // The nearest collider on the ray; direction need not be unit length. A ray starting inside
    // a collider does not hit that collider.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                 LayerMask layers = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider on the ray, nearest first; returns how many (hits is replaced).
    std::size_t raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                           float maxDistance = kUnlimited, LayerMask layers = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Sweeps the capsule with cap centres point1 and point2 along direction; the nearest collider
    // it meets. A collider the capsule already overlaps at its start is met at distance 0, with the
    // normal against the direction.
    bool capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                     float maxDistance = kUnlimited, LayerMask layers = kDefaultRaycastLayers,
                     QueryTriggers triggers = QueryTriggers::Ignore) const;

    // Takes in every transform moved since the last step.
    void syncTransforms();

    void frameStart() override;
    void fixedStep(float dt) override;
    void afterFixedSteps(float stepShare) override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Simulation;
    static std::unique_ptr<Simulation> newSimulation();  // Bullet's allocator installed first

    void syncTransforms(std::optional<float> stepLength);  // and prepares each body for a step that long
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void rebuildShape(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void reinsertBody(Rigidbody& body);
    void bodyMoved(Rigidbody& body);
    void bodyShapeReplaced(Rigidbody& body);
    void syncTriggersOf(Rigidbody& body);
    void refilter(Rigidbody& body);  // after its solid colliders changed
    void refile(btCollisionObject& object);  // its pairs found again
    void attach(Collider& collider, Rigidbody* body);
    void detach(Collider& collider);
    void syncOwnObject(Collider& collider);
    Rigidbody* bodyFor(const Collider& collider) const;

    // Inactive objects' bodies and colliders stay in the simulation switched off: out of every
    // pair and cast, not stepped; switched on again they are put where their transforms are.
    void switchOff(Rigidbody& body);
    void switchOff(Collider& collider);
    void switchOn(Rigidbody& body);
    // False when the collider cannot come back as it was: it is then out of this world.
    bool switchOn(Collider& collider);
    void forgetSwitchedOff(Rigidbody& body);
    void forgetSwitchedOff(Collider& collider);
    void releaseFromOffBody(Collider& collider);
    bool comesBackAsItWas(const Collider& collider, const Rigidbody* body) const;
    void switchOffObject(btCollisionObject& object);
    void switchOnObject(btCollisionObject& object, int group, int mask);
    void switchOnOwnObject(Collider& collider);
    void forgetMoved(const btCollisionObject& object);  // its box no longer waits for the next cast
    void forgetObject(btCollisionObject& object);       // out of the simulation for good
    void takeCollidersBelow(Rigidbody& body);
    // The colliders in the order they came; a leaving one leaves a hole, closed (keeping the
    // order) before the list is next walked, so that many leaving at once cost each the same.
    void listCollider(Collider& collider);
    void unlistCollider(Collider& collider);
    const std::vector<Collider*>& listedColliders();
    btBroadphaseInterface& broadphase();
    btDispatcher& dispatcher();
    btDiscreteDynamicsWorld& dynamics();
    btCollisionWorld& castWorld() const;  // with the boxes of objects moved since the step filed

    Engine& engine_;
    std::unique_ptr<Simulation> simulation_;
    Vec3 gravity_{0, -9.81f, 0};
    LayerCollisionMatrix layers_;
    std::vector<Collider*> colliders_;
    std::size_t colliderHoles_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> reattaching_;  // reused while a body leaves or comes back
    std::vector<Rigidbody*> offBodies_;
    std::vector<Collider*> offColliders_;  // those switched off alone, without a body
    ContactTracker contacts_;
};

}  // namespace engine
