/*
 * Matchers that compare vectors, rotations and matrices within a tolerance, which counts for each
 * component or element and not for an overall distance.
 */
#pragma once

#include <gmock/gmock.h>

#include <cmath>

#include "core/math/QRTMatrix4x4.h"
#include "core/math/QRTQuaternion.h"
#include "core/math/QRTVector3.h"

MATCHER_P2(VectorNear, expected, tolerance, "is within " + testing::PrintToString(tolerance) + " of " +
                                               testing::PrintToString(expected)) {
    return std::fabs(arg.x - expected.x) <= tolerance && std::fabs(arg.y - expected.y) <= tolerance &&
           std::fabs(arg.z - expected.z) <= tolerance;
}

// q and -q are the same rotation.
MATCHER_P2(RotationNear, expected, tolerance, "is the rotation " + testing::PrintToString(expected)) {
    // For unit quaternions the size of the dot product is the cosine of half the angle between
    // them: 1 for equal rotations, about 0.707 for 90 degrees apart. The tolerance applies to that
    // cosine.
    float dot = QRT::Math::QRTQuaternion::Dot(arg, expected);
    return std::fabs(std::fabs(dot) - 1.0f) <= tolerance;
}

MATCHER_P2(MatrixNear, expected, tolerance, "is within " + testing::PrintToString(tolerance) + " of " +
                                               testing::PrintToString(expected)) {
    auto a = arg.ToArray();
    auto b = expected.ToArray();
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a[i] - b[i]) > tolerance) return false;
    return true;
}
