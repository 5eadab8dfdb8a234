/*
 * Places the sky at the camera's position plus offset in lateUpdate, holding the height read in
 * awake when staticHeight is set.
 */
#include "game/run/CameraSky.h"

#include "platform/engine/Engine.h"

void CameraSky::awake() {
    if (staticHeight && sky) height = sky->transform().position().y;
}

void CameraSky::lateUpdate() {
    if (!sky) return;
    engine::Vec3 position = transform().position() + offset;
    if (staticHeight) position.y = height;
    sky->transform().setPosition(position);
}
