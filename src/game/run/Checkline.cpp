/*
 * Gives the gate's level object a box centred on the gate, with width passed for each axis, so
 * that level queries can find what is near it.
 */
#include "game/run/Checkline.h"

#include "core/EngineMath.h"
#include "core/level/LevelObject.h"
#include "platform/engine/GameObject.h"

LevelObject* Checkline::Level() const { return getComponent<LevelObject>(); }

void Checkline::OnInit() {
    if (LevelObject* level = Level())
        level->SetBounds(QRT::Math::QRTBounds(QRT::Math::FromEngine(transform().position()),
                                              QRT::Math::QRTVector3(width, width, width)));
}
