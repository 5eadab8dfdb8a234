/*
 * Pins down the matrix conventions and checks the operations against them. Points are row vectors,
 * so the axes lie in rows 0 to 2, the translation in row 3, and the last column produces w. A
 * product nevertheless applies its right factor first, in step with quaternion products. Most
 * tests build matrices with TRS and compare a result with another TRS or with the same steps done
 * one by one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MathMatchers.h"
#include "core/math/QRTMatrix4x4.h"

using QRT::Math::QRTAngleAxis;
using QRT::Math::QRTMatrix4x4;
using QRT::Math::QRTQuaternion;
using QRT::Math::QRTVector3;

namespace {

QRTMatrix4x4 Translation(float x, float y, float z) {
    return QRTMatrix4x4::TRS({x, y, z}, QRTQuaternion::identity, QRTVector3::one);
}
QRTMatrix4x4 Scale(float s) { return QRTMatrix4x4::TRS(QRTVector3::zero, QRTQuaternion::identity, {s, s, s}); }

// Uneven scales, a slanted axis and an offset with three different values, so that swapped rows, a
// transposed rotation or scaling after the rotation would change the results.
const QRTMatrix4x4 kSample = QRTMatrix4x4::TRS({1, -2, 3}, QRTQuaternion::AngleAxis(40.0f, {1, 1, 0}), {2, 0.5f, 3});

}  // namespace

TEST(QRTMatrix4x4, TRSLaysTheScaledAxesInRowsAndTheTranslationInRowThree) {
    QRTMatrix4x4 m = QRTMatrix4x4::TRS({5, 6, 7}, QRTQuaternion::AngleAxis(90.0f, QRTVector3::up), {2, 3, 4});
    // A quarter turn about up takes +x to -z and +z to +x. Row 0 is therefore 2 * (0, 0, -1) and
    // row 2 is 4 * (1, 0, 0), while the y axis only gets its scale of 3.
    EXPECT_THAT(m, MatrixNear(QRTMatrix4x4(0, 0, -2, 0,  //
                                           0, 3, 0, 0,   //
                                           4, 0, 0, 0,   //
                                           5, 6, 7, 1),
                              1e-6f));
    EXPECT_THAT(m.xAxis(), VectorNear(QRTVector3(0, 0, -2), 1e-6f));
    EXPECT_EQ(m.position(), QRTVector3(5, 6, 7));
    EXPECT_THAT(m.scale(), VectorNear(QRTVector3(2, 3, 4), 1e-6f));
    EXPECT_THAT(m.rotation(), RotationNear(QRTQuaternion::AngleAxis(90.0f, QRTVector3::up), 1e-6f));
    // Exact equality, so the angle-axis form has to arrive at the very same numbers as the
    // quaternion form.
    EXPECT_EQ(QRTMatrix4x4::TRS({5, 6, 7}, QRTAngleAxis(90.0f, QRTVector3::up), {2, 3, 4}), m);
}

TEST(QRTMatrix4x4, PointsAreRowVectorsScaledThenRotatedThenMoved) {
    QRTQuaternion q = QRTQuaternion::AngleAxis(40.0f, {1, 1, 0});
    QRTVector3 p(0.5f, 2, -1);
    // The scale (2, 0.5, 3) turns p into (1, 1, -3) before the rotation acts. MultiplyVector gives
    // the same result without the translation, as a direction has no position.
    EXPECT_THAT(kSample.MultiplyPoint3x4(p), VectorNear(QRTVector3(1, -2, 3) + q * QRTVector3(1, 1, -3), 1e-5f));
    EXPECT_THAT(kSample.MultiplyVector(p), VectorNear(q * QRTVector3(1, 1, -3), 1e-5f));
    EXPECT_EQ(kSample.MultiplyPoint(p.x, p.y, p.z), kSample.MultiplyPoint3x4(p));
    QRTVector3 out;
    kSample.MultiplyVector(p, out);
    EXPECT_EQ(out, kSample.MultiplyVector(p));
    EXPECT_EQ(kSample * p, kSample.MultiplyPoint3x4(p));
}

TEST(QRTMatrix4x4, MultiplyPointDividesByW) {
    // With these entries w = 1 + 1 = 2 for z = 1, so (4, 2, 1) becomes (2, 1, 0.5).
    // MultiplyPoint3x4 is not used here because the last column matters.
    QRTMatrix4x4 m = QRTMatrix4x4::identity;
    m.m23 = 1.0f;  // w = z + 1
    m.m33 = 1.0f;
    EXPECT_THAT(m.MultiplyPoint({4, 2, 1}), VectorNear(QRTVector3(2, 1, 0.5f), 1e-6f));
}

TEST(QRTMatrix4x4, ProductAppliesTheRightFactorFirst) {
    QRTMatrix4x4 move = Translation(1, 0, 0);
    QRTMatrix4x4 twice = Scale(2);
    EXPECT_EQ((twice * move).position(), QRTVector3(2, 0, 0));  // moved, then scaled
    EXPECT_EQ((move * twice).position(), QRTVector3(1, 0, 0));  // scaled, then moved

    QRTMatrix4x4 other = QRTMatrix4x4::TRS({0, 4, -1}, QRTQuaternion::AngleAxis(-70.0f, {0, 1, 2}), {1, 2, 1});
    QRTVector3 p(3, -1, 0.25f);
    // One product has to equal two separate transforms. The tolerance is wider because rounding
    // from the product and from both point transforms adds up.
    EXPECT_THAT((other * kSample).MultiplyPoint3x4(p),
                VectorNear(other.MultiplyPoint3x4(kSample.MultiplyPoint3x4(p)), 1e-4f));

    // Matrix and quaternion products have to agree on order, so that rotations can be combined
    // before or after conversion to a matrix.
    QRTQuaternion a = QRTQuaternion::AngleAxis(30.0f, QRTVector3::up);
    QRTQuaternion b = QRTQuaternion::AngleAxis(50.0f, QRTVector3::right);
    EXPECT_THAT(QRTMatrix4x4::TRS(QRTVector3::zero, a * b, QRTVector3::one),
                MatrixNear(QRTMatrix4x4::TRS(QRTVector3::zero, a, QRTVector3::one) *
                               QRTMatrix4x4::TRS(QRTVector3::zero, b, QRTVector3::one),
                           1e-6f));

    // Append puts its argument on the right, so it acts before the existing transform. Prepend
    // puts it on the left, so it acts last.
    QRTMatrix4x4 appended = move;
    appended.Append(twice);
    EXPECT_EQ(appended, move * twice);
    QRTMatrix4x4 prepended = move;
    prepended.Prepend(twice);
    EXPECT_EQ(prepended, twice * move);
}

TEST(QRTMatrix4x4, InversesUndoTheTransform) {
    QRTMatrix4x4 full = kSample;
    // Entries in the last column make this a matrix that only the general inverse is tested on;
    // inverseFast is compared for the affine sample alone.
    full.m03 = 0.1f;  // not affine
    full.m13 = -0.2f;
    for (const QRTMatrix4x4& m : {kSample, full}) {
        EXPECT_THAT(m * m.inverse(), MatrixNear(QRTMatrix4x4::identity, 1e-5f));
        EXPECT_THAT(m.inverse() * m, MatrixNear(QRTMatrix4x4::identity, 1e-5f));
    }
    EXPECT_THAT(kSample.inverseFast(), MatrixNear(kSample.inverse(), 1e-5f));
    EXPECT_NEAR(kSample.determinant(), 3.0f, 1e-5f);  // product of the scales
    // Transposing never changes a determinant, which checks the general case without a value
    // worked out by hand.
    EXPECT_NEAR(full.determinant(), full.transposed().determinant(), 1e-5f);

    // Inverts once by each method, so the second has to undo the first and bring the sample back.
    QRTMatrix4x4 m = kSample;
    EXPECT_TRUE(m.InvertFast());
    EXPECT_TRUE(m.Invert());
    EXPECT_THAT(m, MatrixNear(kSample, 1e-5f));
}

TEST(QRTMatrix4x4, SingularMatricesAreLeftUnchanged) {
    // A y scale of 0 flattens space and makes the determinant 0. The in-place methods report this
    // with false and keep their matrix; the value forms return the input, so a caller that must
    // notice failure needs the bool.
    QRTMatrix4x4 flat = QRTMatrix4x4::TRS({1, 2, 3}, QRTQuaternion::AngleAxis(20.0f, QRTVector3::up), {1, 0, 1});
    QRTMatrix4x4 m = flat;
    EXPECT_FALSE(m.InvertFast());
    EXPECT_EQ(m, flat);
    EXPECT_FALSE(m.Invert());
    EXPECT_EQ(m, flat);
    EXPECT_EQ(flat.inverseFast(), flat);
    EXPECT_EQ(flat.inverse(), flat);
}

TEST(QRTMatrix4x4, SettersKeepTheOtherParts) {
    QRTMatrix4x4 m = kSample;
    QRTQuaternion turn = QRTQuaternion::AngleAxis(-25.0f, {0, 0, 1});
    // The scale is stored as the length of the axis rows, so setRotation has to put 2, 0.5 and 3
    // back onto the new axes, and setScale must in turn keep their directions.
    m.setRotation(turn);
    EXPECT_THAT(m, MatrixNear(QRTMatrix4x4::TRS({1, -2, 3}, turn, {2, 0.5f, 3}), 1e-5f));
    m.setScale({1, 1, 1});
    EXPECT_THAT(m, MatrixNear(QRTMatrix4x4::TRS({1, -2, 3}, turn, QRTVector3::one), 1e-5f));
    m.setAngleAxis({90.0f, QRTVector3::up});
    m.setPosition({0, 0, 0});
    EXPECT_THAT(m, MatrixNear(QRTMatrix4x4::TRS(QRTVector3::zero, QRTQuaternion::AngleAxis(90.0f, QRTVector3::up),
                                                QRTVector3::one),
                              1e-5f));
    EXPECT_NEAR(m.angleAxis().angle, 90.0f, 1e-3f);

    QRTMatrix4x4 t = kSample;
    t.Transpose();
    EXPECT_EQ(t.m01, kSample.m10);
    EXPECT_EQ(t.m03, kSample.m30);
    EXPECT_EQ(t.transposed(), kSample);
}

TEST(QRTMatrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    // The target lies straight ahead along +z, so no rotation is needed and a plain translation
    // remains. A view matrix would hold the opposite offset.
    QRTMatrix4x4 m = QRTMatrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, QRTVector3::up);
    EXPECT_THAT(m, MatrixNear(Translation(1, 2, 3), 1e-6f));
    QRTMatrix4x4 side = QRTMatrix4x4::LookAt({0, 0, 0}, {-4, 0, 0}, QRTVector3::up);
    EXPECT_THAT(side.zAxis(), VectorNear(QRTVector3::left, 1e-6f));
    EXPECT_THAT(side.yAxis(), VectorNear(QRTVector3::up, 1e-6f));
    // The x axis is up x z: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1).
    EXPECT_THAT(side.xAxis(), VectorNear(QRTVector3::forward, 1e-6f));
}
