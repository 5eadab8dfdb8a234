/*
 * Places the camera after the frame's updates, so it follows where the car has already moved.
 */
#include "content/drive/ChaseCamera.h"

#include "platform/engine/Engine.h"

void ChaseCamera::lateUpdate() {
    if (!target) return;
    const engine::Transform& car = target->transform();
    transform().setPosition(car.transformPoint(offset));
    transform().lookAt(car.transformPoint(lookAhead));
}
