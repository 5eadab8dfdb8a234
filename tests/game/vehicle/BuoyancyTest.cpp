#include <cmath>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "game/vehicle/Buoyancy.h"
#include "game/vehicle/OceanBase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using engine::Vec3;

namespace {

// Still water at height 0 and a 2 x 1 x 2 m box of 100 kg let go with its bottom on the surface.
class BuoyancyTest : public testing_support::EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    BuoyancyTest() { engine.createObject("Ocean").addComponent<OceanBase>(); }

    Buoyancy& box(std::vector<Vec3> samplePoints) {
        auto& object = engine.createObject("Box");
        object.transform().setPosition({0, 0.5f, 0});
        object.addComponent<engine::BoxCollider>(Vec3{2, 1, 2});
        object.addComponent<engine::Rigidbody>().setMass(100);
        auto& buoyancy = object.addComponent<Buoyancy>();
        buoyancy.samplePoints = std::move(samplePoints);
        return buoyancy;
    }

    static std::vector<Vec3> corners(float height) {
        return {{-0.5f, height, -0.5f}, {0.5f, height, -0.5f}, {-0.5f, height, 0.5f}, {0.5f, height, 0.5f}};
    }

    engine::PhysicsWorld physics{engine};
};

TEST_F(BuoyancyTest, FloatsWithAQuarterOfTheHullUnderWater) {
    // The lift per point is gravity x mass / n x submerged fraction x waterMassRatio (4), so the
    // box settles a quarter under, wherever the sample points lie in the hull's height.
    for (float height : {0.0f, 0.3f, -0.3f}) {
        SCOPED_TRACE(height);
        testing_support::LogCapture log;
        Buoyancy& buoyancy = box(corners(height));
        frames(300, kStep);
        const auto* body = buoyancy.getComponent<engine::Rigidbody>();
        EXPECT_NEAR(body->position().y, 0.5f - 0.25f, 0.02f);
        EXPECT_TRUE(buoyancy.isInWater);
        EXPECT_NEAR(buoyancy.PrecomputedHeights()[0], 1.0f, 0.01f);
        EXPECT_NEAR(buoyancy.BottomPoints()[0].y, -0.5f, 0.01f);
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
        engine.destroyImmediate(buoyancy.gameObject());
    }
}

TEST_F(BuoyancyTest, APointOutsideTheHullGetsNoLift) {
    // Beyond the hull probe above and below the box: no thickness, which must not divide by zero.
    for (Vec3 outside : {Vec3{0, -12, 0}, Vec3{0, 12, 0}, Vec3{5, 0, 0}}) {
        SCOPED_TRACE(outside.y);
        testing_support::LogCapture log;
        auto points = corners(0);
        points.push_back(outside);
        Buoyancy& buoyancy = box(points);
        frames(300, kStep);
        const auto* body = buoyancy.getComponent<engine::Rigidbody>();
        EXPECT_EQ(buoyancy.PrecomputedHeights()[4], 0.0f);
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "sample point 4 of \"Box\" lies outside its hull"));
        ASSERT_TRUE(std::isfinite(body->position().y) && std::isfinite(body->velocity().y));
        // Four of five points lift: each must carry 5/4 of its share.
        EXPECT_NEAR(body->position().y, 0.5f - 0.25f * 5 / 4, 0.02f);
        engine.destroyImmediate(buoyancy.gameObject());
    }
}

}  // namespace
