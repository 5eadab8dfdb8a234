/*
 * Checks a camera's conversions between world, viewport and screen points, its field of view,
 * aspect ratio and projection matrix, and the choice of the main camera. The camera cases build
 * theirs through one fixture helper, then compare a conversion with its inverse, with the
 * projection matrix, or with numbers worked out by hand for the screen of 960 x 640 that the base
 * fixture sets. No frame is stepped: the tests call the camera directly. A last case covers the
 * bit mask made from a layer number.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "platform/render/Camera.h"

namespace {

using engine::Vec3;
using engine::render::Camera;
using engine::render::Projection;

// The default tolerance suits world positions tens of units away, where float rounding adds up
// over a round trip; viewport values near 0 to 1 can be held to a tighter one.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Cameras : public render_test::RenderTest {
protected:
    Camera& makeCamera(Projection projection) {
        auto& object = engine.createObject("Camera");
        // Off the origin and turned about all three axes, so a conversion that dropped the
        // translation or mixed up two axes could not pass by symmetry.
        object.transform().setPosition({3, 2, -10});
        object.transform().setEulerAngles({10, 30, 5});
        auto& camera = object.addComponent<Camera>();
        camera.projection = projection;
        camera.orthographicSize = 4;
        return camera;
    }
};

TEST_F(Cameras, WorldViewportAndScreenPointsRoundTripInBothProjections) {
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera& camera = makeCamera(projection);
        camera.rect = {0.25f, 0.1f, 0.5f, 0.8f};  // a part of the screen
        for (Vec3 world : {Vec3{0, 0, 0}, Vec3{5, -3, 12}, Vec3{-20, 8, 40}}) {
            Vec3 viewport = camera.worldToViewportPoint(world);
            expectNear(camera.viewportToWorldPoint(viewport), world);
            Vec3 screen = camera.worldToScreenPoint(world);
            expectNear(camera.screenToWorldPoint(screen), world);
            expectNear(camera.screenToViewportPoint(screen), viewport, 1e-5f);
        }
        // Removed at once, so that the camera of the next projection is the only one in the
        // engine.
        engine.destroyImmediate(camera.gameObject());
    }
}

// A minimum horizontal field widens a narrow window's vertical field and leaves a wide one alone;
// the projection and the viewport points agree with it.
TEST_F(Cameras, AMinimumHorizontalFieldWidensNarrowWindowsOnly) {
    Camera& camera = makeCamera(Projection::Perspective);
    camera.transform().setPosition({0, 0, 0});
    camera.transform().setRotation(engine::Quat::identity());
    camera.fieldOfView = 55;
    camera.minHorizontalFieldOfView = 90;  // at 10 units ahead at least +-10 across
    // A horizontal field of 90 degrees has a half-width tangent of 1, so the vertical half tangent
    // is 1 / aspect: for 1.5 that is 0.667, or 2 * 33.69 = 67.38 degrees. At 2.5 it would give
    // only 43.6, less than the 55 asked for, so 55 stays.
    const struct {
        float aspect, drawn;
    } cases[] = {{1.5f, 67.38f}, {1.0f, 90.0f}, {0.5f, 126.87f}, {2.5f, 55.0f}};
    for (const auto& c : cases) {
        camera.setAspect(c.aspect);
        EXPECT_NEAR(camera.drawnFieldOfView(), c.drawn, 0.01f) << "aspect " << c.aspect;
        // The point 10 to the side at depth 10 lies on the right edge when the minimum rules, and
        // inside it (about 0.88) for the wide window.
        EXPECT_LE(camera.worldToViewportPoint({10, 0, 10}).x, 1.0001f) << "aspect " << c.aspect;
        const Vec3 corner = camera.viewportToWorldPoint({1, 1, 10});
        EXPECT_NEAR(corner.y, 10 * std::tan(c.drawn * engine::kDegToRad / 2), 1e-2f);
    }
    camera.setAspect(1.5f);
    camera.minHorizontalFieldOfView = 0;  // none: the vertical field alone
    EXPECT_FLOAT_EQ(camera.drawnFieldOfView(), 55);
}

TEST_F(Cameras, ViewportCornersAndDepthFollowTheCameraView) {
    Camera& camera = makeCamera(Projection::Perspective);
    camera.transform().setPosition({0, 0, 0});
    camera.transform().setRotation(engine::Quat::identity());
    camera.fieldOfView = 90;  // at 10 units ahead the view spans +-10 up and +-15 across (3:2)
    expectNear(camera.worldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    expectNear(camera.worldToViewportPoint({15, 10, 10}), {1, 1, 10});
    expectNear(camera.viewportToWorldPoint({0, 0, 10}), {-15, -10, 10});
    // Screen points are in pixels, so the viewport corner (1, 1) becomes (960, 640), while z stays
    // the distance ahead.
    expectNear(camera.worldToScreenPoint({15, 10, 10}), {960, 640, 10});

    camera.projection = Projection::Orthographic;  // the same rectangle whatever the depth
    // The half height is the orthographic size of 4 from the helper, and the half width is that
    // times the aspect of 1.5.
    expectNear(camera.viewportToWorldPoint({1, 1, 3}), {4 * 1.5f, 4, 3});
    expectNear(camera.viewportToWorldPoint({1, 1, 30}), {4 * 1.5f, 4, 30});
}

TEST_F(Cameras, ProjectionMatrixAgreesWithThePointConversions) {
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera& camera = makeCamera(projection);
        Vec3 world{2, 1, 15};
        engine::Vec4 clip = camera.viewProjection() * engine::Vec4{world.x, world.y, world.z, 1};
        Vec3 viewport = camera.worldToViewportPoint(world);
        // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 brings that to the
        // viewport's 0 to 1.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
        // Depth: -1 on the near plane, 1 on the far plane.
        for (auto [distance, depth] : {std::pair{camera.nearClipPlane, -1.f}, std::pair{camera.farClipPlane, 1.f}}) {
            Vec3 p = camera.viewportToWorldPoint({0.5f, 0.5f, distance});
            engine::Vec4 c = camera.viewProjection() * engine::Vec4{p.x, p.y, p.z, 1};
            EXPECT_NEAR(c.z / c.w, depth, 1e-3f);
        }
        engine.destroyImmediate(camera.gameObject());
    }
}

TEST_F(Cameras, AspectFollowsTheScreenUntilSetAndAfterReset) {
    Camera& camera = makeCamera(Projection::Perspective);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.5f);
    camera.rect = {0, 0, 0.5f, 1};
    // The aspect is that of the camera's own rectangle, not of the screen: 480 x 640 pixels give
    // 0.75.
    EXPECT_FLOAT_EQ(camera.aspect(), 0.75f);
    EXPECT_EQ(camera.pixelWidth(), 480);
    camera.setAspect(2);
    EXPECT_FLOAT_EQ(camera.aspect(), 2);
    // The screen changes while the aspect is still set by hand; only the reset lets the new size
    // through, as 500 / 1000 = 0.5.
    engine::render::setScreen({1000, 1000, 96});
    camera.resetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made before the tagged ones, so being the first camera is not enough to be the main one.
    makeCamera(Projection::Perspective);  // untagged
    Camera& first = makeCamera(Projection::Perspective);
    first.gameObject().setTag("MainCamera");
    Camera& second = makeCamera(Projection::Perspective);
    second.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // An inactive object takes its camera out of the choice just as a disabled component does, and
    // with no candidate left the answer is null.
    second.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(LayerMask, HoldsOneBitPerLayerAndNoneOutsideTheRange) {
    EXPECT_EQ(engine::render::layerMask(0), 1u);
    EXPECT_EQ(engine::render::layerMask(31), 0x80000000u);
    // Shifting a 32-bit value by 32 or by a negative count is undefined in C++, so such layers
    // have to give an empty mask without a shift.
    EXPECT_EQ(engine::render::layerMask(32), 0u);
    EXPECT_EQ(engine::render::layerMask(-1), 0u);
}

}  // namespace
