#pragma once

#include "core/math/QRTVector3.h"
#include "platform/engine/Component.h"

class LevelObject;

// A sphere or upright cylinder that the checkpoints manager watches: moving level objects that
// enter or leave it are reported. The object also carries a level object, whose box it sets.
class Checkpoint : public engine::Component {
public:
    enum class Type : int { Spherical = 0, Cylindrical = 1 };

    static void describe(auto& c) { c.message("OnInit", &Checkpoint::OnInit); }

    Type type = Type::Spherical;
    float radius = 0;
    QRT::Math::QRTVector3 upVector = QRT::Math::QRTVector3::up;  // the cylinder's axis, local
    int layersMask = -1;

    // Distance of a local point from the zone's centre (sphere) or axis (cylinder).
    float DistanceOf(const QRT::Math::QRTVector3& local) const;
    LevelObject* Level() const;

private:
    void OnInit();
};
