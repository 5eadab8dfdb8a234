/*
 * Tests float helpers, rectangle clipping and planes. A plane holds a normal and a distance for
 * which dot(normal, point) + distance is 0 on the plane, so the upward plane at y = 2 has distance
 * -2. The plane test builds that same plane in three ways and compares the results.
 */
#include <gtest/gtest.h>

#include "core/math/QRTMath.h"
#include "core/math/QRTPlane.h"

namespace QRTMath = QRT::Math::QRTMath;
using QRT::Math::QRTPlane;
using QRT::Math::QRTRect;
using QRT::Math::QRTVector3;

TEST(QRTMath, FloatHelpers) {
    EXPECT_FLOAT_EQ(QRTMath::Frac(2.75f), 0.75f);
    EXPECT_FLOAT_EQ(QRTMath::Frac(-0.25f), 0.75f);  // measured from the floor, not towards zero
    EXPECT_FLOAT_EQ(QRTMath::ToDegrees, 57.29578f);
    EXPECT_EQ(QRTMath::Sign(0.0f), 1.0f);
    EXPECT_EQ(QRTMath::Sign(-0.5f), -1.0f);
    // Moves from the first value towards the second by at most the third. A target within reach,
    // such as 1.2, is returned itself and not overshot.
    EXPECT_EQ(QRTMath::RateLimit(1.0f, 5.0f, 0.5f), 1.5f);
    EXPECT_EQ(QRTMath::RateLimit(1.0f, -5.0f, 0.5f), 0.5f);
    EXPECT_EQ(QRTMath::RateLimit(1.0f, 1.2f, 0.5f), 1.2f);
}

TEST(QRTMath, RectanglesClipLikeBoxes) {
    const QRTRect area{0, 0, 10, 5};
    // Rectangles are given as two corners. Sharing just the edges at 10 and 5 still counts as
    // Inside, while sharing all four, or merely touching at x = 10, counts as Overlapping.
    EXPECT_EQ(QRTMath::GetClipStatus(area, QRTRect{1, 1, 10, 5}), QRTMath::ClipStatus::Inside);
    EXPECT_EQ(QRTMath::GetClipStatus(area, area), QRTMath::ClipStatus::Overlapping);
    EXPECT_EQ(QRTMath::GetClipStatus(area, QRTRect{10, 0, 12, 5}), QRTMath::ClipStatus::Overlapping);
    EXPECT_EQ(QRTMath::GetClipStatus(area, QRTRect{1, 5.5f, 2, 6}), QRTMath::ClipStatus::Outside);
}

TEST(QRTPlane, DistancesReflectionsAndProjections) {
    QRTPlane floor(QRTVector3::up, {0, 2, 0});
    EXPECT_EQ(floor.distance, -2.0f);
    EXPECT_EQ(floor.GetDistanceToPoint({5, 5, 1}), 3.0f);
    EXPECT_EQ(floor.ReflectPoint({5, 5, 1}), QRTVector3(5, -1, 1));
    EXPECT_EQ(floor.ProjectPoint({5, 5, 1}), QRTVector3(5, 2, 1));
    EXPECT_EQ(floor.ReflectVector({1, -1, 0}), QRTVector3(1, 1, 0));
    EXPECT_EQ(floor.ProjectVector({1, -1, 0}), QRTVector3(1, 0, 0));
    EXPECT_EQ(floor.ToString(), "((0, 1, 0), -2)");

    // The order of the points decides which way the plane faces: (0, 0, 1) x (1, 0, 0) is up.
    // Swapping the last two would turn the normal down and make the distance 2.
    QRTPlane same({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    EXPECT_EQ(same, floor);

    // Normalising has to scale the distance along with the normal: length 4 goes with -8, which
    // becomes -2.
    QRTPlane loose({0, 4, 0}, {0, 2, 0});
    loose.Normalize();
    EXPECT_EQ(loose, floor);
}
