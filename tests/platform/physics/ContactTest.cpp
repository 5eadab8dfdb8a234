/*
 * Checks which objects hear of triggers and collisions, how often, and what the calls carry. Tests
 * attach a Recorder to the objects of interest, run a number of steps and compare the written
 * events, so an extra or repeated call fails as surely as a missing one. Others change the scene
 * between steps or inside a callback: layers are told to ignore each other, objects are moved,
 * switched off or destroyed, and a solid collider becomes a trigger.
 */
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Collision.h"

namespace {

using engine::Vec3;
using testing_support::expectNear;

// Writes down every trigger and collision call as "<what> <other object>".
class Recorder : public engine::Component {
public:
    std::vector<std::string> events;
    // Both are overwritten by each collision, so firstContact is the first contact of the latest
    // collision, not of the first one.
    engine::Collision last;
    engine::ContactPoint firstContact;

    void onTriggerEnter(engine::Collider& other) override { events.push_back("enter " + other.gameObject().name()); }
    void onTriggerExit(engine::Collider& other) override { events.push_back("exit " + other.gameObject().name()); }
    void onCollisionEnter(const engine::Collision& collision) override {
        events.push_back("hit " + collision.gameObject().name());
        last = collision;
        // Relies on a collision being reported with at least one contact; front() of an empty list
        // is undefined.
        firstContact = collision.contacts.front();
    }
};

// Destroys what enters it, then its own object, at once.
class Destroyer : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override {
        engine::Engine::current().destroyImmediate(other.gameObject());
        // Must come last: this component goes with its object, so nothing may touch a member
        // afterwards.
        engine::Engine::current().destroyImmediate(gameObject());
    }
    void onCollisionEnter(const engine::Collision&) override { engine::Engine::current().destroyImmediate(gameObject()); }
};

using Strings = std::vector<std::string>;

class Contacts : public testing_support::PhysicsTest {
protected:
    // The top face is at y = 0, so the height of a resting object is the distance from its centre
    // to its lowest point.
    engine::GameObject& ground() { return staticBox("ground", {0, -0.5f, 0}, {20, 1, 20}); }

    engine::GameObject& gate(Vec3 position = {}) {
        auto& object = staticBox("gate", position, {2, 2, 2});
        object.getComponent<engine::BoxCollider>()->setTrigger(true);
        return object;
    }
};

TEST_F(Contacts, TriggersReportEnterAndExitOnceEachToBothSides) {
    auto& gateRecorder = gate().addComponent<Recorder>();
    auto& ballRecorder = ball("ball", {0, 3, 0}).gameObject().addComponent<Recorder>();
    // At 50 steps a second this is two seconds, enough to fall from y = 3 right through the gate,
    // which ends at y = -1.
    steps(100);
    EXPECT_EQ(gateRecorder.events, (Strings{"enter ball", "exit ball"}));
    EXPECT_EQ(ballRecorder.events, (Strings{"enter gate", "exit gate"}));
}

TEST_F(Contacts, CollisionsReportOnceWithNormalsTowardsTheReceiver) {
    auto& groundRecorder = ground().addComponent<Recorder>();
    auto& body = ball("ball", {0, 2, 0});
    auto& ballRecorder = body.gameObject().addComponent<Recorder>();
    steps(100);  // lands and comes to rest

    EXPECT_EQ(ballRecorder.events, (Strings{"hit ground"}));
    EXPECT_EQ(groundRecorder.events, (Strings{"hit ball"}));
    expectNear(ballRecorder.firstContact.normal, {0, 1, 0}, 1e-3f);
    expectNear(groundRecorder.firstContact.normal, {0, -1, 0}, 1e-3f);
    EXPECT_NEAR(ballRecorder.firstContact.point.y, 0, 0.1f);
    EXPECT_EQ(ballRecorder.firstContact.thisCollider, body.getComponent<engine::SphereCollider>());
    // The velocity is that of the other side as seen by the receiver, hence positive y for the
    // falling ball. A drop of 1.5 at 9.81 gives about sqrt(2 * 9.81 * 1.5) = 5.4, well above 4.
    EXPECT_GT(ballRecorder.last.relativeVelocity.y, 4);  // the ground came at the ball from below
    // A collision names the body of the other side. The ground has none, so the ball is given
    // null.
    EXPECT_EQ(groundRecorder.last.rigidbody, &body);
    EXPECT_EQ(ballRecorder.last.rigidbody, nullptr);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
}

TEST_F(Contacts, ABodysObjectHearsOfItsChildCollidersTouches) {
    ground();
    auto& car = engine.createObject("car");
    car.transform().setPosition({0, 2, 0});
    auto& body = car.addComponent<engine::Rigidbody>();
    auto& bumper = engine.createObject("bumper", &car.transform());
    bumper.transform().setLocalPosition({0, -0.5f, 0});
    auto& bumperCollider = bumper.addComponent<engine::BoxCollider>(Vec3{1, 0.5f, 1});
    auto& carRecorder = car.addComponent<Recorder>();
    auto& bumperRecorder = bumper.addComponent<Recorder>();
    auto& groundRecorder = engine.findObject("ground")->addComponent<Recorder>();
    steps(100);

    // The touch is told both to the object with the collider and to the object with the body. The
    // ground is told once, with the child's collider and the parent's body.
    EXPECT_EQ(carRecorder.events, (Strings{"hit ground"}));
    EXPECT_EQ(bumperRecorder.events, (Strings{"hit ground"}));
    EXPECT_EQ(groundRecorder.last.collider, &bumperCollider);
    EXPECT_EQ(groundRecorder.last.rigidbody, &body);
    // The bumper hangs 0.5 below the car and is 0.5 high, so its underside is 0.5 + 0.25 = 0.75
    // below the car's centre.
    EXPECT_NEAR(car.transform().position().y, 0.75f, 0.05f);  // the bumper rests on the ground
}

TEST_F(Contacts, OnlyEnabledComponentsOfActiveObjectsHear) {
    gate();
    auto& object = ball("ball", {0, 3, 0}).gameObject();
    auto& listening = object.addComponent<Recorder>();
    // On the same object as the listening one, so only the disabled component can explain the
    // silence.
    auto& muted = object.addComponent<Recorder>();
    muted.setEnabled(false);
    steps(100);
    EXPECT_EQ(listening.events.size(), 2u);
    EXPECT_TRUE(muted.events.empty());
}

TEST_F(Contacts, CallbacksMayDestroyTheObjectsInvolved) {
    auto& gateObject = gate();
    auto& before = gateObject.addComponent<Recorder>();
    // Stands between two recorders, so the gate is destroyed while its components are being
    // called, with one already served and one still to come.
    gateObject.addComponent<Destroyer>();
    auto& after = gateObject.addComponent<Recorder>();
    // All three start inside the gate, so further touches are due when the first one destroys a
    // ball and the gate.
    for (int i = 0; i < 3; ++i) ball("ball", {0.2f * static_cast<float>(i), 0, 0});
    // The plain references dangle once the gate is gone; a Ref can still be asked whether its
    // component exists.
    engine::Ref<Recorder> beforeRef(before), afterRef(after);
    auto& bouncer = ball("bouncer", {0, 5, 5});
    bouncer.gameObject().addComponent<Destroyer>();
    staticBox("floor", {0, -0.5f, 5}, {4, 1, 4});

    steps(100);
    EXPECT_EQ(engine.findObject("gate"), nullptr);
    EXPECT_EQ(engine.findObject("bouncer"), nullptr);
    EXPECT_FALSE(beforeRef);
    EXPECT_FALSE(afterRef);
    // On a collision the Destroyer removes only its own object, so the floor stays.
    EXPECT_NE(engine.findObject("floor"), nullptr);
}

// Neither moves: the pair is looked for again when the layers are told to meet.
TEST_F(Contacts, LayersToldToMeetAgainMeetWhereTheyStand) {
    physics.ignoreLayerCollision(8, 9);
    auto& gateObject = gate();
    gateObject.setLayer(9);
    auto& gateRecorder = gateObject.addComponent<Recorder>();
    auto& parked = engine.createObject("parked");
    parked.setLayer(8);
    parked.addComponent<engine::BoxCollider>(Vec3{1, 1, 1});
    // Kinematic, so gravity leaves it inside the gate and no movement can bring the pair to
    // notice.
    parked.addComponent<engine::Rigidbody>().setKinematic(true);
    steps(5);
    EXPECT_TRUE(gateRecorder.events.empty());
    physics.ignoreLayerCollision(8, 9, false);
    steps(2);
    EXPECT_EQ(gateRecorder.events, (Strings{"enter parked"}));
}

TEST_F(Contacts, IgnoredLayerPairsPassThroughWithoutCalls) {
    auto& groundObject = ground();
    groundObject.setLayer(9);
    auto& groundRecorder = groundObject.addComponent<Recorder>();
    auto& body = ball("ball", {0, 2, 0});
    body.gameObject().setLayer(8);
    physics.ignoreLayerCollision(8, 9);
    // Asked the other way round on purpose: the order of the two layers does not matter.
    EXPECT_FALSE(physics.layersCollide(9, 8));
    steps(60);
    EXPECT_LT(body.transform().position().y, -2);
    EXPECT_TRUE(groundRecorder.events.empty());

    // Two bodies as well.
    physics.setGravity({});
    // At y = 10, far above the ground, and without gravity, so the two bodies could only disturb
    // each other.
    auto& left = ball("left", {-2, 10, 0});
    auto& right = ball("right", {2, 10, 0});
    left.gameObject().setLayer(8);
    right.gameObject().setLayer(9);
    auto& rightRecorder = right.gameObject().addComponent<Recorder>();
    left.setVelocity({4, 0, 0});
    steps(50);
    EXPECT_GT(left.transform().position().x, 2);
    // An unmoved right ball shows that no push was passed on, besides no call being made.
    EXPECT_NEAR(right.transform().position().x, 2, 1e-5);
    EXPECT_TRUE(rightRecorder.events.empty());

    // Told to meet again, the layers do.
    physics.ignoreLayerCollision(8, 9, false);
    EXPECT_TRUE(physics.layersCollide(9, 8));
    physics.setGravity({0, -9.81f, 0});
    // Lands away from the middle, where the first ball fell through, and collides because the pair
    // is no longer ignored.
    auto& lander = ball("lander", {6, 2, 6});
    lander.gameObject().setLayer(8);
    steps(60);
    EXPECT_GT(lander.transform().position().y, 0);
    EXPECT_FALSE(groundRecorder.events.empty());
}

TEST_F(Contacts, StaticCollidersFollowTheirTransforms) {
    physics.setGravity({});
    auto& gateObject = gate({10, 0, 0});
    auto& gateRecorder = gateObject.addComponent<Recorder>();
    ball("ball", {});
    steps(2);
    EXPECT_TRUE(gateRecorder.events.empty());
    // The ball stands still and the gate comes to it: a moved static trigger must find what it now
    // covers within one step.
    gateObject.transform().setPosition({0.5f, 0, 0});
    steps(1);
    EXPECT_EQ(gateRecorder.events, (Strings{"enter ball"}));

    physics.setGravity({0, -9.81f, 0});
    auto& groundObject = ground();
    auto& resting = ball("resting", {5, 0.5f, 0});
    steps(10);
    EXPECT_NEAR(resting.transform().position().y, 0.5f, 0.05f);
    // Takes the floor away from under a ball at rest, which must start to fall and not stay asleep
    // in the air.
    groundObject.transform().setPosition({0, -10, 0});
    steps(30);
    EXPECT_LT(resting.transform().position().y, 0);
}

TEST_F(Contacts, LeavingThePhysicsWorldEndsATouch) {
    physics.setGravity({});
    auto& gateRecorder = gate().addComponent<Recorder>();
    auto& hidden = ball("hidden", {});
    auto& destroyed = ball("destroyed", {0.3f, 0, 0});
    steps(1);
    // Only the count is checked, as both balls enter in the same step and their order is not what
    // matters here.
    ASSERT_EQ(gateRecorder.events.size(), 2u);

    hidden.gameObject().setActive(false);
    engine.destroy(destroyed.gameObject());
    steps(2);
    EXPECT_EQ(gateRecorder.events.back(), "exit hidden");  // a destroyed collider leaves silently
    // Two enters and one exit: the deactivated ball is reported as leaving, the destroyed one is
    // not.
    EXPECT_EQ(gateRecorder.events.size(), 3u);
}

TEST_F(Contacts, ABodysTriggersFollowItAndMeetStaticColliders) {
    staticBox("wall", {5, 0, 0}, {1, 4, 4});
    auto& mover = engine.createObject("mover");
    mover.addComponent<engine::BoxCollider>();
    auto& sensor = engine.createObject("sensor", &mover.transform());
    // Sits on a child, yet the Recorder on the mover hears it, because the body belongs to the
    // mover.
    sensor.addComponent<engine::SphereCollider>(1.f).setTrigger(true);
    auto& body = mover.addComponent<engine::Rigidbody>();
    body.setKinematic(true);
    auto& recorder = mover.addComponent<Recorder>();
    // Ends at x = 4. The sensor's radius of 1 reaches the wall's face at 4.5 once the mover passes
    // 3.5, at i = 18, and it is still inside at the end, so no exit follows.
    for (int i = 1; i <= 20; ++i) {
        body.movePosition({0.2f * static_cast<float>(i), 0, 0});
        steps(1);
    }
    EXPECT_EQ(recorder.events, (Strings{"enter wall"}));  // its own solid collider never counts
}

TEST_F(Contacts, AColliderTurnedIntoATriggerLetsBodiesThrough) {
    auto& groundObject = ground();
    auto& groundRecorder = groundObject.addComponent<Recorder>();
    auto& body = ball("ball", {0, 0.5f, 0});
    steps(10);
    // The ball is resting on the ground at this moment, so the touch has to change from a
    // collision into a trigger overlap.
    groundObject.getComponent<engine::BoxCollider>()->setTrigger(true);
    steps(40);
    EXPECT_LT(body.transform().position().y, -1.5f);
    // The enter comes from the switch and the exit once the ball has dropped out below the ground,
    // whose underside is at y = -1.
    EXPECT_EQ(groundRecorder.events, (Strings{"hit ball", "enter ball", "exit ball"}));
}

}  // namespace
