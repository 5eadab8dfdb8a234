// Objects switched off and on again, as pools do: while inactive they take no part in anything;
// active again they are where their transforms put them, as they were, or as changed meanwhile.
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/RaycastHit.h"

namespace {

using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vec3;
using testing_support::expectNear;

// Records trigger callbacks in order as text, so a test can compare the whole sequence and notice
// repeated or unexpected calls.
class TriggerLog : public engine::Component {
public:
    std::vector<std::string> events;
    void onTriggerEnter(engine::Collider& other) override { events.push_back("enter " + other.gameObject().name()); }
    void onTriggerExit(engine::Collider& other) override { events.push_back("exit " + other.gameObject().name()); }
};

using Strings = std::vector<std::string>;

class SwitchedOff : public testing_support::PhysicsTest {
protected:
    // A car as the road has them: a body with a box, a second box on a child and a trigger around it.
    struct Car {
        // These refer to objects the engine owns; a reference must not be used after its object or
        // component has been destroyed.
        engine::GameObject& root;
        engine::Rigidbody& body;
        engine::BoxCollider& roof;
        engine::BoxCollider& sensor;
    };
    // Relative to the given position the main box spans y -0.5 to 0.5, the roof 0.5 to 1.5 and the
    // sensor -2 to 2. The sensor reaches x ±2, one further than the solid boxes. The body is added
    // last and has to take in the colliders that already exist, those on children included.
    Car car(Vec3 position) {
        auto& root = engine.createObject("car");
        root.transform().setPosition(position);
        root.addComponent<engine::BoxCollider>(Vec3{2, 1, 4});
        auto& top = engine.createObject("roof", &root.transform());
        top.transform().setLocalPosition({0, 1, 0});
        auto& roof = top.addComponent<engine::BoxCollider>(Vec3{2, 1, 2});
        auto& around = engine.createObject("sensor", &root.transform());
        auto& sensor = around.addComponent<engine::BoxCollider>(Vec3{4, 4, 6});
        sensor.setTrigger(true);
        auto& body = root.addComponent<engine::Rigidbody>();
        return {root, body, roof, sensor};
    }

    // Casts 100 units straight down and skips triggers unless told otherwise.
    bool hitDown(Vec3 from, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore) {
        return physics.raycast(from, {0, -1, 0}, hit, 100, engine::kDefaultRaycastLayers, triggers);
    }
};

TEST_F(SwitchedOff, AnInactiveCarTakesNoPartAndComesBackWhereItWasPutWithItsVelocity) {
    physics.setGravity({});
    Car c = car({0, 0, 0});
    auto& log = c.root.addComponent<TriggerLog>();
    c.body.setVelocity({0, 0, 1});
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(hitDown({0, 10, 0}, hit));
    // The roof's top at 1.5 lies above the main box, and the sensor's top at 2 is skipped as a
    // trigger.
    EXPECT_EQ(hit.collider, &c.roof);

    c.root.setActive(false);
    auto& passing = ball("passing", {0, 0, 20});
    passing.setVelocity({0, 0, -10});
    // Three seconds at -10 carry the ball from z = 20 to about -10, so the check against -5 shows
    // that nothing stopped it.
    steps(150);  // the ball crosses where the car stood
    EXPECT_FALSE(hitDown({0, 10, 0}, hit, QueryTriggers::Collide));
    EXPECT_LT(passing.transform().position().z, -5);
    EXPECT_TRUE(log.events.empty());
    expectNear(c.body.velocity(), {0, 0, 1}, 1e-5f);

    // Moved while inactive, so the colliders must take up the new place on activation rather than
    // the one they left.
    c.root.transform().setPosition({50, 0, 0});
    c.root.setActive(true);
    // Asked with no step after activation: the queries must already see the new place and nothing
    // at the old one.
    EXPECT_FALSE(hitDown({0, 10, 0}, hit, QueryTriggers::Collide));
    ASSERT_TRUE(hitDown({50, 10, 0}, hit));
    EXPECT_EQ(hit.collider, &c.roof);
    // At x = 51.8 the ray misses the solid boxes, which end at 51, but meets the sensor, which
    // ends at 52.
    ASSERT_TRUE(hitDown({51.8f, 10, 0}, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, &c.sensor);
    EXPECT_EQ(hit.rigidbody(), &c.body);

    steps(10);
    // The velocity of 1 along z survived the pause, so ten steps cover 0.2.
    EXPECT_NEAR(c.root.transform().position().z, 10 * kStep, 1e-4);
    EXPECT_NEAR(c.root.transform().position().x, 50, 1e-4);
    ball("met", {52.5f, 0, 0});  // inside the sensor, outside the boxes
    steps(2);
    // The whole list is compared, so a second entry for the same ball or a trace of the earlier
    // one would fail.
    EXPECT_EQ(log.events, (Strings{"enter met"}));
}

TEST_F(SwitchedOff, ACarSwitchedOffAndOnManyTimesStillCollides) {
    // The ground's top is at y = 0, so the car's lower box, 1 high, comes to rest with its centre
    // at 0.5.
    staticBox("ground", {0, -0.5f, 0}, {40, 1, 400});
    Car c = car({0, 1, 0});
    for (int round = 0; round < 5; ++round) {
        c.root.setActive(false);
        steps(3);
        c.root.transform().setPosition({0, 1, static_cast<float>(round) * 20});
        c.root.setActive(true);
        // The fall of 0.5 takes about a third of a second; 40 steps make 0.8, which leaves time to
        // settle.
        steps(40);
        EXPECT_NEAR(c.root.transform().position().y, 0.5f, 0.05f) << "round " << round;  // rests on the ground
    }
}

// A pooled effect with a trigger, handed to a moving body while inactive and back again.
TEST_F(SwitchedOff, AColliderReparentedWhileOffJoinsTheBodyItIsUnderNow) {
    physics.setGravity({});
    auto& mover = engine.createObject("mover");
    mover.addComponent<engine::BoxCollider>();
    auto& body = mover.addComponent<engine::Rigidbody>();
    body.setKinematic(true);
    // Starts without a body of its own or above it, so it is a static collider until it is given a
    // parent.
    auto& effect = staticBox("effect", {0, 0, 30}, {1, 1, 1});
    effect.getComponent<engine::BoxCollider>()->setTrigger(true);
    steps(1);

    effect.setActive(false);
    effect.transform().setParent(&mover.transform());
    // Set after the parent, because a local position is measured from whichever parent the object
    // has at that moment.
    effect.transform().setLocalPosition({0, 0, 3});
    effect.setActive(true);
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(hitDown({0, 10, 3}, hit, QueryTriggers::Collide));
    // The hit names the mover's body, so the collider looked up its owner again on activation.
    EXPECT_EQ(hit.rigidbody(), &body);

    // The effect must travel with its new body, from x = 0 to x = 10, keeping its offset of 3
    // along z.
    body.movePosition({10, 0, 0});
    steps(1);
    ASSERT_TRUE(hitDown({10, 10, 3}, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, effect.getComponent<engine::BoxCollider>());

    effect.setActive(false);
    effect.transform().setParent(nullptr);
    effect.transform().setPosition({-20, 0, 0});
    effect.setActive(true);
    steps(1);
    ASSERT_TRUE(hitDown({-20, 10, 0}, hit, QueryTriggers::Collide));
    // Without a parent there is no body above the collider, so it is static again.
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(SwitchedOff, ChangesMadeWhileOffShowOnceOn) {
    physics.setGravity({});
    Car c = car({0, 0, 0});
    steps(1);
    c.root.setActive(false);
    c.roof.setSize({2, 3, 2});               // 1 m taller
    c.sensor.setTrigger(false);              // now solid
    // Doubling x on the root also widens the children: the roof then reaches x ±2 and the sensor
    // ±4.
    c.root.transform().setLocalScale({2, 1, 1});
    c.root.setActive(true);

    RaycastHit hit;
    ASSERT_TRUE(hitDown({0, 10, 0}, hit));
    EXPECT_EQ(hit.collider, &c.roof);
    // The roof is centred at y = 1 and now 3 high, so its top is 1 + 1.5 = 2.5.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3);
    ASSERT_TRUE(hitDown({1.9f, 10, 0}, hit));  // twice as wide
    EXPECT_EQ(hit.collider, &c.roof);
    ASSERT_TRUE(hitDown({3.5f, 10, 0}, hit));  // the sensor, solid now
    EXPECT_EQ(hit.collider, &c.sensor);
    EXPECT_NEAR(hit.point.y, 2, 1e-3);
    // This change is made while active and must reach queries at once, without a step.
    c.sensor.setTrigger(true);
    EXPECT_FALSE(hitDown({3.5f, 10, 0}, hit));
}

TEST_F(SwitchedOff, ObjectsDestroyedWhileOffOrOutlivingTheWorldLeaveCleanly) {
    physics.setGravity({});
    Car gone = car({0, 0, 0});
    Car stripped = car({10, 0, 0});
    Car kept = car({20, 0, 0});
    auto& wall = staticBox("wall", {30, 0, 0}, {1, 1, 1});
    steps(1);
    for (engine::GameObject* object : {&gone.root, &stripped.root, &kept.root, &wall}) object->setActive(false);
    engine.destroyImmediate(gone.root);
    // One child goes with its whole object, while the other loses just its collider and keeps the
    // object.
    engine.destroyImmediate(stripped.roof.gameObject());
    engine.destroyImmediate(stripped.sensor);
    stripped.root.setActive(true);
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(hitDown({10, 10, 0}, hit, QueryTriggers::Collide));
    // The roof would have been hit at 1.5 and the sensor at 2, so a hit at 0.5 shows that both are
    // gone.
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3);  // only the body's own box is left
    EXPECT_EQ(hit.rigidbody(), &stripped.body);
    // kept and wall stay switched off when the world goes first
}

}  // namespace
