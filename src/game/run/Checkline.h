#pragma once

#include "core/math/QRTVector3.h"
#include "platform/engine/Component.h"

class LevelObject;

// A gate across a circuit track: moving level objects that cross it are reported by the
// check lines manager. The object also carries a level object, whose box the gate sets.
class Checkline : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnInit", &Checkline::OnInit); }

    float width = 1;     // length of the gate
    int layersMask = -1; // level-object layers that can pass
    QRT::Math::QRTVector3 perpendicularAxis = QRT::Math::QRTVector3::forward;  // crossing direction, local
    QRT::Math::QRTVector3 upAxis = QRT::Math::QRTVector3::up;

    // The direction the gate runs along, local.
    QRT::Math::QRTVector3 parallelAxis() const { return QRT::Math::QRTVector3::Cross(upAxis, perpendicularAxis); }
    LevelObject* Level() const;

private:
    void OnInit();
};
