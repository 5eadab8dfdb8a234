#include "PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;  // frames at 60 per second, steps at 50

class RenderInterpolation : public testing_support::PhysicsTest {
protected:
    RenderInterpolation() {
        physics.setGravity({});
        body.setUseGravity(false);
        body.addForce({kSpeed, 0, 0}, ForceMode::VelocityChange);
    }
    float shownX() const { return body.transform().position().x; }

    static constexpr float kSpeed = 10;
    engine::Rigidbody& body = ball("car", {});
};

TEST_F(RenderInterpolation, OffTheTransformStandsWhereTheLastStepLeftIt) {
    for (int frame = 0; frame < 12; ++frame) {
        frames(1, kFrame);
        EXPECT_NEAR(shownX(), kSpeed * engine.time().fixedTime, 1e-3) << "frame " << frame;
    }
}

// A step behind real time, and moving every frame, also in frames without a step.
TEST_F(RenderInterpolation, OnTheTransformMovesEveryFrameBetweenTheLastTwoSteps) {
    engine.setRenderInterpolation(true);
    frames(3, kFrame);
    float last = shownX();
    for (int frame = 0; frame < 30; ++frame) {
        frames(1, kFrame);
        const double shownTime = engine.time().time - kStep;
        EXPECT_NEAR(shownX(), kSpeed * shownTime, 2e-3) << "frame " << frame;
        EXPECT_NEAR(shownX() - last, kSpeed * kFrame, 2e-3) << "frame " << frame;
        last = shownX();
        EXPECT_NEAR(body.position().x, kSpeed * engine.time().fixedTime, 1e-3);  // the body keeps its step pose
    }
}

// A transform put somewhere between frames keeps that place; the body goes on from there.
TEST_F(RenderInterpolation, ATransformMovedBetweenFramesIsNotPulledBack) {
    engine.setRenderInterpolation(true);
    frames(5, kFrame);
    body.transform().setPosition({100, 0, 0});
    frames(1, kFrame);
    EXPECT_GE(shownX(), 100);
    EXPECT_LT(shownX(), 100 + kSpeed * 2 * kStep);
    for (int frame = 0; frame < 5; ++frame) {
        const float before = shownX();
        frames(1, kFrame);
        EXPECT_GT(shownX(), before);
    }
}

}  // namespace
