/*
 * Sizes the zone's box for level queries and measures how far a point is from its centre or axis.
 */
#include "game/run/Checkpoint.h"

#include "core/EngineMath.h"
#include "core/level/LevelObject.h"
#include "platform/engine/GameObject.h"

using QRT::Math::QRTVector3;

LevelObject* Checkpoint::Level() const { return getComponent<LevelObject>(); }

float Checkpoint::DistanceOf(const QRTVector3& local) const {
    if (type == Type::Spherical) return local.magnitude();
    // Drops the part along the axis, which must have unit length: (3, 7, 4) with up (0, 1, 0)
    // leaves (3, 0, 4), distance 5.
    return (local - upVector * QRTVector3::Dot(upVector, local)).magnitude();
}

void Checkpoint::OnInit() {
    if (LevelObject* level = Level())
        level->SetBounds(QRT::Math::QRTBounds(QRT::Math::FromEngine(transform().position()),
                                              QRTVector3(radius, radius, radius)));
}
