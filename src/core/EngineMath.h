#pragma once

#include "core/math/QRTBounds.h"
#include "core/math/QRTMatrix4x4.h"
#include "core/math/QRTQuaternion.h"
#include "core/math/QRTVector3.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldBounds.h"

// Conversions between the engine's types and the QRT math types: the components are copied.
namespace QRT::Math {

inline QRTVector3 FromEngine(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline QRTQuaternion FromEngine(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }
inline QRTBounds FromEngine(const engine::Aabb& box) {
    QRTBounds bounds;
    bounds.min = FromEngine(box.min);
    bounds.max = FromEngine(box.max);
    return bounds;
}
inline engine::Vec3 ToEngine(const QRTVector3& v) { return {v.x, v.y, v.z}; }

// The transform's placement in the world as a row-vector matrix: its own TRS, then each parent's.
inline QRTMatrix4x4 LocalToWorldMatrix(const engine::Transform& t) {
    QRTMatrix4x4 local =
        QRTMatrix4x4::TRS(FromEngine(t.localPosition()), FromEngine(t.localRotation()), FromEngine(t.localScale()));
    return t.parent() ? LocalToWorldMatrix(*t.parent()) * local : local;
}

}  // namespace QRT::Math
