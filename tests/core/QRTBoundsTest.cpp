/*
 * Checks the arithmetic of axis-aligned boxes: construction, containment, overlap, growth and
 * transformation. Two rules run through the cases. Containment is strict at the minimum faces but
 * not at the maximum ones, and the level's cells depend on that, while mere contact already counts
 * as an intersection.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MathMatchers.h"
#include "core/math/QRTBounds.h"
#include "core/math/QRTMath.h"

using QRT::Math::QRTBounds;
using QRT::Math::QRTMatrix4x4;
using QRT::Math::QRTQuaternion;
using QRT::Math::QRTVector3;
using QRT::Math::QRTMath::ClipStatus;

namespace {

// Sets the corners directly; the constructor with two vectors takes centre and size instead.
QRTBounds Box(QRTVector3 min, QRTVector3 max) {
    QRTBounds b;
    b.min = min;
    b.max = max;
    return b;
}

}  // namespace

TEST(QRTBounds, CentreAndSizeDescribeTheSameBox) {
    QRTBounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.min, QRTVector3(0, 0, 0));
    EXPECT_EQ(b.max, QRTVector3(2, 4, 6));
    EXPECT_EQ(b.center(), QRTVector3(1, 2, 3));
    EXPECT_EQ(b.size(), QRTVector3(2, 4, 6));
    EXPECT_EQ(b.extents(), QRTVector3(1, 2, 3));
    EXPECT_EQ(b.ToString(), "((0, 0, 0), (2, 4, 6))");
}

// Because of the strict side a box does not contain its own copy, which is therefore reported as
// overlapping. Inside means that the first box contains the second; the reverse, where the second
// surrounds the first, is only an overlap. Intersection gives the same answer in both directions,
// which is why it is asked twice.
TEST(QRTBounds, ContainmentIsStrictOnTheMinimumSideOnly) {
    const QRTBounds outer = Box({0, 0, 0}, {10, 10, 10});
    struct Case {
        const char* name;
        QRTBounds inner;
        bool contains;
        bool intersects;
        ClipStatus status;
    };
    const Case cases[] = {
        {"well inside", Box({1, 1, 1}, {9, 9, 9}), true, true, ClipStatus::Inside},
        {"on the maximum faces", Box({1, 1, 1}, {10, 10, 10}), true, true, ClipStatus::Inside},
        {"on one minimum face", Box({0, 1, 1}, {9, 9, 9}), false, true, ClipStatus::Overlapping},
        {"a copy", outer, false, true, ClipStatus::Overlapping},
        {"poking out", Box({5, 5, 5}, {11, 9, 9}), false, true, ClipStatus::Overlapping},
        {"touching face to face", Box({10, 0, 0}, {12, 10, 10}), false, true, ClipStatus::Overlapping},
        {"touching at a corner", Box({-2, -2, -2}, {0, 0, 0}), false, true, ClipStatus::Overlapping},
        {"apart on one axis", Box({1, 1, 10.001f}, {2, 2, 12}), false, false, ClipStatus::Outside},
        {"around it", Box({-1, -1, -1}, {11, 11, 11}), false, true, ClipStatus::Overlapping},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outer.Contains(c.inner), c.contains) << c.name;
        EXPECT_EQ(outer.Intersect(c.inner), c.intersects) << c.name;
        EXPECT_EQ(c.inner.Intersect(outer), c.intersects) << c.name;
        EXPECT_EQ(QRT::Math::QRTMath::GetClipStatus(outer, c.inner), c.status) << c.name;
    }
}

// The first point after a reset must become both corners, with nothing left of the old box around
// (100, 100, 100). Adding (-1, 0, 5) widens the box to (-1, -2, 3) and (1, 0, 5), and the last box
// then lowers the minimum to (-1, -4, 0).
TEST(QRTBounds, ResetThenEncapsulateStartsAfresh) {
    QRTBounds b({100, 100, 100}, {1, 1, 1});
    b.Reset();
    b.Encapsulate(QRTVector3(1, -2, 3));
    EXPECT_EQ(b.min, QRTVector3(1, -2, 3));
    EXPECT_EQ(b.max, QRTVector3(1, -2, 3));
    b.Encapsulate(-1, 0, 5);
    b.Encapsulate(Box({0, -4, 0}, {0, 0, 0}));
    EXPECT_EQ(b.min, QRTVector3(-1, -4, 0));
    EXPECT_EQ(b.max, QRTVector3(1, 0, 5));
}

TEST(QRTBounds, TransformBoxesTheMovedCorners) {
    QRTBounds b = Box({0, 0, 0}, {2, 1, 1});
    // Corner 0 is the minimum, corner 7 the maximum, and corner 1 differs from corner 0 in x only.
    auto corners = b.GetVertices();
    EXPECT_EQ(corners[0], b.min);
    EXPECT_EQ(corners[7], b.max);
    EXPECT_EQ(corners[1], QRTVector3(2, 0, 0));

    // The turn sends x to -z and z to x. The length of 2 along x becomes z from -2 to 0, the depth
    // of 1 becomes x from 0 to 1, and the translation shifts that to 10 to 11.
    QRTMatrix4x4 m = QRTMatrix4x4::TRS({10, 0, 0}, QRTQuaternion::AngleAxis(90.0f, QRTVector3::up), {1, 1, 1});
    QRTBounds moved = b.Transform(m);
    EXPECT_THAT(moved.min, VectorNear(QRTVector3(10, 0, -2), 1e-5f));
    EXPECT_THAT(moved.max, VectorNear(QRTVector3(11, 1, 0), 1e-5f));
}
