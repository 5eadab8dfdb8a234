#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"

// A body made of one collider at its origin collides through that collider's shape, any other
// through a compound: these follow colliders that join, move off the origin and leave.
namespace {

using engine::Vec3;
using testing_support::expectNear;

// Writes down which colliders hit this object.
class HitLog : public engine::Component {
public:
    std::vector<const engine::Collider*> colliders;
    void onCollisionEnter(const engine::Collision& collision) override { colliders.push_back(collision.collider); }
};

class BodyShapes : public testing_support::PhysicsTest {
protected:
    // The collider a ray straight down from high above the point meets first, or null.
    const engine::Collider* below(Vec3 point) {
        engine::RaycastHit hit;
        return physics.raycast(point + Vec3{0, 20, 0}, {0, -1, 0}, hit) ? hit.collider : nullptr;
    }

    engine::GameObject& childBox(engine::GameObject& parent, Vec3 localPosition) {
        auto& child = engine.createObject("part", &parent.transform());
        child.transform().setLocalPosition(localPosition);
        child.addComponent<engine::BoxCollider>();
        return child;
    }
};

TEST_F(BodyShapes, ASecondColliderJoinsTheBodyAndLeavesIt) {
    auto& ground = staticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& groundHits = ground.addComponent<HitLog>();
    auto& car = engine.createObject("car");
    car.transform().setPosition({0, 0.5f, 0});
    auto& hull = car.addComponent<engine::BoxCollider>();
    auto& body = car.addComponent<engine::Rigidbody>();
    steps(20);

    auto& part = childBox(car, {2, 0, 0});
    auto& partCollider = *part.getComponent<engine::BoxCollider>();
    EXPECT_EQ(partCollider.attachedRigidbody(), &body);
    EXPECT_EQ(below({2, 0, 0}), &partCollider);
    steps(50);
    EXPECT_NEAR(part.transform().position().y, 0.5f, 0.05f);  // rests on the ground beside the hull
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(groundHits.colliders, (std::vector<const engine::Collider*>{&hull, &partCollider}));

    engine.destroy(part);
    steps(50);
    EXPECT_EQ(below({2, 0, 0}), ground.getComponent<engine::BoxCollider>());
    EXPECT_EQ(below({}), &hull);
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(groundHits.colliders.size(), 2u);  // the hull's touch went on throughout
}

struct OffsetCase {
    std::string name;
    Vec3 center;         // of a collider on the body's object
    Vec3 childPosition;  // of a collider on a child object, when not zero
    float childTurn = 0;  // degrees about y, of the child object
    float bodyTurn = 0;
    float distance;  // from x = -10 along +x to the long box
};

class Offsets : public BodyShapes, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(Offsets, AColliderOffTheOriginKeepsItsPose) {
    physics.setGravity({});
    const OffsetCase& c = GetParam();
    auto& object = engine.createObject("body");
    object.transform().setEulerAngles({0, c.bodyTurn, 0});
    auto& body = object.addComponent<engine::Rigidbody>();
    engine::GameObject* holder = &object;
    if (c.childPosition != Vec3{} || c.childTurn != 0) {
        holder = &engine.createObject("child", &object.transform());
        holder->transform().setLocalPosition(c.childPosition);
        holder->transform().setLocalEulerAngles({0, c.childTurn, 0});
    }
    auto& box = holder->addComponent<engine::BoxCollider>(Vec3{1, 1, 4});
    box.setCenter(c.center);
    steps(1);
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({-10, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.rigidbody(), &body);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    BodyShapes, Offsets,
    ::testing::Values(OffsetCase{"Centred", {}, {}, 0, 0, 9.5f}, OffsetCase{"TurnedWithTheBody", {}, {}, 0, 90, 8},
                      OffsetCase{"ByItsCentre", {-2, 0, 0}, {}, 0, 0, 7.5f},
                      OffsetCase{"OnAMovedChild", {}, {-2, 0, 0}, 0, 0, 7.5f},
                      OffsetCase{"OnATurnedChild", {}, {}, 90, 0, 8}),
    [](const auto& info) { return info.param.name; });

TEST_F(BodyShapes, AColliderMovedOffTheOriginAndBackMovesTheShape) {
    staticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& car = engine.createObject("car");
    auto& body = car.addComponent<engine::Rigidbody>();
    auto& part = childBox(car, {});
    auto& box = *part.getComponent<engine::BoxCollider>();
    auto restingHeight = [&] {
        car.transform().setPosition({0, 3, 0});
        body.setVelocity({});
        steps(80);
        return car.transform().position().y;
    };
    EXPECT_NEAR(restingHeight(), 0.5f, 0.05f);
    part.transform().setLocalPosition({0, -1, 0});  // the box below the origin rests on the ground
    EXPECT_NEAR(restingHeight(), 1.5f, 0.05f);
    part.transform().setLocalPosition({});
    EXPECT_NEAR(restingHeight(), 0.5f, 0.05f);
    box.setCenter({0, -1, 0});
    EXPECT_NEAR(restingHeight(), 1.5f, 0.05f);
    box.setCenter({});
    EXPECT_NEAR(restingHeight(), 0.5f, 0.05f);
}

// Two bodies of one box each, off their origins as a car's hull sits above its wheels' base,
// meet box to box; they go on touching while one of them gains a second box and loses it.
TEST_F(BodyShapes, BodiesOfOneOffCentreBoxStackAsTheirPartsComeAndGo) {
    staticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto car = [&](const char* name, float height) -> engine::GameObject& {
        auto& object = engine.createObject(name);
        object.transform().setPosition({0, height, 0});
        object.addComponent<engine::BoxCollider>(Vec3{2, 1, 4}).setCenter({0, 0.5f, 0});
        object.addComponent<engine::Rigidbody>();
        return object;
    };
    auto& lower = car("lower", 0);
    auto& upper = car("upper", 2);
    auto& upperHits = upper.addComponent<HitLog>();
    const engine::Collider* lowerHull = lower.getComponent<engine::BoxCollider>();
    steps(80);
    EXPECT_NEAR(upper.transform().position().y, 1, 0.05f);
    EXPECT_NEAR(lower.transform().position().y, 0, 0.05f);
    ASSERT_FALSE(upperHits.colliders.empty());
    EXPECT_EQ(upperHits.colliders.front(), lowerHull);

    auto& part = childBox(lower, {0, 0.5f, 3});
    steps(40);
    EXPECT_EQ(part.getComponent<engine::BoxCollider>()->attachedRigidbody(), lower.getComponent<engine::Rigidbody>());
    EXPECT_NEAR(upper.transform().position().y, 1, 0.05f);
    engine.destroy(part);
    steps(40);
    EXPECT_NEAR(upper.transform().position().y, 1, 0.05f);
    EXPECT_NEAR(lower.transform().position().y, 0, 0.05f);
    for (const engine::Collider* hit : upperHits.colliders) EXPECT_EQ(hit, lowerHull);
}

TEST_F(BodyShapes, RemovingCollidersLeavesTheOthersAndThenAnEmptyBody) {
    auto& ground = staticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& car = engine.createObject("car");
    car.transform().setPosition({0, 1.5f, 0});
    auto& hull = car.addComponent<engine::BoxCollider>();
    auto& wheels = *childBox(car, {0, -1, 0}).getComponent<engine::BoxCollider>();
    auto& body = car.addComponent<engine::Rigidbody>();
    steps(20);
    EXPECT_EQ(below({}), &hull);

    hull.setEnabled(false);  // the wheels alone, below the body's origin
    EXPECT_EQ(below({}), &wheels);
    steps(30);
    EXPECT_NEAR(car.transform().position().y, 1.5f, 0.05f);

    wheels.setEnabled(false);
    EXPECT_EQ(below({}), ground.getComponent<engine::BoxCollider>());
    steps(50);
    EXPECT_LT(car.transform().position().y, -1);  // nothing left to hold it up

    hull.setEnabled(true);
    car.transform().setPosition({0, 3, 0});
    body.setVelocity({});
    steps(80);
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyShapes, ScalingTheObjectRebuildsTheBodysShape) {
    physics.setGravity({});
    auto& body = ball("ball", {});
    steps(1);
    body.transform().setLocalScale({4, 4, 4});
    steps(1);
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({-10, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-3);
    auto& other = ball("other", {-4, 0, 0});
    other.setVelocity({5, 0, 0});
    steps(20);
    EXPECT_GT(body.velocity().x, 1);  // pushed by the small one, which stayed outside it
    EXPECT_LT(other.transform().position().x, body.transform().position().x - 2.4f);
}

}  // namespace
