/*
 * Clips a polygon against planes and checks the result, whose corners are given as input indices
 * with weights, not as positions. A caller can therefore blend other data of the input points in
 * the same way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "MathMatchers.h"
#include "core/math/QRTClip.h"

using QRT::Math::QRTPlane;
using QRT::Math::QRTVector3;
namespace QRTClip = QRT::Math::QRTClip;

TEST(QRTClip, KeepsThePartOnThePositiveSideAsMixesOfTheInputs) {
    // Two leading points that are not part of the polygon, then a 2 x 2 square.
    const std::vector<QRTVector3> points = {{9, 9, 9}, {9, 9, 9}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // A plane is a normal and a point on it, and the side the normal faces is kept. These two keep
    // x up to 1 and y up to 1, so a quarter of the square remains.
    const std::vector<QRTPlane> planes = {QRTPlane(QRTVector3::left, {1, 0, 0}), QRTPlane(QRTVector3::down, {0, 1, 0})};
    std::vector<QRTClip::Vertex> out;
    // The polygon is the run of 4 points from index 2, but the indices in the result refer to the
    // full list.
    ASSERT_TRUE(QRTClip::ClipPolygon(points, planes, out, 2, 4));

    std::vector<QRTVector3> corners;
    for (const auto& v : out) {
        float total = 0.0f;
        for (float w : v.weights) total += w;
        EXPECT_NEAR(total, 1.0f, 1e-6f);
        corners.push_back(v.Position(points));
    }
    // Neither the starting corner nor the winding is fixed by this check.
    EXPECT_THAT(corners, testing::UnorderedElementsAre(VectorNear(QRTVector3(0, 0, 0), 1e-6f),
                                                       VectorNear(QRTVector3(1, 0, 0), 1e-6f),
                                                       VectorNear(QRTVector3(1, 1, 0), 1e-6f),
                                                       VectorNear(QRTVector3(0, 1, 0), 1e-6f)));
}

TEST(QRTClip, NothingLeftOrNoValidRunGivesFalse) {
    const std::vector<QRTVector3> triangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<QRTPlane> beyond = {QRTPlane(QRTVector3::right, {5, 0, 0})};
    // Starts with one element, to show that a failed clip empties the output.
    std::vector<QRTClip::Vertex> out(1);
    EXPECT_FALSE(QRTClip::ClipPolygon(triangle, beyond, out));
    EXPECT_TRUE(out.empty());
    // A run of 3 from index 1 would need a fourth point, so it is refused. Without a run the whole
    // list is used.
    EXPECT_FALSE(QRTClip::ClipPolygon(triangle, {}, out, 1, 3));
    EXPECT_TRUE(QRTClip::ClipPolygon(triangle, {}, out));
    EXPECT_EQ(out.size(), 3u);
}

TEST(QRTClip, MergeAddsTheWeightsOfSharedInputs) {
    QRTClip::Vertex a{{0, 1}, {0.5f, 0.5f}};
    QRTClip::Vertex b{{1, 2}, {0.5f, 0.5f}};
    // Halfway between the two, input 1 gets 0.25 from each side and ends at 0.5; inputs 0 and 2
    // get 0.25 each, and the sum stays 1.
    QRTClip::Vertex m = QRTClip::Vertex::Merge(a, b, 0.5f);
    EXPECT_EQ(m.indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.weights, (std::vector<float>{0.25f, 0.5f, 0.25f}));
}
