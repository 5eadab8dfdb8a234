#pragma once

#include <memory>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Engine;
class HingeJoint2D;
class Rigidbody2D;
class Transform;

// The 2D physics world of an engine (Box2D underneath), for bodies, colliders and hinges in the
// x/y plane. It joins the engine's frame while it lives; components enabled meanwhile take part.
// Each fixed step it takes in moved transforms, steps the simulation and writes the dynamic bodies'
// poses back to their transforms. Lengths are world units, taken as metres.
class Physics2DWorld : public FrameSystem {
public:
    explicit Physics2DWorld(Engine& engine);
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    // The newest world still alive, or null.
    static Physics2DWorld* current();

    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 gravity);

    // Takes in every transform moved since the last step (bodies and colliders jump there).
    void syncTransforms();

    void fixedStep(float dt) override;

private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class Rigidbody2D;

    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void rebuildShape(Collider2D& collider);
    void attach(Collider2D& collider, Rigidbody2D* body);
    void detach(Collider2D& collider);
    void syncCollider(Collider2D& collider);
    Rigidbody2D* bodyFor(const Transform& transform) const;
    void addJoint(HingeJoint2D& joint);
    void removeJoint(HingeJoint2D& joint);
    void makeJoint(HingeJoint2D& joint);
    void unmakeJoint(HingeJoint2D& joint);
    void sync(float dt);

    Engine& engine_;
    Vec2 gravity_{0, -9.81f};
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // the fixed end of hinges without a connected body
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> joints_;
    std::vector<Collider2D*> reattaching_;  // reused while a body leaves
};

}  // namespace engine
